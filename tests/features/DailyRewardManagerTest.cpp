// The daily reward's state machine on the manual clock: which day a check makes claimable after
// 0 to 99 days away, with and without the bought week and below level 10; the week roll and the
// walk of the week's rewards round both pools; the repair of a broken streak.
#include <gtest/gtest.h>

#include <string>

#include "DailyRewardFixture.h"

namespace DailyRewardTest {
namespace {

// A day's rewards as text ("COINS 20, HINT 12"), to tell the entries apart.
std::string Rewards(const PerDayRewardsWrapper& day) {
    std::string text;
    for (const RewardDataWrapper& r : day.DayRewards)
        text += (text.empty() ? "" : ", ") + std::string(Engine::EnumName(r.type)) + " " + std::to_string(r.value);
    return text;
}

// A harness with the test's reward table and a daily reward manager made on it (not started).
class ManagerTest : public ::testing::Test {
protected:
    void SetUp() override { WriteAssets(h); }

    // Makes the manager; it starts (and checks) in the next frame.
    DailyRewardManager& Start() {
        manager = Engine::Object::Create("DailyRewardManager")->AddComponent<DailyRewardManager>();
        h.Step();
        return *manager;
    }

    TestSupport::Harness h;
    DailyRewardManager* manager = nullptr;
};

struct CheckCase {
    const char* name;
    int level;
    int lastClaimed;  // -1: never claimed
    double hoursAgo;
    bool weekBought;
    // After the check at start:
    int available, lastReward, graceDay;
    bool weekRolled;
};

// Claimed day 3 (or day 7) `hoursAgo` hours ago; the check runs when the manager starts.
const CheckCase kChecks[] = {
    {"NeverClaimedGivesDay1", 10, -1, 0, false, 1, 0, -1, false},
    {"ZeroDaysNothing", 10, 3, 10, false, 0, 3, -1, false},
    {"OneMinuteShortOfADayNothing", 10, 3, 24 - 1.0 / 60, false, 0, 3, -1, false},
    {"OneDayTheNextDay", 10, 3, 24, false, 4, 3, -1, false},
    {"TwoDaysTheMissedDayIsForgiven", 10, 3, 50, false, 5, 4, 4, false},
    {"ThreeDaysTheWeekStartsAgain", 10, 3, 75, false, 1, 0, -1, false},
    {"SevenDaysTheWeekStartsAgain", 10, 3, 7 * 24 + 1, false, 1, 0, -1, false},
    {"EightDaysTheWeekStartsAgain", 10, 3, 8 * 24 + 1, false, 1, 0, -1, false},
    {"NinetyNineDaysTheWeekStartsAgain", 10, 3, 99 * 24 + 1, false, 1, 0, -1, false},
    {"ClockSetBackADayCountsAsADay", 10, 3, -30, false, 4, 3, -1, false},
    {"WeekDoneOneDayLaterRolls", 10, 7, 30, false, 1, 0, -1, true},
    {"WeekDoneTwoDaysLaterRolls", 10, 7, 50, false, 1, 0, -1, true},
    {"BoughtZeroDaysNothing", 10, 3, 10, true, 0, 3, -1, false},
    {"BoughtOneDayNothing", 10, 3, 30, true, 0, 3, -1, false},
    {"BoughtTwoDaysNotRecomputed", 10, 3, 50, true, 1, 4, 4, false},
    {"BoughtThreeDaysNothing", 10, 3, 75, true, 0, 3, -1, false},
    {"BoughtSevenDaysRolls", 10, 3, 7 * 24 + 1, true, 1, 0, -1, true},
    {"BoughtEightDaysRolls", 10, 3, 8 * 24 + 1, true, 1, 0, -1, true},
    {"BoughtNinetyNineDaysRolls", 10, 3, 99 * 24 + 1, true, 1, 0, -1, true},
    {"BoughtAHundredDaysNothing", 10, 3, 100 * 24 + 1, true, 0, 3, -1, false},
    {"BelowLevel10NothingNeverClaimed", 9, -1, 0, false, 0, 0, -1, false},
    {"BelowLevel10NothingAfterADay", 9, 3, 30, false, 0, 0, -1, false},
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckTable : public ManagerTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTable, TheCheckAtStartFindsTheClaimableDay) {
    const CheckCase& c = GetParam();
    Prefs::SetInt(Keys::next_level, c.level);
    if (c.lastClaimed >= 0) StoreClaim(c.lastClaimed, c.hoursAgo);
    if (c.weekBought) Prefs::SetInt(DailyRewardManager::UNLOCK_ALL_REWARDS, 1);

    DailyRewardManager& m = Start();
    EXPECT_TRUE(m.isInitialized);
    EXPECT_EQ(m.availableReward, c.available);
    EXPECT_EQ(m.lastReward, c.lastReward);
    EXPECT_EQ(m.graceDay, c.graceDay);
    // A roll moves both pools on and ends the bought week.
    EXPECT_EQ(Prefs::HasKey(DailyRewardManager::SIX_DAYS_INDEX), c.weekRolled);
    if (c.weekRolled) {
        EXPECT_EQ(Prefs::GetInt(DailyRewardManager::SIX_DAYS_INDEX), 6);
        EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_DAYS_INDEX), 1);
        EXPECT_EQ(Prefs::GetInt(DailyRewardManager::UNLOCK_ALL_REWARDS), 0);
    } else {
        EXPECT_EQ(Prefs::GetInt(DailyRewardManager::UNLOCK_ALL_REWARDS), c.weekBought ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Days, CheckTable, ::testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerTest, TheDayBecomesClaimableExactly24HoursAfterTheClaim) {
    Prefs::SetInt(Keys::next_level, 10);
    StoreClaim(3, 24 - 1.0 / 60);  // claimed at 10:01 yesterday
    DailyRewardManager& m = Start();
    EXPECT_EQ(m.availableReward, 0);
    // The start's frame moved the clock by its 1/60 s.
    EXPECT_EQ(DailyRewardManager::GetFormattedTime(m.GetTimeDifference()), "00:00:59");
    h.AdvanceWallClock(60);
    m.CheckRewards();  // "now" is read at each check
    EXPECT_EQ(m.availableReward, 4);
}

TEST_F(ManagerTest, ComingBackToTheGameChecksAgain) {
    Prefs::SetInt(Keys::next_level, 10);
    StoreClaim(3, 2);
    DailyRewardManager& m = Start();
    ASSERT_EQ(m.availableReward, 0);
    h.world().SendApplicationPause(true);
    h.AdvanceWallClock(23 * 3600);  // away overnight
    h.world().SendApplicationPause(false);
    EXPECT_EQ(m.availableReward, 4);
    EXPECT_EQ(m.days, 1);
}

TEST_F(ManagerTest, AWeekRollsAtStartAndTheWeeksWalkRoundBothPools) {
    // The test's pools: eight entries for days 1 to 6 and two for day 7.
    Prefs::SetInt(Keys::next_level, 10);
    StoreClaim(7, 30);
    DailyRewardManager& m = Start();
    ASSERT_EQ(m.availableReward, 1);
    const DailyRewardData table = *m.rewardData;
    const auto six = table.SixDaysPool();
    const auto last = table.LastDayPool();

    // Week after week: where days 1 and 6 start in the six-day pool and which day 7 shows.
    struct Week {
        int firstDay, sixthDay, seventh;
        int storedSix, storedLast;
    };
    const Week weeks[] = {{6, 3, 1, 6, 1}, {4, 1, 0, 4, 2}, {2, 7, 1, 2, 1}, {0, 5, 0, 0, 2}};
    for (const Week& w : weeks) {
        const std::string at = "week starting at " + std::to_string(w.firstDay);
        EXPECT_EQ(Prefs::GetInt(DailyRewardManager::SIX_DAYS_INDEX), w.storedSix) << at;
        EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_DAYS_INDEX), w.storedLast) << at;
        EXPECT_EQ(Prefs::GetInt(DailyRewardManager::UNLOCK_ALL_REWARDS), 0) << at;
        auto week = m.ComposeWeek(table);
        ASSERT_TRUE(week.ok()) << week.error();
        ASSERT_EQ(week->sixDays.size(), 6u);
        EXPECT_EQ(Rewards(week->sixDays[0]), Rewards(six[w.firstDay])) << at;
        EXPECT_EQ(Rewards(week->sixDays[5]), Rewards(six[w.sixthDay])) << at;
        EXPECT_EQ(m.lastindexFor6Days, w.sixthDay) << at;
        EXPECT_EQ(Rewards(week->lastDay), Rewards(last[w.seventh])) << at;
        EXPECT_EQ(m.lastindexForLastDay, w.seventh) << at;
        // A week later this week is finished too; a day after that the next one starts,
        // whether or not the calendar was opened in this run.
        h.AdvanceWallClock(7 * 24 * 3600);
        StoreClaim(7, 30);
        m.CheckRewards();
        EXPECT_EQ(m.availableReward, 1) << at;
    }
}

