// Screenshots: the app draws offscreen with the software renderer, with no display, and writes a
// PNG at the device profile's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "platform/render/Image.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;


// Goes through the real command-line parser, so the tests start the app from the same options a
// player would get. The PNG and the data folder both live under dir, and the seed is fixed at 7. A
// parse failure is recorded without stopping the test, and default options are returned in its
// place.
App::LaunchOptions ScreenshotOptions(const std::string& profile, const fs::path& dir, int frames) {
    auto parsed = App::ParseCommandLine({"--screenshot", (dir / "shot.png").string(), "--profile", profile,
                                         "--frames", std::to_string(frames), "--data-dir", (dir / "data").string(),
                                         "--seed", "7"});
    EXPECT_TRUE(parsed.ok()) << (parsed.ok() ? "" : parsed.error());
    return parsed.ok() ? *parsed : App::LaunchOptions{};
}

TEST(ScreenshotTest, WritesAPngAtTheProfileSize) {
    struct Case {
        const char* profile;
        int width, height;
    };
    for (const Case& c : {Case{"phone", 1080, 1920}, Case{"tablet", 1536, 2048}}) {
        TestSupport::TempFolder dir("brambix-shot");
        // An ASSERT leaves the whole test, so if the phone case fails here the tablet case is not
        // tried.
        ASSERT_EQ(App::Run(ScreenshotOptions(c.profile, dir.Path(), 3)), 0) << c.profile;
        auto png = Engine::Image::Load((dir.Path() / "shot.png").string());
        ASSERT_TRUE(png.ok()) << c.profile << ": " << (png.ok() ? "" : png.error());
        EXPECT_EQ(png->width(), c.width) << c.profile;
        EXPECT_EQ(png->height(), c.height) << c.profile;
        // The sample is the centre pixel, (540, 960) for the phone, and its alpha must be exactly
        // 1.
        EXPECT_EQ(png->GetPixel(c.width / 2, c.height / 2).a, 1.0f) << c.profile << ": the frame is opaque";
    }
}

TEST(ScreenshotTest, NoFramesStillDrawsOneAndAnUnwritablePathFails) {
    TestSupport::TempFolder dir("brambix-shot");
    App::LaunchOptions none = ScreenshotOptions("phone", dir.Path(), 0);
    // Asking for 0 frames is not an error: the run still succeeds and leaves a picture behind.
    EXPECT_EQ(App::Run(none), 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "shot.png"));

    App::LaunchOptions bad = ScreenshotOptions("phone", dir.Path(), 1);
    // The path is replaced after parsing, so the failure comes from the run itself. Nothing
    // creates missing-folder, so the PNG has nowhere to go.
    bad.screenshot = (dir.Path() / "missing-folder" / "shot.png").string();
    EXPECT_EQ(App::Run(bad), 1);
}

TEST(ScreenshotTest, CommandLineRejectsHeadlessWithScreenshotAndDefaultsTo240Frames) {
    auto both = App::ParseCommandLine({"--headless", "--screenshot", "a.png"});
    EXPECT_FALSE(both.ok());
    auto shot = App::ParseCommandLine({"--screenshot", "a.png"});
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot->frames, 240);
    EXPECT_FALSE(shot->headless);
}

// A file that cannot be opened gives an empty string, so a failure message simply lacks the
// detail.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The built game, run as a player would, with no display at all.
TEST(ScreenshotTest, GameBinaryWritesATabletScreenshotWithoutADisplay) {
    TestSupport::TempFolder dir("brambix-shot");
    fs::path shot = dir.Path() / "shot.png", err = dir.Path() / "stderr.txt";
    // env -u drops the variables for the child alone and leaves the test process as it was. The
    // single quotes keep paths with spaces in one piece.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + BRAMBIX_APP_BINARY +
                          "' --screenshot '" + shot.string() + "' --profile tablet --frames 5 --data-dir '" +
                          (dir.Path() / "data").string() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    // std::system returns a wait status, so the exit code is only meaningful once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFile(err);
    auto png = Engine::Image::Load(shot.string());
    ASSERT_TRUE(png.ok()) << (png.ok() ? "" : png.error());
    EXPECT_EQ(png->width(), 1536);
    EXPECT_EQ(png->height(), 2048);

    // A failure is one line on stderr and exit code 1 (besides the game's information lines).
    std::string failing = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '") + BRAMBIX_APP_BINARY +
                          "' --screenshot '" + (dir.Path() / "no" / "such" / "dir.png").string() +
                          "' --frames 1 --data-dir '" + (dir.Path() / "data").string() + "' 2>'" + err.string() + "'";
    // The redirection truncates stderr.txt, so what is read next comes from this second run alone.
    status = std::system(failing.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::string message;
    {
        // rfind with position 0 is a starts-with test. Each kept line gets its own newline, so
        // counting newlines below counts lines even if the last one was unterminated.
        std::istringstream lines(ReadFile(err));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("[info] ", 0) != 0) message += line + "\n";
    }
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_EQ(message.rfind("brambix: cannot write the screenshot", 0), 0u) << message;
}

}  // namespace
