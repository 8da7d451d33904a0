// brambix_levels: the level pack's tool (tools/levels runs it).
//   generate   writes assets/Levels/1..200.json from the progression table and tuning.json
//   tune       measures with the bot, tunes every level into its band, records tuning.json,
//              rewrites the pack and writes docs/levels.md
//   report     measures the pack as it is and writes docs/levels.md
// Options: --root DIR (the repository, default the current folder), --bot PATH, --runs K,
// --runs-basics K, --jobs N, --seed S, --rounds R.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "tools/leveltool/BotRunner.h"
#include "tools/leveltool/LevelGenerator.h"
#include "tools/leveltool/PackFiles.h"
#include "tools/leveltool/ProgressionTable.h"
#include "tools/leveltool/Report.h"
#include "tools/leveltool/Tuner.h"

namespace {

using namespace LevelTool;
namespace fs = std::filesystem;

// The bot's seed for every measurement; results are deterministic under it.
constexpr int kMeasureSeed = 1;

// An empty bot and a jobs value of 0 mean "not given", and MeasureFor puts the defaults in their
// place. The command line cannot set jobs to 0, since Number refuses it.
struct Options {
    std::string command;
    fs::path root = fs::current_path();
    std::string bot;
    int runs = 200;
    int runsBasics = 400;
    int jobs = 0;
    int seed = kMeasureSeed;
    int rounds = 10;
};

// Accepts a whole number from 1 up and nothing after it. For "12x" stoi returns 12 but has used 2
// of the 3 characters, so the text is refused; "0" and "-3" fail the range test. Text without
// digits and values too large for an int make stoi throw, which ends in the same empty result.
std::optional<int> Number(const std::string& text) {
    try {
        size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used != text.size() || value < 1) return std::nullopt;
        return value;
    } catch (...) {
        return std::nullopt;
    }
}

// Exit status 2 marks a wrong command line, while Fail returns 1 for work that was started and
// went wrong.
int Usage(const std::string& problem) {
    std::cerr << "brambix_levels: " << problem << "\n"
              << "usage: brambix_levels generate|tune|report [--root DIR] [--bot PATH] [--runs K] [--runs-basics K]"
                 " [--jobs N] [--seed S] [--rounds R]\n";
    return 2;
}

int Fail(const std::string& problem) {
    std::cerr << "brambix_levels: " << problem << "\n";
    return 1;
}

// Progress goes to stderr and is flushed per line, so it shows during a long run and stays out of
// the "wrote" lines on stdout.
void Log(const std::string& text) { std::cerr << text << std::endl; }

std::string TuningPath(const Options& o) { return (o.root / "tools" / "leveltool" / "tuning.json").string(); }

MeasureOptions MeasureFor(const Options& o) {
    MeasureOptions m;
    m.bot = o.bot.empty() ? (o.root / "build" / "levels" / "app" / "brambix").string() : o.bot;
    m.assetsDir = (o.root / "assets").string();
    // hardware_concurrency may return 0 when the count is unknown, so at least one worker is asked
    // for.
    m.workers = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    m.seed = o.seed;
    return m;
}

// A missing tuning file is no error here, because LoadTunings then gives an empty map. One that
// cannot be parsed stops the command before any level is written.
int Generate(const Options& o) {
    auto tunings = LoadTunings(TuningPath(o));
    if (!tunings) return Fail(tunings.error());
    if (auto written = WritePack((o.root / "assets").string(), *tunings); !written) return Fail(written.error());
    std::cout << "wrote " << kLevelCount << " levels to " << (o.root / "assets" / "Levels").string() << "\n";
    return 0;
}

// Takes info by value and fills in the run counts and seed from the options; the caller must
// already have set the command, the minutes and the bot's speed.
int WriteReportFile(const Options& o, const std::vector<ReportEntry>& entries, ReportInfo info) {
    info.runsPerLevel = o.runs;
    info.runsBasics = o.runsBasics;
    info.seed = o.seed;
    const fs::path path = o.root / "docs" / "levels.md";
    if (auto written = WriteWholeFile(path.string(), WriteReport(entries, info)); !written)
        return Fail(written.error());
    std::cout << "wrote " << path.string() << "\n";
    return 0;
}

