// The missions popup over the home scene: the calendar's layout (months starting on a Sunday and
// on a Saturday, the 1st of a month), picking a day, the rows, claims (over the popup's own
// scene, stored at once, the double only on the loaded day, paid once), the video unlock of
// yesterday, the monthly pack and a redraw at midnight.
#include <gtest/gtest.h>

#include <string>

#include "MissionsPopupFixture.h"
#include "game/core/Popup.h"
#include "game/puzzle/AlertPopup.h"

namespace {

using namespace MissionsTest;

// The whole grid: cells before the month's first weekday and after its last day are empty; the
// others show the days in order, only today (yellow) takes taps, yesterday offers its video, and
// today carries the ring of the loaded day.
void ExpectCalendar(MissionsPopupFixture& f, const char* name, int firstColumn, int days, int today,
                    const char* monthName) {
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Popup("Views/Calendar/Title")), monthName) << name;
    // Six rows of seven cells, enough for 31 days starting in the last column.
    for (int cell = 1; cell <= 42; ++cell) {
        // With firstColumn 6, cells 1 to 6 give 0 or less and stay empty, cell 7 is day 1 and cell
        // 37 is day 31.
        const int day = cell - firstColumn;
        const std::string where = std::string(name) + " cell " + std::to_string(cell);
        const std::string path = MissionsPopupFixture::Cell(cell);
        DateHandler& h = f.CellAt(cell);
        if (day < 1 || day > days) {
            EXPECT_FALSE(f.Shown(path + "/DateObject")) << where;
            continue;
        }
        // A failed ASSERT leaves only this helper, not the test that called it, so a loop over
        // several cases goes on.
        ASSERT_TRUE(f.Shown(path + "/DateObject")) << where;
        EXPECT_EQ(h.dayIndex, day) << where;
        EXPECT_EQ(f.TextAt(path + "/DateObject/Date"), Engine::Format("{0:00}", day)) << where;
        EXPECT_EQ(h.currentDate->interactable, day == today) << where;
        // On the 1st this compares with day 0, which is no cell's day, so no video is expected
        // anywhere.
        EXPECT_EQ(f.Shown(path + "/DateObject/Video"), day == today - 1) << where << ": only yesterday";
        // No day may be marked as claimed, and only today may be open, so the helper fits only a
        // month shown without progress.
        EXPECT_EQ(f.Shown(path + "/DateObject/Claimed"), false) << where;
        EXPECT_EQ(h.selectedDay->sprite() == h.yellowButton, day == today) << where;
        EXPECT_EQ(h.ActiveMission(), day == today) << where;
    }
}

TEST(MissionsCalendar, TheGridStartsOnSundayWithTheMonthsFirstDayInItsColumn) {
    struct Case {
        const char* name;
        int year, month;
        int firstColumn, days;
        const char* monthName;
    };
    const Case cases[] = {
        {"March 2026 starts on a Sunday", 2026, 3, 0, 31, "march"},
        {"August 2026 starts on a Saturday", 2026, 8, 6, 31, "august"},
        {"February 2026, four rows", 2026, 2, 0, 28, "feburary"},
    };
    for (const Case& c : cases) {
        // Each case boots a fixture of its own, because the date is fixed when it is made. All use
        // the 10th, so there is always a yesterday to offer its video.
        MissionsPopupFixture f(Utc(c.year, c.month, 10));
        f.Boot();
        ASSERT_NE(f.Open(), nullptr) << c.name;
        ExpectCalendar(f, c.name, c.firstColumn, c.days, 10, c.monthName);
    }
}

TEST(MissionsCalendar, OnTheFirstOnlyTodayIsPlayableAndNoMarksShow) {
    MissionsPopupFixture f(Utc(2026, 3, 1));
    f.Boot();
    // Marks a later day as played out and another as open in the plan; on the 1st the calendar
    // must show neither, which the helper checks by expecting a bare month.
    f.Missions().thisMonthMissions.Day(5)->collected = true;
    f.Missions().thisMonthMissions.Day(6)->interactable = true;
    ASSERT_NE(f.Open(), nullptr);
    ExpectCalendar(f, "the 1st", 0, 31, 1, "march");
}