TEST_F(ManagerTest, AFinishedWeekRollsOnceHoweverOftenItIsChecked) {
    Prefs::SetInt(Keys::next_level, 10);
    StoreClaim(7, 30);
    DailyRewardManager& m = Start();
    for (int check = 0; check < 3; ++check) m.CheckRewards();
    h.Restart();  // and after a restart, before day 1 is claimed
    WriteAssets(h);
    h.AdvanceWallClock(12 * 3600);
    DailyRewardManager& again = Start();
    EXPECT_EQ(again.availableReward, 1);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::SIX_DAYS_INDEX), 6);
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_DAYS_INDEX), 1);
    (void)m;
}

TEST_F(ManagerTest, ABoughtWeekThatRollsLogsTheEndOfThePurchase) {
    Prefs::SetInt(Keys::next_level, 10);
    StoreClaim(2, 8 * 24);
    Prefs::SetInt(DailyRewardManager::UNLOCK_ALL_REWARDS, 1);
    Start();
    EXPECT_TRUE(h.Logged("unlockallrewards 0"));
}

TEST_F(ManagerTest, ARepairedStreakStartsAgainHoweverLongThePlayerIsAway) {
    // Day 4 was forgiven and day 5 claimed; a day later day 6 is due while day 4 is still the
    // grace day: the calendar repairs the streak.
    Prefs::SetInt(Keys::next_level, 10);
    StoreClaim(5, 30);
    DailyRewardManager& m = Start();
    m.graceDay = 4;
    ASSERT_EQ(m.availableReward, 6);
    m.RepairStreak();
    EXPECT_EQ(Prefs::GetInt(DailyRewardManager::LAST_REWARD), 5);
    EXPECT_LT(StoredClaimTime(), DateTime::Now()) << "the repaired claim lies in the past";
    EXPECT_EQ(m.availableReward, 1);
    EXPECT_EQ(m.graceDay, -1);
    for (int away = 1; away <= 12; ++away) {
        h.AdvanceWallClock(24 * 3600);
        m.CheckRewards();
        EXPECT_EQ(m.availableReward, 1) << away << " days after the repair";
        EXPECT_EQ(m.lastReward, 0) << away << " days after the repair";
        EXPECT_EQ(m.graceDay, -1) << away << " days after the repair";
    }
}

