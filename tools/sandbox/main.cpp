// brambix_offerwall_sandbox: runs the local offerwall service until it is stopped (Ctrl-C) and
// prints the settings that point the game at it. tools/offerwall-sandbox builds and starts it.
//
//   brambix_offerwall_sandbox [--port N] [--fixtures DIR] [--data-dir DIR] [--assets DIR]
//                             [--fail ENDPOINT=MODE]...
//
// The service checks the app key and secret the game sends: those of the game's settings (the
// shipped assets/settings.json, then settings.json in --data-dir when given). With --data-dir the
// printed settings are also merged into that folder's settings.json (mode 0600), so
// `tools/run --data-dir DIR` plays against the service at once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/OfferwallService.h"

namespace {

// The only state the signal handler and the main loop share. A signal handler may portably write
// no more than a volatile sig_atomic_t or a lock-free atomic, so the handler just sets this and
// main does the shutdown.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

// Returns a value only for a file that opens, parses and holds an object at the top level, so
// callers can look up keys or merge without checking the type again.
std::optional<nlohmann::json> ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    // The false turns parse exceptions off: bad JSON comes back as a discarded value, tested on
    // the next line.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    return j;
}

// The key and secret of the "offerwall" object of a settings file, where present.
void TakeCredentials(const nlohmann::json& settings, std::string& key, std::string& secret) {
    auto offerwall = settings.find("offerwall");
    if (offerwall == settings.end() || !offerwall->is_object()) return;
    // Each field is taken on its own, and one that is absent or not a string leaves the caller's
    // value alone. That lets a second call override just the key and keep the secret from the
    // first.
    if (auto k = offerwall->find("apiKey"); k != offerwall->end() && k->is_string()) key = k->get<std::string>();
    if (auto s = offerwall->find("apiSecret"); s != offerwall->end() && s->is_string()) secret = s->get<std::string>();
}

// Writes the settings into the data folder's settings.json, keeping what it already holds.
bool MergeSettings(const std::string& dataDir, const nlohmann::json& add, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = dataDir + "/settings.json";
    // A missing file starts as an empty object.
    nlohmann::json merged = ReadJson(path).value_or(nlohmann::json::object());
    // A merge patch goes into nested objects: adding "host" under "offerwall" keeps an "apiKey"
    // already there, where plain assignment would replace the whole object.
    merged.merge_patch(add);
    const std::string text = merged.dump(2) + "\n";
    const std::string temp = path + ".tmp";
    // The text goes to a neighbouring file first. The mode given here counts only when open
    // creates the file, so fchmod below sets it again for a leftover one.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        error = "cannot write " + path;
        return false;
    }
    // A short write counts as failure just like -1.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::fchmod(fd, 0600);
    ::close(fd);
    // The rename is tried only after a full write, so a failed write leaves the old settings.json
    // as it was. Both names are in one folder, so the rename replaces the file in one step.
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