TEST(MissionsCalendar, PlayedOutAndUnlockedDaysShowAsSuch) {
    MissionsPopupFixture f(Utc(2026, 3, 10));
    f.Boot();
    MissionIndexForMonth& plan = f.Missions().thisMonthMissions;
    plan.Day(9)->interactable = true;  // yesterday, unlocked: no video
    // Both flags are set on purpose: a day that is played out stays shut even though it is also
    // unlocked.
    plan.Day(4)->collected = true;
    plan.Day(4)->interactable = true;
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_TRUE(f.CellAt(10).currentDate->interactable);
    EXPECT_TRUE(f.CellAt(9).currentDate->interactable);
    EXPECT_FALSE(f.Shown(MissionsPopupFixture::Cell(9) + "/DateObject/Video"));
    EXPECT_TRUE(f.Shown(MissionsPopupFixture::Cell(4) + "/DateObject/Claimed"));
    EXPECT_FALSE(f.Shown(MissionsPopupFixture::Cell(8) + "/DateObject/Video")) << "the day before yesterday never";
    // A played-out day does not open.
    f.Tap(MissionsPopupFixture::Cell(4) + "/DateObject/Button");
    EXPECT_TRUE(f.Shown(MissionsPopupFixture::Popup("Views/Calendar")));
    // The tap changed nothing: today, selected when the popup opened, is still the loaded day.
    EXPECT_EQ(f.Missions().SelectedMission, 10);
}

TEST(MissionsCalendar, PickingADayShowsItsMissions) {
    MissionsPopupFixture f(Utc(2026, 3, 10));
    f.Boot();
    // Unlocks a past day and gives it progress of its own, so its rows can be told from today's.
    f.Missions().thisMonthMissions.Day(8)->interactable = true;
    f.Missions().thisMonthMissions.Day(8)->missionValues = {4, 2, 1};
    // One blue block popped on the loaded day, the 10th, which is the 1 in "1/5" below.
    f.Missions().CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    ASSERT_NE(f.Open(), nullptr);
    EXPECT_TRUE(f.Shown(MissionsPopupFixture::Popup("Views/Calendar"))) << "it opens on the calendar";
    EXPECT_FALSE(f.Shown(MissionsPopupFixture::Popup("Views/Missions")));

    f.Tap(MissionsPopupFixture::Cell(10) + "/DateObject/Button");
    ASSERT_TRUE(f.Shown(MissionsPopupFixture::Popup("Views/Missions")));
    EXPECT_FALSE(f.Shown(MissionsPopupFixture::Popup("Views/Calendar")));
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(1) + "/Description"), "Pop 5 blue blocks");
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(1) + "/ProgressBar/Progress"), "1/5");
    // The third mission has two goals in one sentence; the row splits it at " and " into a main
    // and a second line.
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(3) + "/Description"), "Win 2 levels");
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(3) + "/SubDescription"), "Earn 5 stars");

    f.Tap(MissionsPopupFixture::Popup("Views/Missions/CalendarButton"));
    f.Tap(MissionsPopupFixture::Cell(8) + "/DateObject/Button");
    EXPECT_EQ(f.Missions().SelectedMission, 8);
    // The first of the three values stored above for the 8th.
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(1) + "/ProgressBar/Progress"), "4/5");
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(3) + "/SubProgressBar/SubProgress"), "0/5");
    // Loading another day first saves the running counts of the one being left; otherwise the
    // popped block would be lost here.
    EXPECT_EQ(f.Missions().thisMonthMissions.Day(10)->missionValues[0], 1) << "the 10th was written back";

    // A locked day takes no tap.
    f.Tap(MissionsPopupFixture::Popup("Views/Missions/CalendarButton"));
    f.Tap(MissionsPopupFixture::Cell(12) + "/DateObject/Button");
    EXPECT_EQ(f.Missions().SelectedMission, 8);
    EXPECT_TRUE(f.Shown(MissionsPopupFixture::Popup("Views/Calendar")));
}

