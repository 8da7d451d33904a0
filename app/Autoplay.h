#pragma once
// The autoplay bot (developer builds): it plays a range of levels in the level scene as a player
// who never pays would, tapping the board and the end-of-level popups through injected pointer
// events, and reports one line per level played and a summary. The level tools run it as
// `brambix --autoplay --levels A-B [--runs K] [--seed N]` and read its standard output.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/engine/Result.h"

namespace App {

// One level played.
struct LevelResult {
    int level = 0;
    int run = 1;  // from 1
    bool won = false;
    bool timeLimit = false;  // the level counts seconds, not moves
    int used = 0;            // moves made, or whole seconds elapsed, when the level was decided
    int limit = 0;           // the level's limit from its file
    int score = 0;
    int stars = 0;
    bool stuck = false;  // it did not end within the frame budget (counted as lost)
    // When the line was made, writes of the game had not reached the preferences store (it was
    // locked by another program, or cannot be written): the level's progress is not saved yet.
    bool unsaved = false;
};

struct AutoplaySummary {
    int levels = 0;
    int won = 0;
    double seconds = 0;  // wall time of the run
    // The frames of the run and their wall time (the frame and the bot's look after it), for the
    // benchmarks: the mean and the slowest.
    int frames = 0;
    double frameSeconds = 0;
    double slowestFrameSeconds = 0;
};

struct AutoplayOptions {
    int levelsFrom = 1, levelsTo = 1;
    int runs = 1;
    uint64_t seed = 1;
    std::string dataDir;    // empty: a fresh temporary folder, removed at the end
    std::string assetsDir;  // empty: the packaged assets
    std::string profile = "phone";
    bool headless = true;
    std::string screenshot;                 // with headless false: draw offscreen and save the last frame here
    std::optional<int64_t> clockUtcMicros;  // the wall clock's start; a fixed date when unset
    // Frames a level may take before it counts as stuck; 0 picks a budget from its limit.
    int frameBudget = 0;
    // Called with each level's result as soon as it is known.
    std::function<void(const LevelResult&)> onResult;
};

struct AutoplayReport {
    std::vector<LevelResult> results;
    AutoplaySummary summary;
};

// Plays every level of the range `runs` times, in level order with the runs of a level together.
// Errors: a level of the range that cannot be read (nothing is played), or a game that cannot
// start.
Engine::Result<AutoplayReport> RunAutoplay(const AutoplayOptions& options);

// The seed of one level's run: a fixed mix of the run's seed, the level and the run, so that a
// level plays the same whatever ran before it.
uint64_t LevelSeed(uint64_t seed, int level, int run);

// "level 3 run 1 won moves 14/25 score 2310 stars 2" (" stuck" appended when stuck, then
// " unsaved" when its progress had not reached the store).
std::string FormatResult(const LevelResult& result);
// "summary levels 12 won 9 winrate 75.0% levels/s 3.52".
std::string FormatSummary(const AutoplaySummary& summary);

// `brambix --autoplay ...`: runs the bot for the command line, prints the lines on standard
// output and returns the exit code (0 the run completed, 1 an error, with one line on stderr).
int RunAutoplayCommand(const LaunchOptions& options);

}  // namespace App
