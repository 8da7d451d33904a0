/*
 * Measures levels by running the bot program once per job, spread over several worker threads.
 * Each worker has its own copy of the assets in a temporary folder, writes the job's level text
 * into it, starts the bot and parses what it prints. The threads share the job counter, the
 * results and the first failure. A failure stops further jobs from being taken and makes the whole
 * measurement an error; the temporary folder is removed once all threads have joined.
 */
#include "tools/leveltool/BotRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

#include "tools/leveltool/PackFiles.h"

extern char** environ;

namespace LevelTool {
namespace {

namespace fs = std::filesystem;

struct ProcessOutput {
    // Stays -1 until the child has been waited for.
    int exitCode = -1;
    std::string out;
};

// Starts a program with arguments (no shell), its standard output read back, its error output
// into a file.
Engine::Result<ProcessOutput> RunProgram(const std::vector<std::string>& args, const std::string& errorFile) {
    int pipeEnds[2];
    // Workers start bots at the same time. Without close-on-exec, another bot could inherit this
    // pipe's write end, and the read below would not see the end of output until that bot finished
    // too. The copy made as standard output does not carry the flag.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return Engine::Err(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        // The inherited driver settings are left out before the dummy ones are added, so each name
        // appears once and the bot needs no display or sound device.
        if (entry.starts_with("SDL_VIDEODRIVER=") || entry.starts_with("SDL_AUDIODRIVER=")) continue;
        env.emplace_back(entry);
    }
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> argv, envp;
    // Pointers are taken only after env is complete, because growing the vector could move its
    // strings and leave them dangling.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    // No PATH search takes place, so args[0] must be a usable path. posix_spawn returns the error
    // number itself, which is why strerror gets spawned and not errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or read would never report the end of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return Engine::Err(args[0] + ": cannot start (" + std::strerror(spawned) + ")");
    }
    ProcessOutput result;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer);
        if (n > 0) {
            result.out.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    // The wait comes after the pipe is drained. The other way round, a bot with more output than
    // the pipe holds would block and never exit.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal is reported as 128 plus its number, so signal 9 gives 137 and cannot pass
    // for success.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return result;
}

// Gives the last line that is not blank, for use in a message: "a\nb\n" yields "b". An unreadable
// file yields an empty string.
std::string Tail(const std::string& path) {
    Engine::Result<std::string> text = ReadWholeFile(path);
    if (!text) return "";
    std::string t = *text;
    while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
    const size_t cut = t.rfind('\n');
    return cut == std::string::npos ? t : t.substr(cut + 1);
}

}  // namespace

Engine::Result<MeasureResult> MeasureLevels(const std::vector<MeasureJob>& jobs, const MeasureOptions& options,
                                            const std::function<void(int, int)>& progress) {
    MeasureResult result;
    // One slot per job, filled by index, keeps the results in job order whichever worker finishes
    // first.
    result.runs.resize(jobs.size());
    if (jobs.empty()) return result;
    if (!fs::exists(options.bot)) return Engine::Err(options.bot + ": no bot (build the developer build first)");

    std::string base = (fs::temp_directory_path() / "brambix-levels-XXXXXX").string();
    // mkdtemp replaces the XXXXXX inside base, so base holds the real folder name from here on.
    if (!mkdtemp(base.data())) return Engine::Err(std::string("cannot make a temporary folder: ") + std::strerror(errno));
    // At least one worker and no more than there are jobs: 8 workers for 3 jobs become 3, and 0
    // becomes 1.
    const int workers = std::max(1, std::min<int>(options.workers, static_cast<int>(jobs.size())));
    for (int w = 0; w < workers; ++w) {
        std::error_code error;
        // Separate copies are needed because workers overwrite level files while other bots are
        // reading theirs.
        const fs::path assets = fs::path(base) / ("worker" + std::to_string(w)) / "assets";
        fs::create_directories(assets.parent_path(), error);
        fs::copy(options.assetsDir, assets, fs::copy_options::recursive, error);
        if (error) {
            fs::remove_all(base, error);
            return Engine::Err("cannot copy the assets for the bot: " + error.message());
        }
    }

    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::mutex lock;
    std::string failure;
    double speedSum = 0;
    int speedCount = 0;
    auto work = [&](int w) {
        const fs::path folder = fs::path(base) / ("worker" + std::to_string(w));
        // The atomic increment gives each index to exactly one worker.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            {
                std::lock_guard guard(lock);
                // Checked between jobs only, so a bot already running is allowed to finish.
                if (!failure.empty()) return;
            }
            const MeasureJob& job = jobs[i];
            const std::string level = std::to_string(job.level);
            const fs::path data = folder / "data";
            std::error_code error;
            // Each job starts with an empty data folder, so nothing saved by the worker's previous
            // bot affects it.
            fs::remove_all(data, error);
            fs::create_directories(data, error);
            auto written = WriteWholeFile((folder / "assets" / "Levels" / (level + ".json")).string(), job.levelText);
            std::string problem;
            // Holds an error until there is output to parse; it is read further down only when
            // problem is empty.
            Engine::Result<BotOutput> parsed = Engine::Err("");
            if (!written) {
                problem = written.error();
            } else {
                const std::string errors = (folder / "bot-errors.log").string();
                auto ran = RunProgram({options.bot, "--autoplay", "--levels", level + "-" + level, "--runs",
                                       std::to_string(job.runs), "--seed", std::to_string(options.seed), "--assets",
                                       (folder / "assets").string(), "--data-dir", data.string()},
                                      errors);
                if (!ran) {
                    problem = ran.error();
                } else if (ran->exitCode != 0) {
                    problem = "the bot exited with " + std::to_string(ran->exitCode) + " on level " + level + ": " +
                              Tail(errors);
                } else {
                    parsed = ParseBotOutput(ran->out);
                    if (!parsed) {
                        problem = parsed.error();
                    } else {
                        int matching = 0;
                        for (const RunResult& r : parsed->runs) matching += r.level == job.level ? 1 : 0;
                        // Both counts must match. If 20 runs were asked for, 20 of this level plus
                        // one of another is refused.
                        if (matching != job.runs || parsed->runs.size() != static_cast<size_t>(job.runs))
                            problem = "the bot reported " + std::to_string(parsed->runs.size()) + " runs of level " +
                                      level + ", " + std::to_string(job.runs) + " were asked for";
                    }
                }
            }
            std::lock_guard guard(lock);
            if (!problem.empty()) {
                // Later failures are dropped, so the caller sees the first one recorded.
                if (failure.empty()) failure = problem;
                return;
            }
            result.runs[i] = parsed->runs;
            if (parsed->summary && parsed->summary->levelsPerSecond > 0) {
                speedSum += parsed->summary->levelsPerSecond;
                ++speedCount;
            }
            const int finished = ++done;
            // Called with the lock held, so calls never overlap and the finished count rises by
            // one each time. A slow callback holds up the other workers.
            if (progress) progress(finished, static_cast<int>(jobs.size()));
        }
    };
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) threads.emplace_back(work, w);
    // After the joins no worker is left, so failure and the speed totals can be read without the
    // lock.
    for (auto& t : threads) t.join();
    std::error_code error;
    fs::remove_all(base, error);
    if (!failure.empty()) return Engine::Err(failure);
    // This is the mean speed of the single bot processes that reported one, not the combined rate
    // of all workers.
    result.botLevelsPerSecond = speedCount ? speedSum / speedCount : 0;
    return result;
}

}  // namespace LevelTool
