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
constexpr int kMinSeconds = 30;  // the shortest time limit worth showing a player
constexpr double kSpareAim = 0.37;  // below the 40% rule, for the noise of a new measurement
constexpr int kLayoutVariants = 6;  // layouts a level may try, the seed's own first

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

struct Tried {
    LevelTuning tuning;
    LevelStats stats;
    double miss = 0;  // 0 in band; then spare moves only; then how far the win rate is out; then
                      // no win among the first runs
};

struct LevelState {
    int number = 0;
    LevelTuning tuning;
    bool probing = true;
    int probeLimit = 0;
    bool settled = false;
    bool measured = false;  // the current tuning has been measured
    LevelStats stats;
    int runs = 0;
    std::vector<Tried> tried;  // every verified measurement
    size_t best = 0;
};

double Miss(int number, const LevelStats& stats) {
    // Worst of all: a level the short showcase run would never see won.
    if (stats.runs >= kFirstRuns && stats.firstRunsWon == 0) return 4;
    const BandRange range = RangeOf(BandOf(number));
    const double win = stats.winRate;
    if (win < range.minWin - 1e-9 || win > range.maxWin + 1e-9)
        return 2 + std::max(range.minWin - win, win - range.maxWin);
    if (!BandProblem(number, stats).empty())
        return 1 + static_cast<double>(stats.medianSpare) / std::max(1, stats.limit);
    return 0;
}

void Remember(LevelState& s) {
    for (const Tried& t : s.tried)
        if (t.tuning == s.tuning) return;
    s.tried.push_back({s.tuning, s.stats, Miss(s.number, s.stats)});
    if (s.tried.back().miss < s.tried[s.best].miss - 1e-9) s.best = s.tried.size() - 1;
}


}  // namespace