TEST(MissionsRows, EachRowShowsItsGoalsBarsAndClaimButton) {
    struct Case {
        const char* name;
        std::string description;
        int progress, target;
        bool claimed;
        bool sub;
        int subTarget, subProgress;
        bool stage;
        // what shows
        const char* text;
        const char* subText;
        const char* label;
        float fill;
        bool claimable;
        bool tick, subTick;
        const char* claimText;
    };
    // The label shows the raw numbers while the bar stops at full, so 12 of 10 reads "12/10" with
    // a fill of 1. A target of 0 counts as reached and must not divide by zero. Claiming needs
    // every goal reached and the reward not yet taken: 2/2 with 3 of 5 stars stays shut.
    const Case cases[] = {
        {"under way", "Pop 5 blue blocks", 3, 5, false, false, 0, 0, true, "Pop 5 blue blocks", "", "3/5", 0.6f, false,
         false, false, "Claim!"},
        {"a star total past its target", "Earn 10 stars", 12, 10, false, false, 0, 0, false, "Earn 10 stars", "",
         "12/10", 1, true, true, false, "Claim!"},
        {"a target of 0", "Visit the shop", 0, 0, false, false, 0, 0, false, "Visit the shop", "", "0/0", 1, true, true,
         false, "Claim!"},
        {"claimed", "Pop 5 blue blocks", 5, 5, true, false, 0, 0, true, "Pop 5 blue blocks", "", "5/5", 1, false, true,
         false, "Claimed!"},
        {"both goals reached", "Win 2 levels and Earn 5 stars", 2, 2, false, true, 5, 6, false, "Win 2 levels",
         "Earn 5 stars", "2/2", 1, true, true, true, "Claim!"},
        {"the second goal short", "Win 2 levels and Earn 5 stars", 2, 2, false, true, 5, 3, false, "Win 2 levels",
         "Earn 5 stars", "2/2", 1, false, true, false, "Claim!"},
        {"two goals in a text without \" and \"", "Win 2 levels", 1, 2, false, true, 5, 5, false, "Win 2 levels", "",
         "1/2", 0.5f, false, false, true, "Claim!"},
    };
    MissionsPopupFixture f;
    f.Boot();
    DailyMissionPopUp* popup = f.Open();
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        // The two kinds of row come from different templates, and the fields of the second goal
        // are checked only on the one made for two goals.
        Engine::Object* made =
            Engine::Instantiate(c.sub ? popup->subMissions : popup->singleMission, popup->missionHolder.get());
        auto* row = made->GetComponent<MissionHolderHandler>();
        // Filled in directly, past the mission manager, so that combinations the current plan does
        // not contain can be tried.
        row->SetUp(1, c.description, 40, c.progress, c.target, c.claimed, c.sub, c.subTarget, c.subProgress, c.stage);
        EXPECT_EQ(row->missionDescription->text(), c.text) << c.name;
        if (c.sub) {
            EXPECT_EQ(row->sub_missionDescription->text(), c.subText) << c.name;
        }
        EXPECT_EQ(row->progressLabel->text(), c.label) << c.name;
        EXPECT_FLOAT_EQ(row->progressBar->fillAmount(), c.fill) << c.name;
        EXPECT_EQ(row->ClaimBttn->interactable, c.claimable) << c.name;
        EXPECT_EQ(row->missionClaimed->activeSelf(), c.tick) << c.name;
        if (c.sub) {
            EXPECT_EQ(row->subMissionClaimed->activeSelf(), c.subTick) << c.name;
        }
        EXPECT_EQ(row->claimText->text(), c.claimText) << c.name;
        EXPECT_EQ(row->rewardText->text(), "<sprite=0> 40") << c.name;
        EXPECT_EQ(row->stageMission->activeSelf(), c.stage) << c.name;
        // Exactly one of the two badges shows, whatever the value of stage.
        EXPECT_EQ(row->mileStoneMission->activeSelf(), !c.stage) << c.name;
        Engine::Destroy(made);
    }
}

