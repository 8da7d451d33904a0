// The autoplay command as the level tools and CI run it: `brambix --autoplay --levels A-B --runs K
// --seed N` in a process of its own, read from its standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game as a child process and checks what a caller can observe: the exit code, the
// lines on stdout, the text on stderr and the files left behind. RunGame goes through a shell and
// returns an Outcome once the child has ended, so most tests compare finished output; the pipe
// test forks by hand because it must read while the child still plays. LastShippedLevel fits the
// level ranges to the files present, and the two patterns both check the format and supply the
// numbers compared. The last test calls the argument parser directly, with no child.
struct Outcome {
    // Stays -1 when popen fails or the process it started did not exit normally, so a comparison
    // with 0 or 1 fails in both cases.
    int exitCode = -1;
    std::vector<std::string> out;  // stdout, by line
    std::string err;
};

// Runs the game with the arguments and a temporary folder of its own (TMPDIR), capturing both
// streams.
Outcome RunGame(const std::string& args, const fs::path& tmp) {
    // The shell opens the stderr redirection before it starts the game, so the folder has to exist
    // by then. It may already exist: several tests pass the same folder to more than one run.
    fs::create_directories(tmp);
    const fs::path errFile = tmp / "stderr.txt";
    // The quotes keep spaces in the paths together. The arguments are pasted in bare so that the
    // shell splits them into words, which is why callers quote their own paths.
    const std::string command =
        "TMPDIR='" + tmp.string() + "' '" + BRAMBIX_APP_BINARY + "' " + args + " 2>'" + errFile.string() + "'";
    Outcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    std::string text;
    std::array<char, 4096> buffer;
    // Reads up to end of file before pclose, which waits for the child; closing the pipe earlier
    // could end a game that is still writing.
    for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) text.append(buffer.data(), n);
    const int status = pclose(pipe);
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    // A final newline adds no empty entry, so the size of the vector is the number of lines
    // printed, and 0 for no output.
    for (std::string line; std::getline(lines, line);) o.out.push_back(line);
    std::ifstream err(errFile);
    std::stringstream e;
    e << err.rdbuf();
    o.err = e.str();
    // Tests check that the temporary folder is empty after a run, so the capture file must not
    // stay in it.
    fs::remove(errFile);
    return o;
}

// The levels that ship, from 1 up to at most 20, as CI's short run asks.
int LastShippedLevel() {
    int last = 0;
    // Counting stops at the first gap: with files 1, 2 and 4 the result is 2, and with no file 1
    // it is 0.
    while (last < 20 && fs::exists(fs::path(BRAMBIX_SOURCE_ASSETS) / "Levels" / (std::to_string(last + 1) + ".json")))
        ++last;
    return last;
}

// The groups are used by number: 1 level, 2 run, 3 won or lost, 4 the unit, 5 used, 6 limit, 7
// score, 8 stars, 9 the optional stuck mark. The whole line has to match, so a line ending in "
// unsaved" fails.
const std::regex kLevelLine(
    R"(level (\d+) run (\d+) (won|lost) (moves|seconds) (\d+)/(\d+) score (\d+) stars ([0-3])( stuck)?)");
const std::regex kSummaryLine(R"(summary levels (\d+) won (\d+) winrate (\d+\.\d)% levels/s (\d+\.\d\d))");

class AutoplayCommandTest : public ::testing::Test {
protected:
    TestSupport::Harness h;  // for its temporary folder
};

