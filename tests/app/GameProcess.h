#pragma once
// The built game (`brambix`) as a process of its own, for tests that kill it, signal it or give it
// a data folder to fight with: started with its standard output and error in files, waited for
// with a limit, signalled.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/Unprivileged.h"

namespace TestApp {

class GameProcess {
public:
    // Starts `brambix args...` with its output in `folder` (stdout.txt, stderr.txt); with
    // `unprivileged` it runs without root's rights (when the test has them).
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& folder, bool unprivileged = false)
        : out_(folder / "stdout.txt"), err_(folder / "stderr.txt") {
        std::vector<std::string> argv = {BRAMBIX_APP_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp;
        for (std::string& a : argv) argp.push_back(a.data());
        argp.push_back(nullptr);
        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=dummy", "TZ=UTC",
                                        "TMPDIR=" + folder.string(), "HOME=" + folder.string()};
        for (const char* keep : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (const char* v = std::getenv(keep)) env.push_back(std::string(keep) + "=" + v);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        pid_ = fork();
        if (pid_ == 0) {
            if (unprivileged && !TestData::DropRoot()) _exit(120);
            if (dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(121);
            execve(argp[0], argp.data(), envp.data());
            _exit(122);
        }
        ::close(out);
        ::close(err);
        if (pid_ < 0) ADD_FAILURE() << "cannot start the game";
    }
    ~GameProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            Wait(std::chrono::seconds(30));
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits up to `limit` for the game to end; its wait status, or nothing while it still runs.
    std::optional<int> Wait(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!status_ && pid_ > 0) {
            int status = 0;
            pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                status_ = status;
                ended_ = std::chrono::steady_clock::now();
                break;
            }
            if (std::chrono::steady_clock::now() >= until) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_;
    }
    bool Running() { return !Wait(std::chrono::milliseconds(0)); }

    // Sends a signal; the moment goes down for EndedAfterSignal.
    void Signal(int signal) {
        signalled_ = std::chrono::steady_clock::now();
        ::kill(pid_, signal);
    }
    // The time from the last signal to the end of the game.
    std::chrono::milliseconds EndedAfterSignal() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(ended_ - signalled_);
    }

    // The exit code, or -1 when it did not exit by itself (killed by a signal, still running).
    int ExitCode() const { return status_ && WIFEXITED(*status_) ? WEXITSTATUS(*status_) : -1; }
    int Status() const { return status_.value_or(-1); }
    std::string Out() const { return Read(out_); }
    std::string Err() const { return Read(err_); }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path out_, err_;
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::chrono::steady_clock::time_point signalled_, ended_;
};

// How many lines of a text hold a fragment.
inline size_t LinesWith(const std::string& text, const std::string& fragment) {
    size_t n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

// Waits up to `limit` for a file to hold a fragment.
inline bool WaitForText(const std::filesystem::path& path, const std::string& fragment,
                        std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (GameProcess::Read(path).find(fragment) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace TestApp