// Completes the loaded day's first mission (5 blue blocks), opens the popup and shows the day.
DailyMissionPopUp* OpenCompletedDay(MissionsPopupFixture& f, int day = 10) {
    DailyMissionManager& m = f.Missions();
    // The loaded day's counts live in m.mission, those of other days in the month's plan. The
    // right one must be set, since the loaded day is written back over its entry in the plan.
    if (day == m.SelectedMission) {
        m.mission.MissionValues[0] = 5;
    } else {
        // A past day has to be open, or the tap below would be ignored and no rows would appear.
        m.thisMonthMissions.Day(day)->interactable = true;
        m.thisMonthMissions.Day(day)->missionValues[0] = 5;
    }
    // Saved before the popup opens, so what it draws and what is stored agree.
    m.SaveMissions();
    DailyMissionPopUp* popup = f.Open();
    f.Tap(MissionsPopupFixture::Cell(day) + "/DateObject/Button");
    return popup;
}

TEST(MissionsClaim, AClaimOnTheHomeSceneOpensTheClaimPopupThereAndIsStoredAtOnce) {
    MissionsPopupFixture f;
    f.Boot();
    ASSERT_NE(OpenCompletedDay(f), nullptr);
    const int coins = f.Coins();
    f.Tap(MissionsPopupFixture::Row(1) + "/ClaimButton");
    EXPECT_EQ(f.OpenPopups(), (std::vector<std::string>{"DailyMissions", "ClaimReward"}));
    EXPECT_EQ(f.TextAt("Canvas/ClaimReward/Panel/Info"), "YOUT GET:\n 40 COINS");
    EXPECT_TRUE(f.Shown("Canvas/ClaimReward/Panel/Buttons/DoubleButton")) << "today's mission may be doubled";
    // The mark is already in storage while the claim popup is still open, so the same reward
    // cannot be claimed a second time if the game ends here.
    EXPECT_TRUE(f.w.StoredPlan().Day(10)->colleced[0]) << "stored before anything is paid";
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(1) + "/ClaimButton/Label"), "Claimed!");
    EXPECT_FALSE(f.RowAt(1)->ClaimBttn->interactable);

    f.Tap("Canvas/ClaimReward/Panel/Buttons/ContinueButton");
    // The coins arrive only with this tap, not with the claim itself.
    EXPECT_EQ(f.Coins(), coins + 40);
    EXPECT_EQ(f.OpenPopups(), (std::vector<std::string>{"DailyMissions"}));
    // The row cannot be claimed again.
    f.Tap(MissionsPopupFixture::Row(1) + "/ClaimButton");
    EXPECT_EQ(f.OpenPopups(), (std::vector<std::string>{"DailyMissions"}));
    EXPECT_EQ(f.Coins(), coins + 40);
}

TEST(MissionsClaim, TheClaimPopupPaysOnceAndItsDoubleOnlyOnTheLoadedDay) {
    struct Case {
        const char* name;
        int day;
        bool doubled;
    };
    for (const Case& c : {Case{"today", 10, true}, Case{"an unlocked past day", 8, false}}) {
        // A new fixture for each case, as the claim is stored and would carry over into the next
        // one.
        MissionsPopupFixture f;
        f.Boot();
        ASSERT_NE(OpenCompletedDay(f, c.day), nullptr) << c.name;
        const int coins = f.Coins();
        f.Tap(MissionsPopupFixture::Row(1) + "/ClaimButton");
        EXPECT_EQ(f.Shown("Canvas/ClaimReward/Panel/Buttons/DoubleButton"), c.doubled) << c.name;
        auto* claim = f.Find("Canvas/ClaimReward")->GetComponent<ClaimRewardPopUp>();
        // Calls the handlers directly, as quick repeated taps or a late video answer might.
        // Whichever comes after the first must pay nothing, the doubled reward included.
        claim->TapToContinue();
        claim->TapToContinue();
        claim->GiveRVReward();
        // Lets time pass so that a payment arriving late would still be counted.
        f.w.h.RunFor(0.6);
        EXPECT_EQ(f.Coins(), coins + 40) << c.name << ": paid once";
        EXPECT_TRUE(f.w.StoredPlan().Day(c.day)->colleced[0]) << c.name;
    }
}

