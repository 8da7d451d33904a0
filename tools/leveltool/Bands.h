#pragma once
// How often each level should be won by the bot, and the check of measured results against it:
// levels 1-10 at least 95%; 11-50 70-95%; 51-200 35-90%, the harder ones the table names 25-60%;
// on a won moves level the median spare moves are at most 40% of the limit.
#include <string>

#include "tools/leveltool/BotResults.h"

namespace LevelTool {

enum class Band { Basics, Early, Main, Hard };

struct BandRange {
    double minWin = 0;  // 0..1, inclusive
    double maxWin = 1;  // inclusive
};

inline constexpr double kMaxSpareShare = 0.4;

Band BandOf(int level);
BandRange RangeOf(Band band);
std::string BandName(Band band);

// Empty when the level's results are in its band, otherwise what is wrong ("won 52%, below 70%").
std::string BandProblem(int level, const LevelStats& stats);
inline bool InBand(int level, const LevelStats& stats) { return BandProblem(level, stats).empty(); }

}  // namespace LevelTool
