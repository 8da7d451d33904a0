// brambix: the game's entry point.
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#ifdef BRAMBIX_DEVELOPER
#include "app/Autoplay.h"
#endif
#include "app/Launcher.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto options = App::ParseCommandLine(args);
    if (!options) {
        // One line: what is wrong, and where the options are listed.
        std::fprintf(stderr, "brambix: %s (brambix --help lists the options)\n", options.error().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(App::Usage().c_str(), stdout);
        return 0;
    }
#ifdef BRAMBIX_DEVELOPER
    if (options->autoplay) return App::RunAutoplayCommand(*options);
#endif
    return App::Run(*options);
}
