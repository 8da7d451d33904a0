// The lines the autoplay bot prints, which the level tools parse: one per level played and the
// summary, and the seed of each level's run.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Autoplay.h"

namespace {

using App::AutoplaySummary;
using App::LevelResult;

// Pins the exact text of the bot's result and summary lines, and the seeding of its runs, by
// calling the formatting and seed functions directly without playing a level. The text cases are
// tables of a filled struct and its expected line, compared whole, so a change in spacing, order
// or rounding fails. A change here must also fit the patterns that the command's tests match
// against real output.
TEST(AutoplayFormatTest, ALevelResultIsOneLineInTheToolsFormat) {
    struct Case {
        const char* name;
        LevelResult result;
        const char* line;
    };
    // The fourth value picks the unit, false for moves and true for seconds. The last two add "
    // stuck" and " unsaved", in that order; cases that leave out the final one expect no "
    // unsaved".
    const Case cases[] = {
        {"a won moves level",
         {3, 1, true, false, 14, 25, 2310, 2, false},
         "level 3 run 1 won moves 14/25 score 2310 stars 2"},
        {"a lost time level",
         {5, 2, false, true, 60, 60, 980, 0, false},
         "level 5 run 2 lost seconds 60/60 score 980 stars 0"},
        {"a stuck level",
         {12, 3, false, false, 7, 35, 120, 0, true},
         "level 12 run 3 lost moves 7/35 score 120 stars 0 stuck"},
        {"a level won on its first move",
         {1, 1, true, false, 1, 20, 0, 0, false},
         "level 1 run 1 won moves 1/20 score 0 stars 0"},
        {"large numbers",
         {1000, 10, true, true, 5, 300, 1234567, 3, false},
         "level 1000 run 10 won seconds 5/300 score 1234567 stars 3"},
        {"a level whose progress did not reach the store",
         {4, 1, true, false, 9, 20, 1500, 2, false, true},
         "level 4 run 1 won moves 9/20 score 1500 stars 2 unsaved"},
        {"a stuck level, unsaved too",
         {6, 2, false, false, 3, 30, 40, 0, true, true},
         "level 6 run 2 lost moves 3/30 score 40 stars 0 stuck unsaved"},
    };
    for (const Case& c : cases) EXPECT_EQ(App::FormatResult(c.result), c.line) << c.name;
}

TEST(AutoplayFormatTest, TheSummaryGivesTheWinRateWithOneDecimalAndTheRateWithTwo) {
    struct Case {
        const char* name;
        AutoplaySummary summary;
        const char* line;
    };
    // The values are levels, wins and elapsed seconds: 12 levels in 4.0 s give 3.00, and 20 in 7.0
    // s give 2.857, printed as 2.86. With nothing played both rates must print as zero rather than
    // the result of dividing 0 by 0.
    const Case cases[] = {
        {"some won", {12, 9, 4.0}, "summary levels 12 won 9 winrate 75.0% levels/s 3.00"},
        {"a third", {3, 1, 0.8}, "summary levels 3 won 1 winrate 33.3% levels/s 3.75"},
        {"two thirds round up", {3, 2, 1.0}, "summary levels 3 won 2 winrate 66.7% levels/s 3.00"},
        {"all won", {20, 20, 7.0}, "summary levels 20 won 20 winrate 100.0% levels/s 2.86"},
        {"none played", {0, 0, 0.0}, "summary levels 0 won 0 winrate 0.0% levels/s 0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(App::FormatSummary(c.summary), c.line) << c.name;
}

TEST(AutoplayFormatTest, EachLevelAndRunHasItsOwnFixedSeed) {
    EXPECT_EQ(App::LevelSeed(1, 3, 1), App::LevelSeed(1, 3, 1)) << "the same run is seeded the same";
    std::set<uint64_t> seeds;
    for (uint64_t seed : {1ULL, 2ULL})
        for (int level = 1; level <= 20; ++level)
            for (int run = 1; run <= 5; ++run) seeds.insert(App::LevelSeed(seed, level, run));
    // The set drops duplicates, so a single collision would leave fewer than 200 entries.
    EXPECT_EQ(seeds.size(), 2u * 20u * 5u) << "no two (seed, level, run) share a seed";
}

}  // namespace
