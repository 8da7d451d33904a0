#pragma once
// The autoplay bot's report, one line per level played and a summary:
//   level <N> run <R> <won|lost> <moves|seconds> <used>/<limit> score <S> stars <K>[ stuck]
//   summary levels <L> won <W> winrate <P>% levels/s <X>
// and what a set of runs of one level says about it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"

namespace LevelTool {

struct RunResult {
    int level = 0;
    int run = 0;
    bool won = false;
    bool seconds = false;  // the limit counts seconds rather than moves
    int used = 0;
    int limit = 0;
    int score = 0;
    int stars = 0;
    bool stuck = false;
    bool operator==(const RunResult&) const = default;
};

struct BotSummary {
    int levels = 0;
    int won = 0;
    double winrate = 0;
    double levelsPerSecond = 0;
};

Engine::Result<RunResult> ParseRunLine(std::string_view line);
Engine::Result<BotSummary> ParseSummaryLine(std::string_view line);

// The run lines and the summary of the bot's output. Other lines are passed over (the game may
// log); a line that starts like a result but does not parse is an error, so a change of the
// format cannot pass for results.
struct BotOutput {
    std::vector<RunResult> runs;
    std::optional<BotSummary> summary;
};
Engine::Result<BotOutput> ParseBotOutput(std::string_view text);

// What the runs of one level say.
struct LevelStats {
    int runs = 0;
    int won = 0;
    double winRate = 0;           // 0..1
    int medianScore = 0;          // of the won runs (0 when none was won)
    int medianStars = 0;          // of the won runs
    int medianSpare = 0;          // of the won runs: limit - used
    int limit = 0;
    bool seconds = false;
    std::vector<int> wonUsed;     // used moves or seconds of each won run, sorted
    std::vector<int> wonScores;   // sorted
    // Wins among the first kFirstRuns runs: the runs `brambix --autoplay --runs 3 --seed 1` plays
    // (each run is seeded on its own, so they are the same runs here).
    int firstRunsWon = 0;
    std::vector<int> firstRunsWonUsed;  // the moves or seconds those wins used
};
inline constexpr int kFirstRuns = 3;
LevelStats Summarise(const std::vector<RunResult>& runs);

// The lower median of sorted values (an observed value); 0 for none.
int LowerMedian(const std::vector<int>& sorted);

}  // namespace LevelTool
