// The command line: what it accepts, and each kind of line it refuses with exit 2 and one line
// on stderr saying what is wrong.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/Harness.h"

namespace {

// Quotes each argument, so that an empty one can be seen in a failure message: --data-dir with an
// empty text prints as '--data-dir' ''.
std::string Joined(const std::vector<std::string>& args) {
    std::string line;
    for (const auto& a : args) line += (line.empty() ? "" : " ") + ("'" + a + "'");
    return line;
}

// Runs a table of refused lines. `says` is a fragment looked for anywhere in the error, so a case
// can pin down just the part that matters.
TEST(CommandLine, RefusesEmptyFoldersValuesGivenToSwitchesAndImpossibleDates) {
    struct Case {
        std::vector<std::string> args;
        const char* says;  // in the error
    };
    // Options that take a value appear both as two arguments and joined with "=", since an empty
    // value can arrive either way. The dates sit just past a limit: 2025 has no 29 February, April
    // has no day 31, and hour 24 and minute 60 are one too many.
    const Case cases[] = {
        {{"--data-dir", ""}, "--data-dir needs a folder, not an empty text"},
        {{"--data-dir="}, "--data-dir needs a folder, not an empty text"},
        {{"--assets", ""}, "--assets needs a folder, not an empty text"},
        {{"--assets="}, "--assets needs a folder, not an empty text"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--headless=no"}, "--headless takes no value, not \"no\""},
        {{"--headless="}, "--headless takes no value"},
        {{"--help=1"}, "--help takes no value"},
        {{"--frames", "-1"}, "--frames needs a number of frames of 0 or more"},
        {{"--level", "0"}, "--level needs a level number of 1 or more"},
        {{"--level", "99999999999"}, "--level needs a level number"},
        {{"--seed", "x"}, "--seed needs a number"},
        {{"--profile", "watch"}, "--profile is phone or tablet"},
        {{"--bogus"}, "unknown option \"--bogus\""},
#ifdef BRAMBIX_DEVELOPER
        {{"--autoplay=yes"}, "--autoplay takes no value, not \"yes\""},
        {{"--autoplay", "--window=off"}, "--window takes no value"},
        {{"--clock", "2026-02-31"}, "no such date-time"},
        {{"--clock", "2025-02-29T12:00:00Z"}, "no such date-time"},
        {{"--clock", "2026-04-31T00:00:00Z"}, "no such date-time"},
        {{"--clock", "2026-12-27T24:00:00Z"}, "no such date-time"},
        {{"--clock", "2026-12-27T10:60:00Z"}, "no such date-time"},
        {{"--clock", "2026-13-01"}, "no such date-time"},
        {{"--clock", "2026-00-10"}, "no such date-time"},
        {{"--clock", "2026-12-00"}, "no such date-time"},
        {{"--clock", "2026-12-27T10:00:00+99:99"}, "offset out of range"},
        {{"--clock", "2026-12-27T10:00:00+24:00"}, "offset out of range"},
        {{"--clock", "2026-12-27T10:00:00+1:00"}, "bad offset"},
        {{"--clock", "2026-1-27"}, "bad date-time"},
        {{"--clock", "+026-12-27"}, "bad date-time"},
        {{"--clock", "2026-12-27T1:00:00"}, "bad time"},
        {{"--clock", "2026-12-27T10:00:00.Z"}, "bad fraction"},
        {{"--clock", "2026-12-27T10:00:00Zjunk"}, "unexpected text"},
        {{"--clock", ""}, "bad date-time"},
        {{"--levels", "3-1"}, "--levels needs a range A-B"},
        {{"--runs", "0"}, "--runs needs 1 or more"},
        {{"--popup", "NoSuchPopup"}, "the popup table has no \"NoSuchPopup\""},
#endif
    };
    for (const Case& c : cases) {
        auto parsed = App::ParseCommandLine(c.args);
        // This has to stop the test, because the lines below read an error that a successful parse
        // would not have.
        ASSERT_FALSE(parsed.ok()) << Joined(c.args);
        EXPECT_NE(parsed.error().find(c.says), std::string::npos) << Joined(c.args) << ": " << parsed.error();
        EXPECT_EQ(parsed.error().find('\n'), std::string::npos) << Joined(c.args);
    }
}

TEST(CommandLine, AcceptsTheFormsItDocuments) {
    // Mixes the joined and the separate form of options with a value, next to a plain switch.
    auto parsed = App::ParseCommandLine({"--headless", "--frames=3", "--data-dir=/tmp/d", "--assets", "a", "--seed", "7"});
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_TRUE(parsed->headless);
    EXPECT_EQ(parsed->frames, 3);
    EXPECT_EQ(parsed->dataDir, "/tmp/d");
    EXPECT_EQ(parsed->assetsDir, "a");
#ifdef BRAMBIX_DEVELOPER
    struct Clock {
        const char* text;
        int64_t utcSeconds;
    };
    // Ten o'clock is 36000 seconds after midnight: 1798329600 + 36000 = 1798365600. A text without
    // a zone counts as UTC. An offset is subtracted, so +01:00 gives 3600 less and -23:59 gives
    // 86340 more. The fraction .250 is accepted but dropped, and second 60 at the end of 2016
    // lands on the first second of 2017.
    const Clock clocks[] = {
        {"2026-12-27", 1798329600},
        {"2026-12-27T10:00:00Z", 1798365600},
        {"2026-12-27T10:00:00", 1798365600},
        {"2026-12-27 10:00:00.250", 1798365600},
        {"2026-12-27T10:00:00+01:00", 1798362000},
        {"2026-12-27T10:00:00-23:59", 1798365600 + 23 * 3600 + 59 * 60},
        {"2028-02-29T00:00:00Z", 1835395200},
        {"2000-02-29", 951782400},
        {"2016-12-31T23:59:60Z", 1483228800},
    };
    for (const Clock& c : clocks) {
        auto micros = App::ParseIsoUtcMicros(c.text);
        ASSERT_TRUE(micros.ok()) << c.text << ": " << micros.error();
        EXPECT_EQ(*micros, c.utcSeconds * 1000000) << c.text;
    }
    // The range is split at its dash: 2-4 must come back as the two ends 2 and 4.
    auto autoplay = App::ParseCommandLine({"--autoplay", "--levels=2-4", "--runs=3"});
    ASSERT_TRUE(autoplay.ok()) << autoplay.error();
    EXPECT_EQ(autoplay->levelsFrom, 2);
    EXPECT_EQ(autoplay->levelsTo, 4);
#endif
}

// The game itself: a bad command line is exit 2 with exactly one line on stderr.
TEST(CommandLine, TheGameEndsABadCommandLineWithExit2AndOneLine) {
    TestSupport::Harness h;
    // Every run writes to this same file; the shell's redirection empties it first, so it holds
    // the last run's output alone.
    const std::string err = (h.tempDir() / "stderr.txt").string();
    // These are pieces of shell text, not single arguments: the shell turns '' into an empty
    // argument.
    for (const char* args : {"--data-dir ''", "--headless=yes", "--assets=", "--no-such-option"}) {
        // The quotes keep a path with spaces in one piece, while args stays bare so that the shell
        // splits it into words.
        const std::string command = std::string("'") + BRAMBIX_APP_BINARY + "' " + args + " >/dev/null 2>'" + err + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not an exit code, and the code can be taken from it
        // only after a normal exit.
        ASSERT_TRUE(WIFEXITED(status)) << args;
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        const std::string said = text.str();
        // Counting newlines also checks that the message ends with one: a line without its newline
        // would count as 0.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << args << ": " << said;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(said.rfind("brambix: ", 0), 0u) << args << ": " << said;
    }
}

}  // namespace