LimitChoice ChooseLimit(int level, const LevelStats& stats, int measuredLimit) {
    const BandRange range = RangeOf(BandOf(level));
    const double target = TargetOf(BandOf(level));
    const double lo = range.minWin + (range.minWin > 0.9 ? 0.02 : kEdgeMargin);
    const double hi = range.maxWin >= 1.0 ? 1.0 : range.maxWin - kEdgeMargin;
    LimitChoice best;
    double bestDistance = 2;
    double bestPredicted = 0;
    double fallbackSpare = 1e9;
    for (int limit = 1; limit <= measuredLimit; ++limit) {
        std::vector<int> spare;
        for (int used : stats.wonUsed)
            if (used <= limit) spare.push_back(limit - used);
        const double predicted = stats.runs ? static_cast<double>(spare.size()) / stats.runs : 0;
        bestPredicted = std::max(bestPredicted, predicted);
        if (predicted < lo - 1e-9 || predicted > hi + 1e-9) continue;
        // One of the first runs (the short showcase run) must win at this limit.
        if (stats.runs >= kFirstRuns &&
            std::none_of(stats.firstRunsWonUsed.begin(), stats.firstRunsWonUsed.end(),
                         [limit](int used) { return used <= limit; }))
            continue;
        std::sort(spare.begin(), spare.end());
        const double spareShare = static_cast<double>(LowerMedian(spare)) / limit;
        if (spareShare < fallbackSpare - 1e-9) {
            fallbackSpare = spareShare;
            best.fallback = limit;
        }
        if (!stats.seconds && spareShare > kSpareAim) continue;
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
    auto base = [](const LevelState& s) { return GenerateBaseLevel(s.number, s.tuning.variant).limit; };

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

    // The rounds of measuring and adjusting, for every level not settled yet; then each level
    // keeps the best of its measured tunings (its last one, when that is in band).
    auto runRounds = [&]() -> Engine::Result<void> {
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
                    if (choice.limit > 0 && s->stats.seconds && choice.limit < kMinSeconds && scalable &&
                        s->tuning.goalPercent < 800) {
                        // The bot plays this in seconds: ask for more, so the clock shows a real limit.
                        s->tuning.goalPercent = s->tuning.goalPercent * (kMinSeconds + 10) / std::max(1, choice.limit);
                    } else if (choice.limit > 0) {
                        s->tuning.limit = choice.limit;
                        s->probing = false;
                    } else if (choice.tooHard && scalable && s->tuning.goalPercent > 40) {
                        s->tuning.goalPercent -= 20;
                    } else if (choice.tooHard && s->probeLimit < 3 * base(*s)) {
                        s->probeLimit = std::min(3 * base(*s), s->probeLimit * 3 / 2);
                        s->tuning.limit = s->probeLimit;
                    } else if (!choice.tooHard && scalable && s->tuning.goalPercent < 220) {
                        s->tuning.goalPercent += 30;  // longer goals spread less: fewer spare moves
                    } else {
                        // Nothing fits: the limit nearest the band, verified below.
                        s->tuning.limit = choice.fallback > 0 ? choice.fallback : limit;
                        s->probing = false;
                    }
                    s->measured = false;
                    continue;
                }
                Remember(*s);
                const std::string problem = BandProblem(s->number, s->stats);
                if (problem.empty()) {
                    s->settled = true;
                    continue;
                }
                const int step = std::max(1, limit / 8);
                const BandRange range = RangeOf(BandOf(s->number));
                if (s->stats.won < range.minWin * s->stats.runs - 1e-9 || s->stats.firstRunsWon == 0) {
                    s->tuning.limit = limit + step;
                } else {
                    // Won too often, or with too many spare moves: what these runs predict, or a step.
                    const LimitChoice choice = ChooseLimit(s->number, s->stats, limit);
                    s->tuning.limit = choice.limit > 0 && choice.limit < limit ? choice.limit : std::max(1, limit - step);
                }
                s->measured = false;
            }
        }
        // Each level keeps the best of its measured limits (its last one, when that is in band).
        for (LevelState& s : states) {
            if (s.measured && !s.probing) Remember(s);
            if (!s.tried.empty()) {
                s.tuning = s.tried[s.best].tuning;
                s.stats = s.tried[s.best].stats;
                s.measured = true;
            }
        }
        return Engine::Ok();
    };
    if (auto ok = runRounds(); !ok) return Engine::Err(ok.error());

    // A level that no limit fits into its band tries other layouts from the same table row,
    // keeping the best layout measured.
    for (int variant = 1; variant < kLayoutVariants; ++variant) {
        // A level whose probe never settled on a limit has nothing verified: any verified layout
        // beats it.
        std::vector<std::pair<LevelState*, Tried>> retried;
        for (LevelState& s : states) {
            s.settled = true;
            const bool verified = !s.tried.empty();
            if (verified && s.tried[s.best].miss <= 0) continue;
            retried.push_back({&s, verified ? s.tried[s.best] : Tried{s.tuning, s.stats, 1e9}});
            s.tuning = LevelTuning{};
            s.tuning.level = s.number;
            s.tuning.variant = variant;
            s.probeLimit = base(s) * 2;
            s.tuning.limit = s.probeLimit;
            s.probing = true;
            s.settled = false;
            s.measured = false;
            s.tried.clear();
            s.best = 0;
        }
        if (retried.empty()) break;
        log("layout " + std::to_string(variant + 1) + " for " + std::to_string(retried.size()) + " levels");
        if (auto ok = runRounds(); !ok) return Engine::Err(ok.error());
        for (auto& [s, kept] : retried) {
            const bool better = !s->tried.empty() && s->tried[s->best].miss < kept.miss - 1e-9;
            if (!better) {
                const bool verified = kept.miss < 1e9;
                s->tried = verified ? std::vector<Tried>{kept} : std::vector<Tried>{};
                s->best = 0;
                s->tuning = kept.tuning;
                s->stats = kept.stats;
                s->measured = verified;  // an unverified one is measured at the end
            }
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
