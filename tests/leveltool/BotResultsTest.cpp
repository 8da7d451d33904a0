// The bot's report lines: good lines parse into their fields, bad ones are refused with a reason,
// and the runs of a level summarise into its win rate and medians.
#include <gtest/gtest.h>

#include "tools/leveltool/BotResults.h"

namespace {

using namespace LevelTool;

// Pins down the text form of the bot's reports first, then the figures made from them.
// ParseRunLine and ParseSummaryLine are tried on single lines, ParseBotOutput on a whole log
// holding such lines, and Summarise on RunResult values built by hand, so the statistics are
// tested apart from the parsing. A parser's result has to be checked with ok() before its value or
// error is read, and the tests use ASSERT where the next step depends on that.
TEST(BotResults, GoodRunLinesParse) {
    struct Case {
        const char* line;
        // The values follow the order of the line: "won moves 18/25" gives true, false, 18, 25,
        // and "seconds" in place of "moves" turns the fourth value true.
        RunResult expected;
    };
    const Case cases[] = {
        {"level 12 run 3 won moves 18/25 score 1840 stars 2", {12, 3, true, false, 18, 25, 1840, 2, false}},
        {"level 1 run 0 lost moves 20/20 score 310 stars 0", {1, 0, false, false, 20, 20, 310, 0, false}},
        {"level 200 run 39 won seconds 71/110 score 2650 stars 3", {200, 39, true, true, 71, 110, 2650, 3, false}},
        {"level 7 run 2 lost moves 9/22 score 120 stars 0 stuck", {7, 2, false, false, 9, 22, 120, 0, true}},
        {"level 5 run 1 lost seconds 60/60 score 0 stars 0\r", {5, 1, false, true, 60, 60, 0, 0, false}},
    };
    for (const Case& c : cases) {
        std::string_view line = c.line;
        // The last case ends in a carriage return, as in a log with CRLF line ends; the parser is
        // given the bare line.
        if (line.ends_with('\r')) line.remove_suffix(1);
        auto parsed = ParseRunLine(line);
        ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error();
        EXPECT_EQ(*parsed, c.expected) << c.line;
    }
}

TEST(BotResults, BadRunLinesAreRefused) {
    // All but the empty line are the first good line above with one alteration, so a refusal can
    // be put down to that alteration.
    const char* bad[] = {
        "",
        "level 12 run 3 won moves 18/25 score 1840",             // no stars
        "level 12 run 3 won moves 18/25 score 1840 stars 4",     // stars beyond 3
        "level 12 run 3 draw moves 18/25 score 1840 stars 2",    // no such outcome
        "level 12 run 3 won turns 18/25 score 1840 stars 2",     // no such limit
        "level 12 run 3 won moves 18-25 score 1840 stars 2",     // no slash
        "level 12 run 3 won moves 18/ score 1840 stars 2",       // no limit
        "level x run 3 won moves 18/25 score 1840 stars 2",      // level not a number
        "level 0 run 3 won moves 18/25 score 1840 stars 2",      // no level 0
        "level 12 run -3 won moves 18/25 score 1840 stars 2",    // negative run
        "level 12 run 3 won moves 18/25 score 1840.5 stars 2",   // fraction
        "level 12 run 3 won moves 18/25 score 1840 stars 2 odd", // unknown suffix
        "level 12 run 3 won moves 18/25 score 1840 stars 2 stuck extra",
        "level  12 run 3 won moves 18/25 score 1840 stars 2",    // double space
        "Level 12 run 3 won moves 18/25 score 1840 stars 2",
        "level 12 run 3 won moves 18/25 points 1840 stars 2",
    };
    for (const char* line : bad) EXPECT_FALSE(ParseRunLine(line).ok()) << "\"" << line << "\"";
}

TEST(BotResults, SummaryLinesParseOrAreRefused) {
    auto good = ParseSummaryLine("summary levels 40 won 31 winrate 77.5% levels/s 3.25");
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_EQ(good->levels, 40);
    EXPECT_EQ(good->won, 31);
    EXPECT_DOUBLE_EQ(good->winrate, 77.5);
    EXPECT_DOUBLE_EQ(good->levelsPerSecond, 3.25);
    EXPECT_TRUE(ParseSummaryLine("summary levels 1 won 0 winrate 0% levels/s 12").ok());
    for (const char* bad : {"summary levels 40 won 41 winrate 77.5% levels/s 3.25",  // more won than played
                            "summary levels 40 won 31 winrate 77.5 levels/s 3.25",   // no %
                            "summary levels 40 won 31 winrate 177% levels/s 3.25",   // beyond 100%
                            "summary levels 40 won 31 winrate 7.7.5% levels/s 3.25",
                            "summary levels 40 won 31 winrate 77.5% levels/s",
                            "summary levels 40 won 31 rate 77.5% levels/s 3.25"})
        EXPECT_FALSE(ParseSummaryLine(bad).ok()) << bad;
}

TEST(BotResults, OutputKeepsResultLinesAndRefusesBrokenOnes) {
    auto out = ParseBotOutput(
        "some log line\n"
        "level 3 run 1 won moves 10/20 score 500 stars 1\n"
        "\n"
        "level 3 run 2 lost moves 20/20 score 200 stars 0 stuck\n"
        "summary levels 2 won 1 winrate 50% levels/s 4.0\n");
    ASSERT_TRUE(out.ok()) << out.error();
    // The log line and the empty line leave no entry; the size has to hold before runs[1] is read.
    ASSERT_EQ(out->runs.size(), 2u);
    EXPECT_TRUE(out->runs[1].stuck);
    ASSERT_TRUE(out->summary.has_value());
    EXPECT_DOUBLE_EQ(out->summary->levelsPerSecond, 4.0);

    // A line that starts like a run but does not parse fails the whole output, good first line
    // included, while a plain log line is passed over.
    auto broken = ParseBotOutput("level 3 run 1 won moves 10/20 score 500 stars 1\nlevel 3 run 2 won moves ten\n");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find("level 3 run 2 won moves ten"), std::string::npos) << broken.error();
}

