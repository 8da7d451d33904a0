#pragma once
// Tuning: fits every level into its band with a few deterministic adjustments of its limit (and,
// when the limit alone cannot, of its colour and score goals), measured with the bot.
//
// 1. Probe: each level is played with a generous limit (twice the table's). The moves or seconds
//    each won run used tell what share of runs any smaller limit would win, and the spare moves
//    it would leave; the limit chosen is the one whose predicted win rate is nearest the band's
//    target while the median spare stays within 40% and one of the first three runs still wins. A level too hard even so has its goals
//    scaled down (or its probe limit raised, up to three times the table's) and is probed again;
//    one whose spare moves cannot fall within 40% has its goals scaled up, and when that is spent
//    takes the limit in its band with the fewest spare moves.
// 2. Verify: the level is played at the chosen limit. Out of band (or with none of the first three
//    runs won, which then raises the limit), the limit moves by a step
//    (an eighth) or to what the new runs predict, and the level is played again; a level still
//    out of band after the last round keeps the best of the limits it was played at.
//    A time level whose limit would be under 30 seconds has its goals scaled up and is probed
//    again, so that the clock shows a limit a player can read.
//    A level still out of band then tries other layouts of its table row (up to six in all,
//    recorded as its `variant`), each tuned the same way, and keeps the best.
// 3. The star scores are set from the won runs: one star for every measured win, two from the
//    40th percentile, three from the 75th.
// Everything depends only on the bot's seeded runs, so the same pack tunes the same way.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Result.h"
#include "tools/leveltool/BotRunner.h"
#include "tools/leveltool/Report.h"
#include "tools/leveltool/Tuning.h"

namespace LevelTool {

struct TuneOptions {
    MeasureOptions measure;
    int runs = 200;        // per level 11-200
    int runsBasics = 400;  // per level 1-10, enough to tell 95%
    int rounds = 10;      // measurements of a level at most (the probe included)
    std::function<void(const std::string&)> log;
};

struct TuneResult {
    Tunings tunings;
    std::vector<ReportEntry> entries;  // the tuned levels with their last measurement
    double botLevelsPerSecond = 0;
};

Engine::Result<TuneResult> TunePack(const TuneOptions& options);

// What a set of runs at `limit` predicts for smaller limits (won runs used at most L moves or
// seconds win at L). Returns the chosen limit, or 0 when none fits: `tooHard` tells which way.
struct LimitChoice {
    int limit = 0;
    bool tooHard = false;  // no limit up to the measured one wins often enough
    double predicted = 0;
    int fallback = 0;      // when none fits: the limit in the band with the fewest spare moves
};
LimitChoice ChooseLimit(int level, const LevelStats& stats, int measuredLimit);

// Star scores from the won runs' scores (sorted); all zero when nothing was won.
LevelTuning StarScores(const std::vector<int>& wonScores, int scoreGoal);

}  // namespace LevelTool
