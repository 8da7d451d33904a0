#pragma once
// The command line of `brambix`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/content/Boot.h"
#include "platform/engine/Result.h"

namespace App {

struct LaunchOptions {
    std::string profile = "phone";      // phone | tablet
    bool headless = false;              // no window, no drawing, dt 1/60 s
    std::string screenshot;             // write a PNG after `frames` frames and exit
    int frames = -1;                    // exit 0 after N frames (-1: run until quit)
    std::string scene;                  // go here after scene 0 instead of the usual next scene
    int level = 0;                      // select this level and go to "GameScene"
    std::optional<uint64_t> seed;       // seed of the random generator
    std::string dataDir;                // the player's data folder
    std::string assetsDir;              // packaged data
    // Developer builds only.
    std::optional<int64_t> clockUtcMicros;  // start the wall clock here
    bool autoplay = false;
    bool window = false;  // with --autoplay: play in the window at the frame rate, to watch the bot
    std::string popup;    // a name of the popup table: open it once the scene is ready (screenshots)
    std::vector<Game::MissionReportRequest> reports;  // --report: daily-mission events at start
    std::vector<std::string> taps;                    // --tap: interface objects tapped in turn
    int levelsFrom = 1, levelsTo = 1;
    int runs = 1;
    bool help = false;
};

// Parses argv; a bad command line is an error whose text says what is wrong.
Engine::Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

// "2026-12-27T10:00:00Z", "2026-12-27T10:00:00+01:00", "2026-12-27T10:00:00" (UTC), "2026-12-27".
Engine::Result<int64_t> ParseIsoUtcMicros(const std::string& text);

}  // namespace App