int Usage() {
    std::cerr << "usage: brambix_offerwall_sandbox [--port N] [--fixtures DIR] [--data-dir DIR] [--assets DIR]\n"
                 "                                 [--fail ENDPOINT=MODE]...\n"
                 "  ENDPOINT: initialize, publisher-user, update-user, campaigns, campaign-detail, activate,\n"
                 "            activated-campaigns, tickets, submit-ticket, picture, ip\n"
                 "  MODE: 400, 404, 500, timeout, invalid-json, empty, drop\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Sandbox::OfferwallServiceOptions options;
    options.fixtures = BRAMBIX_OFFERWALL_FIXTURES;
    std::string assets = BRAMBIX_SOURCE_ASSETS, dataDir;
    std::vector<std::pair<Sandbox::OfferwallEndpoint, Sandbox::OfferwallFailure>> failures;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the argument after the current one and moves i past it. With none left it returns
        // nothing, the option's condition is false, and the chain falls through to Usage():
        // "--port" as the last argument ends there.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> v;
        if (arg == "--port" && (v = value())) {
            char* end = nullptr;
            long port = std::strtol(v->c_str(), &end, 10);
            // "80x" stops at the x and is refused; an empty value parses as 0 and fails the range.
            // Port 0 cannot be given explicitly, but leaving the option out keeps the default 0, a
            // free port.
            if (!end || *end || port < 1 || port > 65535) return Usage();
            options.port = static_cast<int>(port);
        } else if (arg == "--fixtures" && (v = value())) {
            options.fixtures = *v;
        } else if (arg == "--data-dir" && (v = value())) {
            dataDir = *v;
        } else if (arg == "--assets" && (v = value())) {
            assets = *v;
        } else if (arg == "--fail" && (v = value())) {
            // "tickets=404" splits into the endpoint "tickets" and the mode "404". Without "="
            // there is no mode, so the argument is refused.
            size_t eq = v->find('=');
            auto endpoint = Sandbox::EndpointByName(v->substr(0, eq));
            auto failure = eq == std::string::npos ? std::nullopt : Sandbox::FailureByName(v->substr(eq + 1));
            if (!endpoint || !failure) return Usage();
            failures.emplace_back(*endpoint, *failure);
        } else {
            return Usage();
        }
    }

    // The order matters: the data folder's settings are read second, so their key and secret win
    // over the shipped ones.
    if (auto shipped = ReadJson(assets + "/settings.json"))
        TakeCredentials(*shipped, options.apiKey, options.apiSecret);
    if (!dataDir.empty())
        if (auto own = ReadJson(dataDir + "/settings.json")) TakeCredentials(*own, options.apiKey, options.apiSecret);
    if (options.apiKey.empty() || options.apiSecret.empty()) {
        std::cerr << "brambix_offerwall_sandbox: no offerwall key and secret in " << assets << "/settings.json\n";
        return 1;
    }

    // mkdtemp writes the final name over the X's, so this must be a writable array; folder points
    // into it and stays valid until main returns.
    char pattern[] = "/tmp/brambix-offerwall-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) {
        std::cerr << "brambix_offerwall_sandbox: cannot make a temporary folder\n";
        return 1;
    }
    options.folder = folder;
    // The block below ends the service's lifetime before its folder is removed, and a failed start
    // also passes through the removal.
    int code = 0;
    {
        Sandbox::OfferwallService service(options);
        if (!service.Start()) {
            std::cerr << "brambix_offerwall_sandbox: " << service.error() << "\n";
            code = 1;
        } else {
            // No count is passed, so each failure lasts until cleared.
            for (const auto& [endpoint, failure] : failures) service.Fail(endpoint, failure);
            // Built after Start() succeeds, since the port may have been chosen by then. The same
            // object is printed and merged.
            nlohmann::json settings = {
                {"offerwall", {{"host", service.host()}, {"addressEchoUrl", service.baseUrl() + "/ip"}}},
                {"network", {{"caFile", service.caFile()}}},
            };
            std::cout << "Local offerwall service on " << service.baseUrl() << " (fixtures: " << options.fixtures
                      << ")\n";
            for (const auto& [endpoint, failure] : failures)
                std::cout << "  " << Sandbox::EndpointName(endpoint) << " fails with " << Sandbox::FailureName(failure)
                          << "\n";
            std::cout << "Settings that point the game at it (settings.json in the game's data folder):\n"
                      << settings.dump(2) << "\n";
            std::string error;
            // A failed merge is only reported: the service keeps running and the settings printed
            // above can be copied by hand.
            if (!dataDir.empty()) {
                if (MergeSettings(dataDir, settings, error))
                    std::cout << "Written to " << dataDir << "/settings.json; start the game with:\n"
                              << "  tools/run --data-dir " << dataDir << "\n";
                else
                    std::cerr << "brambix_offerwall_sandbox: " << error << "\n";
            }
            // The flush matters because the loop below prints nothing more until a signal comes.
            std::cout << "Ctrl-C stops the service." << std::endl;
            // Both signals lead to the same orderly end; the loop looks at the flag every 100 ms.
            std::signal(SIGINT, OnSignal);
            std::signal(SIGTERM, OnSignal);
            while (!g_stop) ::usleep(100 * 1000);
            std::cout << "\nStopped; " << service.Requests().size() << " requests answered." << std::endl;
        }
    }
    // With an error_code the removal does not throw, and its failure does not change the exit
    // code.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return code;
}