TEST(MissionsClaim, TheDoubleForAVideo) {
    struct Case {
        const char* name;
        bool success, reward;
        int paid;
        std::vector<std::string> open;
    };
    // The reward is 40, so a watched video pays 80. If it is closed early nothing is paid and the
    // claim popup stays, leaving the plain reward to be taken; without a video an alert opens on
    // top of it.
    const Case cases[] = {
        {"watched", true, true, 80, {"DailyMissions"}},
        {"closed early", true, false, 0, {"DailyMissions", "ClaimReward"}},
        {"no video", false, false, 0, {"DailyMissions", "ClaimReward", "AlertPopup"}},
    };
    for (const Case& c : cases) {
        MissionsPopupFixture f;
        f.Boot();
        ASSERT_NE(OpenCompletedDay(f), nullptr) << c.name;
        const int coins = f.Coins();
        f.Tap(MissionsPopupFixture::Row(1) + "/ClaimButton");
        // The answer of the ad service has to be set before the tap that asks for it.
        f.ads->success = c.success;
        f.ads->reward = c.reward;
        f.Tap("Canvas/ClaimReward/Panel/Buttons/DoubleButton");
        EXPECT_EQ(f.ads->requests, 1) << c.name;
        EXPECT_EQ(f.Coins(), coins + c.paid) << c.name;
        EXPECT_EQ(f.OpenPopups(), c.open) << c.name;
        // The event is sent only when the doubled reward is really paid.
        EXPECT_EQ(Engine::Sdk::Fakes::Analytics().Count("PopUp_Hints_RV"), c.paid ? 1u : 0u) << c.name;
        if (c.paid) {
            EXPECT_EQ(Engine::Sdk::Fakes::Analytics().events.back().fields.at("ad_Hint"), "Hints") << c.name;
        }
        if (!c.success) {
            auto* alert = f.Find("Canvas/AlertPopup")->GetComponent<Ostrevan::Game::Popups::AlertPopup>();
            EXPECT_EQ(alert->titleText->text(), "Error") << c.name;
            EXPECT_EQ(alert->bodyText->text(), "Error loading rewarded video") << c.name;
        }
    }
}

TEST(MissionsClaim, ClaimingAllThreeMarksTheDayPlayedOut) {
    MissionsPopupFixture f;
    f.Boot();
    DailyMissionManager& m = f.Missions();
    // Brings all three missions to their goals through the calls that count progress: five blue
    // blocks, three hints, then two levels together with the stars.
    for (int i = 0; i < 5; ++i) m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    for (int i = 0; i < 3; ++i) m.CheckMissionProgress(eMissionType::USE_HINTS, eBlockType::NONE, 0);
    for (int i = 0; i < 2; ++i) m.CheckMissionProgress(eMissionType::LEVEL, eBlockType::NONE, 0);
    // Stars are added by amount and not by call: 3 and 2 make the 5 that the third mission asks
    // for.
    m.CheckMissionProgress(eMissionType::TOTAL_STAR, eBlockType::NONE, 3);
    m.CheckMissionProgress(eMissionType::TOTAL_STAR, eBlockType::NONE, 2);
    const int coins = f.Coins();
    ASSERT_NE(f.Open(), nullptr);
    f.Tap(MissionsPopupFixture::Cell(10) + "/DateObject/Button");
    for (int row = 1; row <= 3; ++row) {
        f.Tap(MissionsPopupFixture::Row(row) + "/ClaimButton");
        // Closes the claim popup before the next row is tapped, and pays that row's coins.
        f.Tap("Canvas/ClaimReward/Panel/Buttons/ContinueButton");
    }
    // One reward for each of the three rows, 220 coins in all.
    EXPECT_EQ(f.Coins(), coins + 40 + 60 + 120);
    // The day as a whole is marked once its third reward is claimed, and that mark is what the
    // calendar shows below.
    EXPECT_TRUE(f.w.StoredPlan().Day(10)->collected);
    f.Tap(MissionsPopupFixture::Popup("Views/Missions/CalendarButton"));
    EXPECT_TRUE(f.Shown(MissionsPopupFixture::Cell(10) + "/DateObject/Claimed"));
}