TEST_F(ManagerTest, ALastClaimThatIsNoDateStartsTheWeekAgain) {
    Prefs::SetInt(Keys::next_level, 10);
    Prefs::SetInt(DailyRewardManager::LAST_REWARD, 4);
    Prefs::SetString(DailyRewardManager::LAST_REWARD_TIME, "yesterday");
    DailyRewardManager& m = Start();
    EXPECT_EQ(m.availableReward, 1);
    EXPECT_EQ(m.lastReward, 0);
    EXPECT_TRUE(h.Logged("is not a date"));
}

TEST_F(ManagerTest, WeekPositionsOutsideThePoolsStillMakeAWeek) {
    // A stored position the pools no longer reach (a smaller table after an update).
    Prefs::SetInt(DailyRewardManager::SIX_DAYS_INDEX, 27);
    Prefs::SetInt(DailyRewardManager::LAST_DAYS_INDEX, -4);
    DailyRewardManager& m = Start();
    auto week = m.ComposeWeek(*m.rewardData);
    ASSERT_TRUE(week.ok());
    const auto six = m.rewardData->SixDaysPool();
    EXPECT_EQ(Rewards(week->sixDays[0]), Rewards(six[27 % 8]));
    EXPECT_EQ(m.lastindexForLastDay, 0);
}

