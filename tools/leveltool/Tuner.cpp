#include "tools/leveltool/Tuner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tools/leveltool/Bands.h"
#include "tools/leveltool/LevelGenerator.h"
#include "tools/leveltool/ProgressionTable.h"

namespace LevelTool {
namespace {

using namespace Ostrevan::Game::Common;

// The share of runs aimed at, and the margin kept from the band's edges, per band.
double TargetOf(Band band) {
    switch (band) {
        case Band::Basics: return 1.0;
        case Band::Early: return 0.84;
        case Band::Main: return 0.64;
        case Band::Hard: return 0.45;
    }
    return 0.5;
}
constexpr double kEdgeMargin = 0.03;
constexpr double kSpareAim = 0.37;  // below the 40% rule, for the noise of a new measurement

bool HasScalableGoals(const Level& level) {
    for (const auto& goal : level.goals) {
        if (dynamic_cast<const ReachScoreGoal*>(goal.get())) return true;
        if (auto* c = dynamic_cast<const CollectBlockGoal*>(goal.get()); c && IsColorBlock(c->blockType)) return true;
    }
    return false;
}

int ScoreGoalOf(const Level& level) {
    int score = 0;
    for (const auto& goal : level.goals)
        if (auto* s = dynamic_cast<const ReachScoreGoal*>(goal.get())) score = std::max(score, s->score);
    return score;
}

struct LevelState {
    int number = 0;
    LevelTuning tuning;
    bool probing = true;
    int probeLimit = 0;
    bool settled = false;
    bool measured = false;  // the current tuning has been measured
    LevelStats stats;
    int runs = 0;
};

}  // namespace

LimitChoice ChooseLimit(int level, const LevelStats& stats, int measuredLimit) {
    const BandRange range = RangeOf(BandOf(level));
    const double target = TargetOf(BandOf(level));
    const double lo = range.minWin + (range.minWin > 0.9 ? 0.02 : kEdgeMargin);
    const double hi = range.maxWin >= 1.0 ? 1.0 : range.maxWin - kEdgeMargin;
    LimitChoice best;
    double bestDistance = 2;
    double bestPredicted = 0;
    for (int limit = 1; limit <= measuredLimit; ++limit) {
        std::vector<int> spare;
        for (int used : stats.wonUsed)
            if (used <= limit) spare.push_back(limit - used);
        const double predicted = stats.runs ? static_cast<double>(spare.size()) / stats.runs : 0;
        bestPredicted = std::max(bestPredicted, predicted);
        if (predicted < lo - 1e-9 || predicted > hi + 1e-9) continue;
        std::sort(spare.begin(), spare.end());
        if (!stats.seconds && LowerMedian(spare) > kSpareAim * limit) continue;
        const double distance = std::fabs(predicted - target);
        if (distance < bestDistance - 1e-9) {
            bestDistance = distance;
            best.limit = limit;
            best.predicted = predicted;
        }
    }
    if (best.limit == 0) {
        best.tooHard = bestPredicted < lo - 1e-9;
        best.predicted = bestPredicted;
    }
    return best;
}

LevelTuning StarScores(const std::vector<int>& wonScores, int scoreGoal) {
    LevelTuning t;
    if (wonScores.empty()) return t;
    auto at = [&](double share) {
        const size_t i = static_cast<size_t>(share * static_cast<double>(wonScores.size() - 1));
        return wonScores[i] / 10 * 10;
    };
    t.score1 = std::max({10, at(0.0), scoreGoal});
    t.score2 = std::max(t.score1 + 10, at(0.4));
    t.score3 = std::max(t.score2 + 10, at(0.75));
    return t;
}

Engine::Result<TuneResult> TunePack(const TuneOptions& options) {
    auto log = [&](const std::string& text) {
        if (options.log) options.log(text);
    };
    std::vector<LevelState> states;
    for (int n = 1; n <= kLevelCount; ++n) {
        LevelState s;
        s.number = n;
        s.tuning.level = n;
        const Level base = GenerateBaseLevel(n);
        s.probeLimit = base.limit * 2;
        s.tuning.limit = s.probeLimit;
        s.runs = n <= 10 ? options.runsBasics : options.runs;
        states.push_back(s);
    }
    double speedSum = 0;
    int speedCount = 0;

    auto measure = [&](std::vector<LevelState*> batch, const std::string& what) -> Engine::Result<void> {
        std::vector<MeasureJob> jobs;
        for (LevelState* s : batch) {
            LevelTuning t = s->tuning;
            t.score1 = t.score2 = t.score3 = 0;
            jobs.push_back({s->number, LevelText(GenerateLevel(s->number, {{s->number, t}})), s->runs});
        }
        log(what + ": " + std::to_string(jobs.size()) + " levels");
        const auto started = std::chrono::steady_clock::now();
        auto result = MeasureLevels(jobs, options.measure, [&](int done, int total) {
            if (done % 25 == 0 || done == total) log("  " + std::to_string(done) + "/" + std::to_string(total));
        });
        if (!result) return Engine::Err(result.error());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        log("  took " + std::to_string(static_cast<int>(seconds)) + " s");
        if (result->botLevelsPerSecond > 0) {
            speedSum += result->botLevelsPerSecond;
            ++speedCount;
        }
        for (size_t i = 0; i < batch.size(); ++i) {
            batch[i]->stats = Summarise(result->runs[i]);
            batch[i]->measured = true;
        }
        return Engine::Ok();
    };

    for (int round = 0; round < options.rounds; ++round) {
        std::vector<LevelState*> batch;
        for (LevelState& s : states)
            if (!s.settled) batch.push_back(&s);
        if (batch.empty()) break;
        if (auto ok = measure(batch, "round " + std::to_string(round + 1)); !ok) return Engine::Err(ok.error());
        for (LevelState* s : batch) {
            const Level level = GenerateLevel(s->number, {{s->number, s->tuning}});
            const bool scalable = HasScalableGoals(level);
            const int limit = s->tuning.limit;
            if (s->probing) {
                const LimitChoice choice = ChooseLimit(s->number, s->stats, limit);
                if (choice.limit > 0) {
                    s->tuning.limit = choice.limit;
                    s->probing = false;
                } else if (choice.tooHard) {
                    if (scalable && s->tuning.goalPercent > 40) s->tuning.goalPercent -= 20;
                    else s->probeLimit = s->probeLimit * 3 / 2;
                    s->tuning.limit = s->probeLimit;
                } else if (scalable && s->tuning.goalPercent < 220) {
                    s->tuning.goalPercent += 30;  // longer goals spread less: fewer spare moves
                } else {
                    s->probing = false;  // keep the generous limit; verified below
                }
                s->measured = false;
                continue;
            }
            const std::string problem = BandProblem(s->number, s->stats);
            if (problem.empty()) {
                s->settled = true;
                continue;
            }
            const int step = std::max(1, limit / 8);
            const BandRange range = RangeOf(BandOf(s->number));
            if (s->stats.won < range.minWin * s->stats.runs - 1e-9) {
                s->tuning.limit = limit + step;
            } else {
                const LimitChoice choice = ChooseLimit(s->number, s->stats, limit);
                s->tuning.limit = choice.limit > 0 && choice.limit < limit ? choice.limit : std::max(1, limit - step);
            }
            s->measured = false;
        }
    }
    std::vector<LevelState*> stale;
    for (LevelState& s : states)
        if (!s.measured) stale.push_back(&s);
    if (!stale.empty())
        if (auto ok = measure(stale, "final measurement"); !ok) return Engine::Err(ok.error());

    TuneResult result;
    for (LevelState& s : states) {
        Level level = GenerateLevel(s.number, {{s.number, s.tuning}});
        const LevelTuning stars = StarScores(s.stats.wonScores, ScoreGoalOf(level));
        s.tuning.score1 = stars.score1;
        s.tuning.score2 = stars.score2;
        s.tuning.score3 = stars.score3;
        result.tunings[s.number] = s.tuning;
        if (stars.score3 > 0) {
            // The runs were scored against the table's star scores: count their stars anew.
            std::vector<int> counted;
            for (int score : s.stats.wonScores)
                counted.push_back(score >= stars.score3 ? 3 : score >= stars.score2 ? 2 : score >= stars.score1 ? 1 : 0);
            std::sort(counted.begin(), counted.end());
            s.stats.medianStars = LowerMedian(counted);
        }
        result.entries.push_back({GenerateLevel(s.number, result.tunings), s.stats});
    }
    result.botLevelsPerSecond = speedCount ? speedSum / speedCount : 0;
    return result;
}

}  // namespace LevelTool
