/*
 * Sorts levels into bands by number and judges measured bot results against the win range of their
 * band. BandProblem ties the rest together: it takes the range for the level, then checks win
 * rate, spare moves and early wins in that order, and reports only the first problem.
 */
#include "tools/leveltool/Bands.h"

#include <cmath>

#include "tools/leveltool/ProgressionTable.h"

namespace LevelTool {
namespace {

// Rounds to a whole percent for messages only, so a rate of 0.947 is shown as 95% though it lies
// below 0.95.
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

}  // namespace

// The hard-level table is asked only above level 50, so a name in it has no effect on earlier
// levels.
Band BandOf(int level) {
    if (level <= 10) return Band::Basics;
    if (level <= 50) return Band::Early;
    return IsHardLevel(level) ? Band::Hard : Band::Main;
}

BandRange RangeOf(Band band) {
    switch (band) {
        case Band::Basics: return {0.95, 1.0};
        case Band::Early: return {0.70, 0.95};
        case Band::Main: return {0.35, 0.90};
        case Band::Hard: return {0.25, 0.60};
    }
    return {};
}

std::string BandName(Band band) {
    switch (band) {
        case Band::Basics: return "1-10 (at least 95%)";
        case Band::Early: return "11-50 (70-95%)";
        case Band::Main: return "51-200 (35-90%)";
        case Band::Hard: return "51-200 harder (25-60%)";
    }
    return "?";
}

std::string BandProblem(int level, const LevelStats& stats) {
    if (stats.runs == 0) return "not measured";
    const BandRange range = RangeOf(BandOf(level));
    // Compare whole runs, so that 19 of 20 counts as 95% exactly.
    const double won = stats.won, runs = stats.runs;
    if (won < range.minWin * runs - 1e-9) return "won " + Percent(stats.winRate) + ", below " + Percent(range.minWin);
    if (won > range.maxWin * runs + 1e-9) return "won " + Percent(stats.winRate) + ", above " + Percent(range.maxWin);
    // Timed levels and levels without a win are skipped. With a limit of 20, a median of 8 spare
    // moves passes and 9 does not.
    if (!stats.seconds && stats.won > 0 && stats.medianSpare > kMaxSpareShare * stats.limit + 1e-9)
        return "median spare moves " + std::to_string(stats.medianSpare) + " of " + std::to_string(stats.limit) +
               ", above 40%";
    // Every level is won at least once in the short run of three a maintainer makes.
    if (stats.runs >= kFirstRuns && stats.firstRunsWon == 0)
        return "none of the first " + std::to_string(kFirstRuns) + " runs won";
    return "";
}

}  // namespace LevelTool