TEST(MissionsUnlock, AVideoUnlocksYesterday) {
    struct Case {
        const char* name;
        bool success, reward;
        bool unlocked;
        bool alert;
    };
    // Only a video watched to its end unlocks the day. Closing it early changes nothing and opens
    // no alert; that is kept for when no video could be had.
    const Case cases[] = {
        {"watched", true, true, true, false},
        {"closed early", true, false, false, false},
        {"no video", false, false, false, true},
    };
    for (const Case& c : cases) {
        MissionsPopupFixture f;
        f.Boot();
        ASSERT_NE(f.Open(), nullptr) << c.name;
        f.ads->success = c.success;
        f.ads->reward = c.reward;
        f.Tap(MissionsPopupFixture::Cell(9) + "/DateObject/Video");
        // Storage and screen are checked apart, since the day could be saved without the open
        // calendar being redrawn, or the other way round.
        EXPECT_EQ(f.w.StoredPlan().Day(9)->interactable, c.unlocked) << c.name << ": stored";
        EXPECT_EQ(f.CellAt(9).currentDate->interactable, c.unlocked) << c.name << ": redrawn";
        // The offer goes once the day is open and stays for another try otherwise.
        EXPECT_EQ(f.Shown(MissionsPopupFixture::Cell(9) + "/DateObject/Video"), !c.unlocked) << c.name;
        EXPECT_EQ(Engine::Sdk::Fakes::Analytics().Count("UnlockMission_RV"), c.unlocked ? 1u : 0u) << c.name;
        if (c.unlocked) {
            EXPECT_EQ(Engine::Sdk::Fakes::Analytics().events.back().fields.at("UnlockMissionRewards"), "UnlockMission");
        }
        // The alert opens on the popup's own scene.
        EXPECT_EQ(f.OpenPopups(), c.alert ? (std::vector<std::string>{"DailyMissions", "AlertPopup"})
                                          : (std::vector<std::string>{"DailyMissions"}))
            << c.name;
    }
}

TEST(MissionsUnlock, TheMonthPackOpensEveryDayAndTheButtonSaysUnlocked) {
    MissionsPopupFixture f;
    f.Boot();
    DailyMissionPopUp* popup = f.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->unlock->interactable);
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Popup("Views/Calendar/UnlockButton/Price")), "Buy")
        << "no store price yet: the layout's text";
    // What the store's grant of "unlock_all_missions" does.
    Prefs::SetInt("UnLockAllMissions", 1);
    // The key carries the month, so the purchase is recorded for this month in particular.
    Prefs::SetInt(DailyMissionManager::PackageUnlockedKey(f.Missions().CurrentMonthKey()), 1);
    f.Missions().UnlockAllMissions();
    // Gives the open popup a frame to take up the change; it is not reopened.
    f.w.h.Step();
    EXPECT_EQ(popup->currentMonth, "3_2026");
    EXPECT_TRUE(popup->UnlockedForThatMonth);
    // Cell and day numbers are the same here only because March 2026 starts on a Sunday.
    for (int day = 1; day <= 31; ++day) EXPECT_TRUE(f.CellAt(day).currentDate->interactable) << day;
    EXPECT_FALSE(popup->unlock->interactable);
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Popup("Views/Calendar/UnlockButton/Price")), "Unlocked");
}

TEST(MissionsPopup, AtMidnightTheOpenPopupShowsTheNewDaysMissions) {
    // Three seconds before midnight, so the day changes while the popup is open.
    MissionsPopupFixture f(Utc(2026, 3, 10, 23, 59, 57));
    f.Boot();
    // Tomorrow gets a count of its own, so that "4/5" can only come from the new day's missions
    // and not from a mere reset to zero.
    f.Missions().thisMonthMissions.Day(11)->missionValues = {4, 0, 0};
    f.Missions().SaveMissions();
    ASSERT_NE(f.Open(), nullptr);
    f.Tap(MissionsPopupFixture::Cell(10) + "/DateObject/Button");
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(1) + "/ProgressBar/Progress"), "0/5");
    f.w.h.RunFor(2.0);
    ASSERT_EQ(f.Missions().SelectedMission, 11);
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Row(1) + "/ProgressBar/Progress"), "4/5");
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Popup("Timer/Time")), f.Missions().formattedTs);
    // The timer counts down to the next midnight, so just after the change it has started again
    // from nearly a full day.
    EXPECT_EQ(f.TextAt(MissionsPopupFixture::Popup("Timer/Time")).substr(0, 5), "23:59");
}

}  // namespace