// Reads and parses the whole pack before the bot starts, so a missing or broken level fails at
// once and not after a long measurement. jobs and entries grow together, which makes index i the
// same level in both.
int Report(const Options& o) {
    std::vector<MeasureJob> jobs;
    std::vector<ReportEntry> entries;
    for (int n = 1; n <= kLevelCount; ++n) {
        const fs::path file = o.root / "assets" / "Levels" / (std::to_string(n) + ".json");
        auto text = ReadWholeFile(file.string());
        if (!text) return Fail(text.error());
        auto level = Ostrevan::Game::Common::ParseLevel(*text, Ostrevan::Game::Common::Level::Path(n));
        if (!level) return Fail(level.error());
        jobs.push_back({n, *text, n <= 10 ? o.runsBasics : o.runs});
        entries.push_back({*level, {}});
    }
    const auto started = std::chrono::steady_clock::now();
    auto measured = MeasureLevels(jobs, MeasureFor(o), [](int done, int total) {
        // Logs each 25th level and the last one: for a total of 60 the lines come at 25, 50 and
        // 60.
        if (done % 25 == 0 || done == total) Log("measured " + std::to_string(done) + "/" + std::to_string(total));
    });
    if (!measured) return Fail(measured.error());
    // Pairs results with levels by position alone, so the runs must be in the order of the jobs.
    for (size_t i = 0; i < entries.size(); ++i) entries[i].stats = Summarise(measured->runs[i]);
    ReportInfo info;
    info.command = "report";
    info.minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
    info.botLevelsPerSecond = measured->botLevelsPerSecond;
    return WriteReportFile(o, entries, info);
}

// The tunings are saved before the pack is written, so if writing the pack fails, the long
// measurement is kept and `generate` can build the pack from it. The report comes last and uses
// the entries TunePack returned, without measuring again.
int Tune(const Options& o) {
    TuneOptions t;
    t.measure = MeasureFor(o);
    t.runs = o.runs;
    t.runsBasics = o.runsBasics;
    t.rounds = o.rounds;
    t.log = Log;
    const auto started = std::chrono::steady_clock::now();
    auto tuned = TunePack(t);
    if (!tuned) return Fail(tuned.error());
    if (auto saved = SaveTunings(TuningPath(o), tuned->tunings); !saved) return Fail(saved.error());
    if (auto written = WritePack((o.root / "assets").string(), tuned->tunings); !written) return Fail(written.error());
    ReportInfo info;
    info.command = "tune";
    info.minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
    info.botLevelsPerSecond = tuned->botLevelsPerSecond;
    Log("tuned in " + std::to_string(info.minutes) + " minutes");
    return WriteReportFile(o, tuned->entries, info);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the main loop does not read it again as an argument.
        // Whatever follows is taken, even a word that starts with "--".
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // Leaves the target as it was when the value is missing or refused.
        auto number = [&](int& into) {
            auto v = value();
            auto n = v ? Number(*v) : std::nullopt;
            if (!n) return false;
            into = *n;
            return true;
        };
        if (arg == "--root") {
            auto v = value();
            if (!v) return Usage("--root needs a folder");
            o.root = *v;
        } else if (arg == "--bot") {
            auto v = value();
            if (!v) return Usage("--bot needs a path");
            o.bot = *v;
        } else if (arg == "--runs") {
            if (!number(o.runs)) return Usage("--runs needs a number above 0");
        } else if (arg == "--runs-basics") {
            if (!number(o.runsBasics)) return Usage("--runs-basics needs a number above 0");
        } else if (arg == "--jobs") {
            if (!number(o.jobs)) return Usage("--jobs needs a number above 0");
        } else if (arg == "--seed") {
            if (!number(o.seed)) return Usage("--seed needs a number above 0");
        } else if (arg == "--rounds") {
            if (!number(o.rounds)) return Usage("--rounds needs a number above 0");
        } else if (o.command.empty() && !arg.starts_with("--")) {
            // Options may stand before or after the command. Once it is set, a second bare word,
            // as in "tune report", ends as an unknown argument.
            o.command = arg;
        } else {
            return Usage("unknown argument " + arg);
        }
    }
    if (!fs::exists(o.root / "assets")) return Usage("no assets folder under " + o.root.string() + " (use --root)");
    if (o.command == "generate") return Generate(o);
    if (o.command == "tune") return Tune(o);
    if (o.command == "report") return Report(o);
    return Usage(o.command.empty() ? "no command" : "unknown command " + o.command);
}