TEST_F(AutoplayCommandTest, TheShortCiRunPlaysEveryShippedLevelAndWinsSome) {
    const int last = LastShippedLevel();
    ASSERT_GE(last, 1) << "no levels under " << BRAMBIX_SOURCE_ASSETS;
    const fs::path tmp = h.tempDir() / "tmp";
    const Outcome o = RunGame("--autoplay --levels 1-" + std::to_string(last) + " --runs 1 --seed 1", tmp);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    ASSERT_EQ(o.out.size(), static_cast<size_t>(last) + 1) << "one line per level and the summary";
    int won = 0;
    for (int i = 0; i < last; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(o.out[i], m, kLevelLine)) << "line " << i + 1 << ": " << o.out[i];
        EXPECT_EQ(std::stoi(m[1]), i + 1) << o.out[i];
        EXPECT_EQ(m[2], "1") << o.out[i];
        EXPECT_LE(std::stoi(m[5]), std::stoi(m[6])) << "no more used than the limit: " << o.out[i];
        if (m[3] == "won") {
            ++won;
            EXPECT_FALSE(m[9].matched) << "a stuck level is lost: " << o.out[i];
        } else {
            EXPECT_EQ(m[8], "0") << "a lost level has no stars: " << o.out[i];
        }
    }
    std::smatch s;
    ASSERT_TRUE(std::regex_match(o.out.back(), s, kSummaryLine)) << o.out.back();
    EXPECT_EQ(std::stoi(s[1]), last);
    EXPECT_EQ(std::stoi(s[2]), won);
    EXPECT_GE(won, 1) << "the bot wins at least one level";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary data folder is removed at the end";
}

TEST_F(AutoplayCommandTest, ALevelPlaysTheSameWhateverRanBeforeIt) {
    // At least two levels are needed so that something runs before the last one; the cap of four
    // keeps the three runs short.
    const int last = std::min(LastShippedLevel(), 4);
    ASSERT_GE(last, 2);
    const fs::path tmp = h.tempDir() / "tmp";
    const std::string levels = " --runs 2 --seed 7";
    const Outcome all = RunGame("--autoplay --levels 1-" + std::to_string(last) + levels, tmp);
    const Outcome again = RunGame("--autoplay --levels 1-" + std::to_string(last) + levels, tmp);
    const Outcome alone =
        RunGame("--autoplay --levels " + std::to_string(last) + "-" + std::to_string(last) + levels, tmp);
    ASSERT_EQ(all.exitCode, 0) << all.err;
    ASSERT_EQ(again.exitCode, 0) << again.err;
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    ASSERT_EQ(all.out.size(), static_cast<size_t>(2 * last + 1));
    ASSERT_EQ(again.out.size(), all.out.size());
    // The summary, the last line, is left out because its levels/s figure depends on how fast the
    // machine ran.
    for (size_t i = 0; i + 1 < all.out.size(); ++i)
        EXPECT_EQ(again.out[i], all.out[i]) << "the same command, line " << i + 1;
    ASSERT_EQ(alone.out.size(), 3u);
    // Two runs per level put the lines of level n at 2(n - 1) and the one after. With last = 4
    // these are indexes 6 and 7 of nine lines.
    EXPECT_EQ(alone.out[0], all.out[2 * (last - 1)]) << "run 1 of the last level";
    EXPECT_EQ(alone.out[1], all.out[2 * (last - 1) + 1]) << "run 2 of the last level";
}

TEST_F(AutoplayCommandTest, AGivenDataFolderIsUsedAndKept) {
    const fs::path data = h.tempDir() / "data";
    const fs::path tmp = h.tempDir() / "tmp";
    const Outcome o = RunGame("--autoplay --levels 1-1 --seed 3 --data-dir '" + data.string() + "'", tmp);
    ASSERT_EQ(o.exitCode, 0) << o.err;
    // No --runs is given, so two lines, one result and the summary, show that a level is played
    // once by default.
    EXPECT_EQ(o.out.size(), 2u);
    EXPECT_TRUE(fs::exists(data / "prefs.db")) << "the player's store is in the folder given";
    EXPECT_TRUE(fs::is_empty(tmp)) << "no temporary folder was needed";
}