TEST_F(ManagerTest, TheTableMustHoldAWeek) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"five days", R"({"rewardSet": [{}, {}, {}, {}, {}, {"forDay7": true}]})", "at least 6 entries"},
        {"no seventh day", R"({"rewardSet": [{}, {}, {}, {}, {}, {}]})", "forDay7"},
        {"unknown kind", R"({"rewardSet": [{"DayRewards": [{"type": "GEMS", "value": 2}]}]})",
         "/rewardSet/0/DayRewards/0/type"},
        {"no list", R"({})", "rewardSet"},
    };
    for (const Case& c : cases) {
        WriteAssets(h, c.json);
        auto table = DailyRewardData::Load();
        ASSERT_FALSE(table.ok()) << c.name;
        EXPECT_NE(table.error().find("DailyRewardData"), std::string::npos) << c.name << ": " << table.error();
        EXPECT_NE(table.error().find(c.error), std::string::npos) << c.name << ": " << table.error();
    }
    // With no usable table the daily reward stays off.
    DailyRewardManager& m = Start();
    EXPECT_TRUE(m.disabled);
    EXPECT_FALSE(m.isInitialized);
}

TEST(DailyRewardTable, TheShippedTableMakesAWeekAndPaysEveryDay) {
    TestSupport::Harness h;
    auto table = DailyRewardData::Load();
    ASSERT_TRUE(table.ok()) << table.error();
    for (const PerDayRewardsWrapper& day : table->rewardSet) {
        ASSERT_FALSE(day.DayRewards.empty());
        for (const RewardDataWrapper& reward : day.DayRewards) {
            EXPECT_NE(reward.type, eRewardType::NONE);
            EXPECT_GE(PaidAmount(reward.value, false), 1);
        }
    }
}

TEST(DailyRewardTable, StoredValuesPayHalf) {
    const int cases[][3] = {{1, 1, 2}, {2, 1, 2}, {10, 5, 10}, {11, 5, 10}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PaidAmount(c[0], false), c[1]) << "value " << c[0];
        EXPECT_EQ(PaidAmount(c[0], true), c[2]) << "value " << c[0] << " doubled";
    }
    DailyRewardData table;
    table.AddReward({{{eRewardType::COINS, 2}}, false});
    table.AddReward({{{eRewardType::LIFE, 2}}, true});
    table.RemoveReward(5);
    table.RemoveReward(0);
    ASSERT_EQ(table.rewardSet.size(), 1u);
    EXPECT_TRUE(table.rewardSet[0].forDay7);
}

TEST_F(ManagerTest, ASecondManagerTakesItsObjectOut) {
    DailyRewardManager& first = Start();
    Engine::Object* copy = Engine::Object::Create("DailyRewardManager");
    copy->AddComponent<DailyRewardManager>();
    EXPECT_FALSE(copy->activeSelf());
    h.Step();
    EXPECT_EQ(DailyRewardManager::dailyRewardManageInstance.get(), &first);
}

}  // namespace
}  // namespace DailyRewardTest
