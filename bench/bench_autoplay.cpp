// The autoplay bot headless, in-process: how many levels it plays per second of wall time (levels
// 1-12 of the packaged pack, one run each), the resident memory over a long run of 1,008 levels,
// read after the 100th and after the 1,000th level (the two should match: nothing grows from level
// to level), and the frame time with the preferences store locked by another connection.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>

#ifdef BRAMBIX_DEVELOPER
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Autoplay.h"
#include "platform/data/SqlitePrefsStore.h"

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

// The frame time of levels 1-6 played by the bot with the preferences store free (0) and with
// another connection holding it locked for the whole run (1): the mean and the slowest frame, and
// how often SQLite's busy wait was entered on the main thread (it should stay 0; the background
// writer does the waiting). The locked run's writes are left in the journal at quit.
void BM_AutoplayFrameTimeUnderALock(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/brambix-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = folder + "/prefs.db";
    App::AutoplayOptions options;
    options.levelsFrom = 1;
    options.levelsTo = 6;
    options.seed = 1;
    options.dataDir = folder;
    double frames = 0, frameSeconds = 0, slowest = 0, mainWaits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder);
        (void)Engine::SqlitePrefsStore::Open(path);  // the store as the game leaves it
        sqlite3* holder = nullptr;
        if (locked) {
            sqlite3_open(path.c_str(), &holder);
            sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('other', 0, 9);", nullptr,
                         nullptr, nullptr);
        }
        const uint64_t waitsBefore = Engine::SqlitePrefsStore::BusyWaitsOnThisThread();
        state.ResumeTiming();
        auto report = App::RunAutoplay(options);
        state.PauseTiming();
        mainWaits += static_cast<double>(Engine::SqlitePrefsStore::BusyWaitsOnThisThread() - waitsBefore);
        if (holder) {
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(holder);
        }
        state.ResumeTiming();
        if (!report) {
            state.SkipWithError(report.error().c_str());
            break;
        }
        frames += report->summary.frames;
        frameSeconds += report->summary.frameSeconds;
        slowest = std::max(slowest, report->summary.slowestFrameSeconds);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    state.counters["ms_per_frame"] = frames > 0 ? 1000.0 * frameSeconds / frames : 0;
    state.counters["slowest_frame_ms"] = 1000.0 * slowest;
    state.counters["frames"] = frames;
    state.counters["main_thread_busy_waits"] = mainWaits;
}
BENCHMARK(BM_AutoplayFrameTimeUnderALock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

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