// Each level's line reaches a pipe as soon as it is printed, so that a run stopped part way keeps
// every line so far: the first line arrives while the bot is still playing (the run is killed
// then, before its summary), not all at once at the end.
TEST_F(AutoplayCommandTest, EachLineReachesThePipeAsItIsPrinted) {
    ASSERT_GE(LastShippedLevel(), 5);
    const fs::path tmp = h.tempDir() / "tmp";
    fs::create_directories(tmp);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (int null = open("/dev/null", O_WRONLY); null >= 0) dup2(null, STDERR_FILENO);
        setenv("TMPDIR", tmp.c_str(), 1);
        execl(BRAMBIX_APP_BINARY, "brambix", "--autoplay", "--levels", "1-5", "--runs", "4", "--seed", "1",
              static_cast<char*>(nullptr));
        // Reached only if execl failed. _exit leaves the forked copy of the test program without
        // running its exit handlers or flushing its copied output buffers.
        _exit(127);
    }
    // The parent has to drop its own write end, or the draining loop after the kill would never
    // see end of file.
    close(out[1]);
    std::string text;
    char buffer[4096];
    pollfd wait{out[0], POLLIN, 0};
    // Each wait lasts at most 300000 ms, five minutes; a timeout or a closed pipe ends the loop,
    // and the check for a first line then fails if none came.
    while (text.find('\n') == std::string::npos && poll(&wait, 1, 300000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    kill(pid, SIGKILL);
    // Collects what was already in the pipe at the kill, so that the search for the summary covers
    // everything the game wrote.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    waitpid(pid, nullptr, 0);
    close(out[0]);
    std::istringstream lines(text);
    std::string first;
    ASSERT_TRUE(std::getline(lines, first)) << "no line before the kill";
    EXPECT_TRUE(std::regex_match(first, kLevelLine)) << first;
    EXPECT_EQ(first.rfind("level 1 run 1 ", 0), 0u) << first;
    EXPECT_EQ(text.find("summary"), std::string::npos) << "every line came at once, at the end:\n" << text;
}

TEST_F(AutoplayCommandTest, ALevelThatCannotBeReadIsAnErrorNamingIt) {
    const fs::path assets = h.tempDir() / "assets";
    fs::create_directories(assets / "Levels");
    fs::copy_file(fs::path(BRAMBIX_SOURCE_ASSETS) / "game_configuration.json", assets / "game_configuration.json");
    fs::copy_file(fs::path(BRAMBIX_SOURCE_ASSETS) / "Levels" / "1.json", assets / "Levels" / "1.json");
    // Cut off in mid-object, so it is not valid JSON. The temporary stream closes the file at the
    // end of this statement, before any game reads it.
    std::ofstream(assets / "Levels" / "2.json") << "{ \"id\": 2, \"width\": ";
    const std::string base = "--autoplay --runs 1 --seed 1 --assets '" + assets.string() + "' --levels ";
    struct Case {
        const char* levels;
        const char* named;
    };
    // Level 1 is readable, yet "1-2" must print nothing, so the range is checked before play
    // starts. In "1-3" level 2 is broken and level 3 has no file, and the first of them is the one
    // named.
    for (const Case& c : {Case{"1-2", "level 2"}, Case{"1-3", "level 2"}, Case{"3-3", "level 3"}}) {
        const Outcome o = RunGame(base + c.levels, h.tempDir() / "tmp");
        EXPECT_EQ(o.exitCode, 1) << c.levels;
        EXPECT_TRUE(o.out.empty()) << c.levels << ": nothing is played, nothing printed";
        EXPECT_NE(o.err.find(c.named), std::string::npos) << c.levels << ": " << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.levels << ": one line: " << o.err;
    }
}

}  // namespace

// The bot runs headless unless a window is asked for; a window goes only with the bot and never
// with the two offscreen modes.
TEST(AutoplayCommandLine, HeadlessUnlessAWindowIsAskedFor) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        bool headless;
    };
    const Case cases[] = {
        {{"--autoplay", "--levels", "1-3"}, true, true},
        {{"--autoplay", "--window", "--levels", "1-3"}, true, false},
        {{"--window"}, false, false},
        {{"--autoplay", "--window", "--headless"}, false, false},
        {{"--autoplay", "--window", "--screenshot", "a.png"}, false, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        auto parsed = App::ParseCommandLine(c.args);
        ASSERT_EQ(parsed.ok(), c.ok) << line;
        // The parsed options are read only after a success; the headless value in the refused
        // cases is a filler that is not compared.
        if (c.ok) {
            EXPECT_EQ(parsed->headless, c.headless) << line;
        }
    }
}