TEST(BotResults, RunsSummariseIntoWinRateAndMediansOfTheWonRuns) {
    std::vector<RunResult> runs;
    const int used[] = {12, 18, 15, 20, 16};
    const int scores[] = {900, 1500, 1100, 700, 1300};
    // Only the run at index 3 uses all 20 moves and is lost; the other four leave 8, 2, 5 and 4
    // moves spare.
    for (int i = 0; i < 5; ++i) runs.push_back({4, i, used[i] < 20, false, used[i], 20, scores[i], i % 4, false});
    const LevelStats stats = Summarise(runs);
    EXPECT_EQ(stats.runs, 5);
    EXPECT_EQ(stats.won, 4);
    EXPECT_DOUBLE_EQ(stats.winRate, 0.8);
    EXPECT_EQ(stats.wonUsed, (std::vector<int>{12, 15, 16, 18}));
    EXPECT_EQ(stats.medianSpare, 4) << "spare 8, 5, 4, 2: the lower median";
    // The won scores sorted are 900, 1100, 1300, 1500; the lower of the middle two is taken, as
    // for the spare moves.
    EXPECT_EQ(stats.medianScore, 1100) << "the lost run's 700 does not count";
    EXPECT_EQ(stats.limit, 20);
    EXPECT_FALSE(stats.seconds);

    const LevelStats none = Summarise({});
    EXPECT_EQ(none.runs, 0);
    // No runs must give a plain 0: dividing 0 by 0 in floating point gives NaN, which would fail
    // this comparison.
    EXPECT_EQ(none.winRate, 0);
    EXPECT_EQ(none.medianScore, 0);
}

}  // namespace
