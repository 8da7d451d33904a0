#pragma once
// Measures levels with the autoplay bot: each job is one candidate level played K times by one
// bot process, in parallel on every core. Every worker has its own copy of the assets (holding
// the candidate level) and a fresh data folder per job, so runs never share state:
//   brambix --autoplay --levels N-N --runs K --seed S --assets <copy> --data-dir <fresh>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "tools/leveltool/BotResults.h"

namespace LevelTool {

struct MeasureJob {
    int level = 0;
    std::string levelText;  // the candidate level file
    int runs = 0;
};

struct MeasureOptions {
    std::string bot;        // the developer build's brambix
    std::string assetsDir;  // copied for every worker
    int workers = 1;
    int seed = 1;
};

struct MeasureResult {
    std::vector<std::vector<RunResult>> runs;  // per job, in job order
    double botLevelsPerSecond = 0;             // the mean of the bot's own summaries
};

// Runs every job; the first failing job (the bot's exit code, or output that does not hold the
// runs asked for) fails the whole measurement with its reason.
Engine::Result<MeasureResult> MeasureLevels(const std::vector<MeasureJob>& jobs, const MeasureOptions& options,
                                            const std::function<void(int done, int total)>& progress = {});

}  // namespace LevelTool
