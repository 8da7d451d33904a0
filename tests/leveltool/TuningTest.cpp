// The bands a level's results must fall in, the limit the tuner predicts from measured runs, the
// star scores it sets, the tuning file's round trip, and the report written from results.
#include <gtest/gtest.h>

#include <fstream>

#include "leveltool/SourceRoot.h"
#include "support/TempFolder.h"
#include "tools/leveltool/Bands.h"
#include "tools/leveltool/LevelGenerator.h"
#include "tools/leveltool/Report.h"
#include "tools/leveltool/Tuner.h"
#include "tools/leveltool/Tuning.h"

namespace {

using namespace LevelTool;

// Runs of one level (numbered from 1): `won` of `runs` won, using the given moves (cycled), at a
// limit; the wins come first unless `winsLast`.
LevelStats Made(int runs, int won, int limit, std::vector<int> used, bool seconds = false, bool winsLast = false) {
    std::vector<RunResult> list;
    for (int i = 0; i < runs; ++i) {
        const bool w = winsLast ? i >= runs - won : i < won;
        list.push_back(
            {1, i + 1, w, seconds, w ? used[static_cast<size_t>(i) % used.size()] : limit, limit, 1000 + i, 1, false});
    }
    return Summarise(list);
}

TEST(Bands, ResultsAreCheckedAgainstTheLevelsBand) {
    struct Case {
        const char* name;
        int level;
        LevelStats stats;
        const char* problem;  // "" when in band
    };
    const Case cases[] = {
        {"a basic level won 19 of 20", 4, Made(20, 19, 20, {14}), ""},
        {"a basic level won 18 of 20", 4, Made(20, 18, 20, {14}), "below 95%"},
        {"an early level at 70% exactly", 30, Made(20, 14, 25, {18}), ""},
        {"an early level won every time", 30, Made(20, 20, 25, {18}), "above 95%"},
        {"an early level too hard", 30, Made(20, 13, 25, {18}), "below 70%"},
        {"a main level at 35%", 70, Made(20, 7, 30, {25}), ""},
        {"a main level at 90%", 70, Made(20, 18, 30, {25}), ""},
        {"a main level too easy", 70, Made(20, 19, 30, {25}), "above 90%"},
        {"a harder level at 55%", 75, Made(20, 11, 30, {25}), ""},
        {"a harder level at 65%", 75, Made(20, 13, 30, {25}), "above 60%"},
        {"a harder level below 25%", 75, Made(20, 4, 30, {25}), "below 25%"},
        {"too many spare moves", 70, Made(20, 12, 30, {10, 11, 12}), "spare moves"},
        {"40% spare exactly", 70, Made(20, 12, 30, {18}), ""},
        {"spare seconds do not count", 70, Made(20, 12, 90, {10}, true), ""},
        {"not measured", 70, LevelStats{}, "not measured"},
        {"in band but no win among the first three runs", 70, Made(20, 12, 30, {25}, false, true), "first 3 runs"},
        {"a win on the third run is enough", 70, Made(20, 18, 30, {25}, false, true), ""},
    };
    for (const Case& c : cases) {
        const std::string problem = BandProblem(c.level, c.stats);
        if (std::string(c.problem).empty()) {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            EXPECT_NE(problem.find(c.problem), std::string::npos) << c.name << ": \"" << problem << "\"";
        }
    }
}

TEST(Tuner, TheLimitIsPredictedFromTheMovesTheWonRunsUsed) {
    // 40 runs at a generous 40 moves, all won, using 20..29 moves (four runs each).
    std::vector<int> used;
    for (int m = 20; m < 30; ++m)
        for (int k = 0; k < 4; ++k) used.push_back(m);
    const LevelStats generous = Made(40, 40, 40, used);
    // A basic level wants (nearly) every run: 29 moves win them all with 4 spare at the median.
    const LimitChoice basic = ChooseLimit(5, generous, 40);
    EXPECT_EQ(basic.limit, 29);
    // An early level aims at about 84%: 27 moves win 32 of 40.
    const LimitChoice early = ChooseLimit(20, generous, 40);
    EXPECT_EQ(early.limit, 27);
    EXPECT_DOUBLE_EQ(early.predicted, 0.8);
    // A harder level aims at about 45%: 23 or 24 moves win 16 or 20 of 40.
    const LimitChoice hard = ChooseLimit(75, generous, 40);
    EXPECT_TRUE(hard.limit == 23 || hard.limit == 24) << hard.limit;
    // Too hard even at the generous limit.
    const LimitChoice tooHard = ChooseLimit(20, Made(40, 10, 40, {30}), 40);
    EXPECT_EQ(tooHard.limit, 0);
    EXPECT_TRUE(tooHard.tooHard);
    // Won at once every time: no limit keeps the spare moves within 40%... unless it is tiny.
    const LimitChoice spread = ChooseLimit(5, Made(40, 40, 40, {1, 1, 1, 30}), 40);
    EXPECT_EQ(spread.limit, 0);
    EXPECT_FALSE(spread.tooHard);
}

TEST(Tuner, StarScoresGiveEveryMeasuredWinAStar) {
    const LevelTuning stars = StarScores({1012, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000}, 0);
    EXPECT_EQ(stars.score1, 1010);
    EXPECT_EQ(stars.score2, 1400);
    EXPECT_EQ(stars.score3, 1700);
    const LevelTuning goal = StarScores({1500, 1500, 1500}, 1600);
    EXPECT_EQ(goal.score1, 1600) << "never below the level's score goal";
    EXPECT_LT(goal.score1, goal.score2);
    EXPECT_LT(goal.score2, goal.score3);
    EXPECT_EQ(StarScores({}, 0).score3, 0) << "nothing won: the table's formula stays";
}

TEST(Tuning, TheFileRoundTripsAndRefusesDuplicates) {
    TestSupport::TempFolder folder;
    const std::string path = (folder.Path() / "tuning.json").string();
    Tunings tunings;
    tunings[3] = {3, 18, 100, 300, 600, 900};
    tunings[120] = {120, 31, 80, 700, 1400, 2100};
    ASSERT_TRUE(SaveTunings(path, tunings).ok());
    auto back = LoadTunings(path);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, tunings);
    EXPECT_EQ(WriteTunings(*back), WriteTunings(tunings));

