// The autoplay bot headless, in-process: how many levels it plays per second of wall time (levels
// 1-12 of the packaged pack, one run each), and the resident memory over a long run of 1,008
// levels, read after the 100th and after the 1,000th level (the two should match: nothing grows
// from level to level).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>

#ifdef BRAMBIX_DEVELOPER
#include "app/Autoplay.h"

namespace {

// Resident set size in megabytes, from /proc/self/statm.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_AutoplayLevelsPerSecond(benchmark::State& state) {
    App::AutoplayOptions options;
    options.levelsFrom = 1;
    options.levelsTo = 12;
    options.seed = 1;
    int levels = 0, won = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto report = App::RunAutoplay(options);
        if (!report) {
            state.SkipWithError(report.error().c_str());
            return;
        }
        levels += report->summary.levels;
        won += report->summary.won;
        seconds += report->summary.seconds;
    }
    state.counters["levels_per_s"] = seconds > 0 ? levels / seconds : 0;
    state.counters["ms_per_level"] = levels > 0 ? 1000.0 * seconds / levels : 0;
    state.counters["winrate_pct"] = levels > 0 ? 100.0 * won / levels : 0;
}
BENCHMARK(BM_AutoplayLevelsPerSecond)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AutoplayResidentMemory(benchmark::State& state) {
    App::AutoplayOptions options;
    options.levelsFrom = 1;
    options.levelsTo = 12;
    options.runs = 84;  // 1,008 levels
    options.seed = 1;
    double at100 = 0, at1000 = 0;
    int played = 0;
    options.onResult = [&](const App::LevelResult&) {
        ++played;
        if (played == 100) at100 = ResidentMegabytes();
        if (played == 1000) at1000 = ResidentMegabytes();
    };
    double seconds = 0;
    for (auto _ : state) {
        played = 0;
        auto report = App::RunAutoplay(options);
        if (!report) {
            state.SkipWithError(report.error().c_str());
            return;
        }
        seconds = report->summary.seconds;
    }
    state.counters["rss_MB_at_100"] = at100;
    state.counters["rss_MB_at_1000"] = at1000;
    state.counters["rss_growth_MB"] = at1000 - at100;
    state.counters["levels_per_s"] = seconds > 0 ? played / seconds : 0;
}
BENCHMARK(BM_AutoplayResidentMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
#else
// Player builds have no bot.
static void BM_AutoplayNeedsADeveloperBuild(benchmark::State& state) {
    state.SkipWithError("autoplay exists in developer builds only (-DBRAMBIX_DEVELOPER=ON)");
    for (auto _ : state) {
    }
}
BENCHMARK(BM_AutoplayNeedsADeveloperBuild);
#endif