    auto missing = LoadTunings((folder.Path() / "none.json").string());
    ASSERT_TRUE(missing.ok());
    EXPECT_TRUE(missing->empty());

    std::ofstream(path) << R"({"levels": [{"level": 3, "limit": 18}, {"level": 3, "limit": 19}]})";
    auto twice = LoadTunings(path);
    ASSERT_FALSE(twice.ok());
    EXPECT_NE(twice.error().find("level 3 is tuned twice"), std::string::npos) << twice.error();
}

TEST(Report, ListsEveryLevelAndCountsTheBands) {
    std::vector<ReportEntry> entries;
    for (int n : {1, 2, 30, 55, 70}) entries.push_back({GenerateBaseLevel(n), {}});
    entries[0].stats = Made(40, 40, 20, {14});  // in band
    entries[1].stats = Made(40, 30, 20, {14});  // 75%: below 95%
    entries[2].stats = Made(20, 16, 25, {18});  // in band
    entries[3].stats = Made(20, 10, 30, {25});  // harder, 50%: in band
    entries[4].stats = Made(20, 20, 30, {25});  // 100%: above 90%
    ReportInfo info;
    info.command = "report";
    info.runsPerLevel = 20;
    info.runsBasics = 40;
    const std::string report = WriteReport(entries, info);
    EXPECT_NE(report.find("3 of 5 levels are in their band"), std::string::npos) << report;
    EXPECT_NE(report.find("2: won 75%, below 95%"), std::string::npos) << report;
    EXPECT_NE(report.find("70: won 100%, above 90%"), std::string::npos) << report;
    EXPECT_NE(report.find("The harder levels: 55 (50%)"), std::string::npos) << report;
    EXPECT_NE(report.find("| 1 (new) | - | "), std::string::npos) << report;
    EXPECT_NE(report.find("| 55 (hard) |"), std::string::npos) << report;
    EXPECT_NE(report.find("| 100% | 1019 |"), std::string::npos) << "level 1's win rate and median score";
}

}  // namespace
