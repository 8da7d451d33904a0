// The daily missions engine on the manual clock: how each reported event counts (types, block
// kinds, stars, sub-missions, targets, the level gate), the wipe at a level's start, the month
// plan, the day turn at local midnight, a new month, the clock set back, and what is stored.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MissionsWorld.h"
#include "platform/engine/Log.h"

namespace {

using namespace MissionsTest;

// Checks the missions engine by sending it reports and moving a manual clock, then comparing three
// places: the loaded day, the working record and the month's plan in the preferences. A report
// changes the loaded day at once, but the stored copies are read only after a frame has been
// stepped. Each mission kind has one slot in a day and a block of 60 catalogue indices, so slot 1
// takes its mission from index 60 onwards. Day changes are driven by the clock, by a direct pick
// or by coming back from a pause, and are counted through the missionUpdated event. Killing and
// booting within one world keeps the preferences, which is how a restart is played.
struct Report {
    eMissionType type;
    eBlockType block = eBlockType::NONE;
    int stars = 0;
};

// The reports go out in order within one frame, with no step between them. The limits checked
// after a Send therefore hold inside a frame too.
void Send(DailyMissionManager& m, const std::vector<Report>& reports) {
    for (const Report& r : reports) m.CheckMissionProgress(r.type, r.block, r.stars);
}

TEST(MissionCounting, EachReportedTypeCountsOnceTowardsAMissionOfItsOwnType) {
    // Types that count one per report. Broken blocks and star totals are left out because they
    // depend on the block kind and the number of stars; they have cases of their own below, as do
    // the two types that never count.
    const eMissionType simple[] = {
        eMissionType::LEVEL,      eMissionType::BOOSTER,           eMissionType::COLLECT,
        eMissionType::EXPLODE,    eMissionType::USE_BOMBS,         eMissionType::WATCH_ADS,
        eMissionType::VISIT_SHOP, eMissionType::HORIZONTAL_BOOSTER, eMissionType::VERTICAL_BOOSTER,
        eMissionType::COLOR_BOMB_BOOSTER, eMissionType::USE_HINTS, eMissionType::SLOTS,
        eMissionType::LOTO,       eMissionType::FREEZE,            eMissionType::THREE_STAR,
        eMissionType::TWO_STAR,   eMissionType::ONE_STAR};
    for (eMissionType type : simple) {
        const std::string name(Engine::EnumName(type));
        MissionsWorld w;
        // A new world for each type, so the progress of one type cannot leak into the next. The
        // target is 3, and slot 0 holds the mission under test.
        DailyMissionManager& m = w.Boot(OnePerKind(Mission(type, 3, eType::PUNCTUAL)));
        // Another type (the neighbour in the list) changes nothing; the mission's own counts 1
        // a report, with the block kind and the stars ignored.
        const eMissionType other = type == eMissionType::LEVEL ? eMissionType::BOOSTER : eMissionType::LEVEL;
        Send(m, {{other}});
        EXPECT_EQ(m.GetMissionValues(0), 0) << name << ": another event";
        Send(m, {{type, eBlockType::RED, 3}, {type}});
        EXPECT_EQ(m.GetMissionValues(0), 2) << name;
        // Two reports stand at 2 and two more would make 4; the target holds it at 3.
        Send(m, {{type}, {type}});
        EXPECT_EQ(m.GetMissionValues(0), 3) << name << ": no further than the target";
    }
}

TEST(MissionCounting, BlocksStarsSubMissionsAndTargets) {
    using T = eMissionType;
    using B = eBlockType;
    // One mission, the progress it starts with and the reports it receives, with the progress
    // expected for the main goal and for its sub-mission.
    struct Case {
        const char* name;
        MissionWrapper mission;
        int start;  // progress before the reports
        std::vector<Report> reports;
        int progress;
        int subProgress;
    };
    // The two sub-missions differ in their block kind: one counts red blocks alone, the other
    // accepts any block.
    const SubMission redSub{T::BREAK_BLOCK, 4, B::RED};
    const SubMission breakAny{T::BREAK_BLOCK, 10, B::NONE};
    // The target is tested before a report is added, not after. A star total at 9 of 10 takes 3
    // stars and ends at 12; the next report finds 12 and is refused. The same happens to a
    // sub-mission with target 5 that receives 3 and 3: it ends at 6. With a target of 0 the goal
    // is reached from the start, so nothing is added. On the mission's side NONE accepts every
    // block kind, while ANY is matched literally.
    const Case cases[] = {
        {"a blue report counts for a blue mission",
         Mission(T::BREAK_BLOCK, 5, eType::PUNCTUAL, B::BLUE), 0, {{T::BREAK_BLOCK, B::BLUE}}, 1, 0},
        {"a red or a blockless report does not count for a blue mission",
         Mission(T::BREAK_BLOCK, 5, eType::PUNCTUAL, B::BLUE), 0,
         {{T::BREAK_BLOCK, B::RED}, {T::BREAK_BLOCK, B::NONE}, {T::BREAK_BLOCK, B::ICE}}, 0, 0},
        {"a mission on any block counts every kind",
         Mission(T::BREAK_BLOCK, 9, eType::PUNCTUAL, B::NONE), 0,
         {{T::BREAK_BLOCK, B::BLUE}, {T::BREAK_BLOCK, B::RED}, {T::BREAK_BLOCK, B::ICE}, {T::BREAK_BLOCK, B::NONE}},
         4, 0},
        {"ice counts for an ice mission only",
         Mission(T::BREAK_BLOCK, 5, eType::PUNCTUAL, B::ICE), 0, {{T::BREAK_BLOCK, B::ICE}, {T::BREAK_BLOCK, B::BLUE}},
         1, 0},
        {"ANY matches only reports of ANY",
         Mission(T::BREAK_BLOCK, 5, eType::PUNCTUAL, B::ANY), 0, {{T::BREAK_BLOCK, B::BLUE}, {T::BREAK_BLOCK, B::ANY}},
         1, 0},
        {"a ball counts as exploded, not as broken", Mission(T::BREAK_BLOCK, 5, eType::PUNCTUAL, B::NONE), 0,
         {{T::EXPLODE}}, 0, 0},
        {"a star total adds the stars and may pass the target",
         Mission(T::TOTAL_STAR, 10, eType::PUNCTUAL), 9, {{T::TOTAL_STAR, B::NONE, 3}}, 12, 0},
        {"a star total at its target takes no more",
         Mission(T::TOTAL_STAR, 10, eType::PUNCTUAL), 9, {{T::TOTAL_STAR, B::NONE, 3}, {T::TOTAL_STAR, B::NONE, 3}},
         12, 0},
        {"progress stops at the target", Mission(T::LEVEL, 2, eType::PUNCTUAL), 0,
         {{T::LEVEL}, {T::LEVEL}, {T::LEVEL}, {T::LEVEL}}, 2, 0},
        {"a target of 0 takes nothing", Mission(T::LEVEL, 0, eType::PUNCTUAL), 0, {{T::LEVEL}}, 0, 0},
        {"a mission and its sub-mission of the same type both count",
         Mission(T::BREAK_BLOCK, 5, eType::PUNCTUAL, B::NONE, 50, breakAny), 0,
         {{T::BREAK_BLOCK, B::GREEN}, {T::BREAK_BLOCK, B::YELLOW}}, 2, 2},
        {"the sub-mission matches its own block kind",
         Mission(T::BREAK_BLOCK, 5, eType::PUNCTUAL, B::BLUE, 50, redSub), 0,
         {{T::BREAK_BLOCK, B::BLUE}, {T::BREAK_BLOCK, B::RED}, {T::BREAK_BLOCK, B::RED}}, 1, 2},
        {"a sub-mission of another type counts on its own",
         Mission(T::LEVEL, 2, eType::PUNCTUAL, B::NONE, 50, SubMission{T::TOTAL_STAR, 5, B::NONE}), 0,
         {{T::TOTAL_STAR, B::NONE, 3}, {T::TOTAL_STAR, B::NONE, 3}, {T::LEVEL}}, 1, 6},
        {"spins of a wheel never count", Mission(T::SPIN_WHEEL, 3, eType::PUNCTUAL), 0, {{T::SPIN_WHEEL}}, 0, 0},
        {"completed levels never count", Mission(T::COMPLETE_LEVEL, 3, eType::PUNCTUAL), 0, {{T::COMPLETE_LEVEL}}, 0,
         0},
        {"no event and values outside the list never count", Mission(T::LEVEL, 3, eType::PUNCTUAL), 0,
         {{T::NONE}, {static_cast<T>(21)}, {static_cast<T>(-7)}}, 0, 0},
    };
    for (const Case& c : cases) {
        MissionsWorld w;
        DailyMissionManager& m = w.Boot(OnePerKind(c.mission));
        // The start value goes straight into the loaded record, so a case can begin just below its
        // target without sending the reports that lead there.
        m.mission.MissionValues[0] = c.start;
        Send(m, c.reports);
        EXPECT_EQ(m.GetMissionValues(0), c.progress) << c.name;
        EXPECT_EQ(m.GetSubMissionValues(0), c.subProgress) << c.name;
        // The frame's reports write the loaded day, and what changed is in the stored plan, by the
        // end of the frame.
        w.h.Step();
        // Two stored copies are compared: the working record of the loaded day, and day 10 of the
        // month's plan, the day the world starts on.
        EXPECT_EQ(w.StoredWorkingRecord().MissionValues[0], c.progress) << c.name;
        EXPECT_EQ(w.StoredPlan().Day(10)->missionValues[0], c.progress) << c.name;
        EXPECT_EQ(w.StoredPlan().Day(10)->subMissionValues[0], c.subProgress) << c.name;
    }
}

// One report is offered to all three slots. The third mission asks for hints and has a level as
// its sub-mission, so the same report moves only its second goal.
TEST(MissionCounting, ReportsCountForEveryLoadedMissionAtOnce) {
    MissionsWorld w;
    DailyMissionManager& m = w.Boot(Catalogue({Mission(eMissionType::LEVEL, 3, eType::PUNCTUAL)},
                                              {Mission(eMissionType::LEVEL, 5, eType::CUMULATIVE)},
                                              {Mission(eMissionType::USE_HINTS, 2, eType::MIXED, eBlockType::NONE,
                                                       90, SubMission{eMissionType::LEVEL, 1, eBlockType::NONE})}));
    m.CheckMissionProgress(eMissionType::LEVEL, eBlockType::NONE, 0);
    EXPECT_EQ(m.GetMissionValues(0), 1);
    EXPECT_EQ(m.GetMissionValues(1), 1);
    EXPECT_EQ(m.GetMissionValues(2), 0);
    EXPECT_EQ(m.GetSubMissionValues(2), 1);
}

TEST(MissionCounting, BelowLevel30OrSwitchedOffNothingIsCountedOrWritten) {
    for (const bool switchedOff : {false, true}) {
        MissionsWorld w;
        DailyMissionManager& m = w.Boot();
        // A marker that no real record could equal: if it is still there after the frame, nothing
        // was written at all.
        Prefs::SetString("LastMissionIndex", "untouched");
        // Two separate ways to stop the counting, either the switch or a level one below the first
        // allowed. Each pass uses one of them and leaves the other open.
        if (switchedOff)
            m.disabled = true;
        else
            Prefs::SetInt(Keys::next_level, DailyMissionManager::kFirstLevel - 1);
        m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
        w.h.Step();
        EXPECT_EQ(m.GetMissionValues(0), 0) << switchedOff;
        EXPECT_EQ(Prefs::GetString("LastMissionIndex"), "untouched") << switchedOff;
        EXPECT_EQ(m.reports.size(), 1u) << "the developers' record still notes it";
        if (!switchedOff) {
            // The level is read at every report, so reaching the first allowed level takes effect
            // without booting the manager again.
            Prefs::SetInt(Keys::next_level, DailyMissionManager::kFirstLevel);
            m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
            EXPECT_EQ(m.GetMissionValues(0), 1) << "level 30 counts";
        }
    }
}

// No mission counts a wheel spin, but the write does not depend on a change: the stale text is
// replaced by the record of the loaded day, with its indices 0, 60 and 120.
TEST(MissionCounting, AReportThatCountsNothingStillWritesTheLoadedDay) {
    MissionsWorld w;
    DailyMissionManager& m = w.Boot();
    Prefs::SetString("LastMissionIndex", "stale");
    m.CheckMissionProgress(eMissionType::SPIN_WHEEL, eBlockType::NONE, 0);
    w.h.Step();
    EXPECT_EQ(w.StoredWorkingRecord().sellectedMissionIndex, (std::vector<int>{0, 60, 120}));
}

// The main goal is 5 and the sub-mission's is 3, and each is judged by itself. In the third case
// the main progress of 2 goes back to 0 while the sub-mission, at 3 of 3, is kept. Only missions
// limited to one level lose progress; the other kinds carry it over.
TEST(MissionLevelStart, ProgressOfOneLevelMissionsShortOfTheTargetIsWiped) {
    struct Case {
        const char* name;
        eType kind;
        int progress, subProgress;
        int expected, expectedSub;
    };
    const Case cases[] = {
        {"one level, short of it", eType::PUNCTUAL, 4, 1, 0, 0},
        {"one level, reached", eType::PUNCTUAL, 5, 3, 5, 3},
        {"one level, sub-mission reached, main short", eType::PUNCTUAL, 2, 3, 0, 3},
        {"across levels", eType::CUMULATIVE, 4, 1, 4, 1},
        {"mixed", eType::MIXED, 4, 1, 4, 1},
    };
    for (const Case& c : cases) {
        MissionsWorld w;
        MissionWrapper probe =
            Mission(eMissionType::LEVEL, 5, c.kind, eBlockType::NONE, 50, SubMission{eMissionType::LEVEL, 3});
        // The probe has to sit in the block of its own kind, and the other two kinds still need a
        // mission each. The FREEZE missions only fill those places.
        MissionData data = c.kind == eType::PUNCTUAL ? OnePerKind(probe)
                           : c.kind == eType::CUMULATIVE
                               ? Catalogue({Mission(eMissionType::FREEZE, 1, eType::PUNCTUAL)}, {probe},
                                           {Mission(eMissionType::FREEZE, 1, eType::MIXED)})
                               : Catalogue({Mission(eMissionType::FREEZE, 1, eType::PUNCTUAL)},
                                           {Mission(eMissionType::FREEZE, 1, eType::CUMULATIVE)}, {probe});
        DailyMissionManager& m = w.Boot(std::move(data));
        // The kind's number is also its slot in the day: 0, 1 or 2.
        const int slot = static_cast<int>(c.kind);
        m.mission.MissionValues[slot] = c.progress;
        m.mission.SubMissionValues[slot] = c.subProgress;
        // Saved before the wipe, so that the plan holds the old progress. Without this the stored
        // zero checked at the end could simply be a value that had never been written.
        m.SaveMissions();
        m.CheckMissionifCumulativeOrPunctual();
        w.h.Step();
        EXPECT_EQ(m.GetMissionValues(slot), c.expected) << c.name;
        EXPECT_EQ(m.GetSubMissionValues(slot), c.expectedSub) << c.name;
        EXPECT_EQ(w.StoredPlan().Day(10)->missionValues[slot], c.expected) << c.name << ": stored";
    }
}

TEST(MissionPlan, EveryDayOfTheMonthGetsOneMissionOfEachKindFromItsBlock) {
    struct Case {
        int year, month, days;
    };
    // The four lengths a month can have, with February once in an ordinary year and once in a leap
    // year.
    const Case cases[] = {{2026, 2, 28}, {2028, 2, 29}, {2026, 4, 30}, {2026, 3, 31}};
    for (const Case& c : cases) {
        MissionsWorld w(Utc(c.year, c.month, 5));
        std::vector<MissionWrapper> kinds[3];
        // The kinds get 4, 5 and 6 missions. The different sizes show that a draw uses the count
        // of its own kind: the indices must lie in 0 to 3, 60 to 64 and 120 to 125.
        for (int kind = 0; kind < 3; ++kind)
            for (int i = 0; i < 4 + kind; ++i)
                kinds[kind].push_back(Mission(eMissionType::LEVEL, i + 1, static_cast<eType>(kind)));
        DailyMissionManager& m = w.Boot(Catalogue(kinds[0], kinds[1], kinds[2]));
        const std::string label = std::to_string(c.year) + "-" + std::to_string(c.month);
        ASSERT_EQ(static_cast<int>(m.thisMonthMissions.MissionIndexPerDay.size()), c.days) << label;
        std::set<int> drawn;
        for (int d = 1; d <= c.days; ++d) {
            const MissionIndexPerDay& day = *m.thisMonthMissions.Day(d);
            ASSERT_EQ(day.sellectedMissionIndex.size(), 3u) << label << " day " << d;
            for (int kind = 0; kind < 3; ++kind) {
                const int index = day.sellectedMissionIndex[kind];
                EXPECT_GE(index, 60 * kind) << label << " day " << d;
                EXPECT_LT(index, 60 * kind + 4 + kind) << label << " day " << d;
                drawn.insert(index);
            }
            EXPECT_EQ(day.missionValues, (std::vector<int>{0, 0, 0}));
            EXPECT_EQ(day.colleced, (std::vector<bool>{false, false, false}));
            EXPECT_FALSE(day.collected);
            EXPECT_FALSE(day.interactable) << label << " day " << d << ": playable days are unlocked ones";
        }
        // If each day repeated the first draw, the month would hold exactly three different
        // indices. More than three means that the days are drawn separately.
        EXPECT_GT(drawn.size(), 3u) << label << ": the draws vary over the month";
        EXPECT_EQ(w.StoredPlan().MissionIndexPerDay.size(), static_cast<size_t>(c.days)) << label << ": stored";
        EXPECT_EQ(m.SelectedMission, 5) << label;
    }
}

TEST(MissionDays, LocalMidnightTurnsTheDayOnceAndKeepsTheOldDaysProgressInItsDay) {
    // Two seconds before midnight. After 1.5 seconds half a second remains, which the countdown
    // shows as 00:00:00 while the day is still the 10th; the next 3 seconds carry the clock past
    // midnight.
    MissionsWorld w(Utc(2026, 3, 10, 23, 59, 58));
    DailyMissionManager& m = w.Boot();
    m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    m.CheckMissionProgress(eMissionType::USE_HINTS, eBlockType::NONE, 0);
    // Booting may raise the event as well, so the count starts from zero here and covers the day
    // turn alone.
    w.updated = 0;
    w.h.RunFor(1.5);
    EXPECT_EQ(w.updated, 0) << "still the 10th";
    EXPECT_EQ(m.formattedTs, "00:00:00");
    w.h.RunFor(3.0);
    EXPECT_EQ(w.updated, 1) << "missionUpdated is raised once at midnight";
    EXPECT_EQ(m.SelectedMission, 11);
    EXPECT_EQ(m.GetMissionValues(0), 0) << "the 11th starts afresh";
    // The block and the hint were counted before midnight, in slots 0 and 1. They have to stay
    // with the 10th, in memory as well as in the store, after the 11th has been loaded.
    EXPECT_EQ(m.thisMonthMissions.Day(10)->missionValues, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(w.StoredPlan().Day(10)->missionValues, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(Prefs::GetString("LastMissionTime").substr(0, 10), "2026-03-11");
    EXPECT_EQ(m.formattedTs.substr(0, 5), "23:59");
    // A minute in the new day guards against a turn that fires again in later frames because the
    // stored time was not moved on.
    w.h.RunFor(60.0);
    EXPECT_EQ(w.updated, 1) << "and not again that day";
    m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    w.h.Step();
    EXPECT_EQ(w.StoredPlan().Day(11)->missionValues[0], 1);
    EXPECT_EQ(w.StoredPlan().Day(10)->missionValues[0], 1) << "the 10th keeps its own";
}

// Crosses from 31 March to 1 April with the pack bought, one report counted and one mission
// claimed. The new plan must carry none of it over, and the pack ends with its month.
TEST(MissionDays, ANewMonthDrawsANewPlanAndLocksTheMonthAgain) {
    MissionsWorld w(Utc(2026, 3, 31, 23, 59, 59));
    DailyMissionManager& m = w.Boot();
    Prefs::SetInt("UnLockAllMissions", 1);
    m.UnlockAllMissions();
    m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    m.mission.colleced[1] = true;
    m.SaveMissions();
    w.updated = 0;
    w.h.RunFor(2.0);
    EXPECT_TRUE(w.h.Logged("New month detected. Missions have been reset."));
    EXPECT_EQ(w.updated, 1);
    EXPECT_EQ(Prefs::GetInt("UnLockAllMissions"), 0);
    // The count follows the new month: 30 entries, not the 31 of March.
    EXPECT_EQ(m.thisMonthMissions.MissionIndexPerDay.size(), 30u) << "April";
    EXPECT_EQ(m.SelectedMission, 1);
    for (const MissionIndexPerDay& day : w.StoredPlan().MissionIndexPerDay) {
        EXPECT_EQ(day.missionValues, (std::vector<int>{0, 0, 0})) << "nothing of March in April";
        EXPECT_EQ(day.colleced, (std::vector<bool>{false, false, false}));
        EXPECT_FALSE(day.interactable);
    }
    EXPECT_EQ(Prefs::GetString("LastMonth").substr(0, 10), "04/01/2026");
}

TEST(MissionDays, TheClockSetBackTurnsTheDayToTheEarlierOne) {
    struct Case {
        const char* name;
        double hoursBack;
        int day;
    };
    // From 10:00 on the 10th, 24 hours back is the 9th, 48 is the 8th, and 11 hours back is 23:00
    // on the 9th. The last one is less than a full day, so the calendar date decides and not the
    // time elapsed.
    const Case cases[] = {
        {"a full day back", 24, 9}, {"two days back", 48, 8}, {"eleven hours back, over midnight", 11, 9}};
    for (const Case& c : cases) {
        MissionsWorld w(Utc(2026, 3, 10, 10));
        DailyMissionManager& m = w.Boot();
        m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
        w.updated = 0;
        w.h.AdvanceWallClock(-c.hoursBack * 3600);
        w.h.Step(2);
        EXPECT_EQ(w.updated, 1) << c.name;
        EXPECT_EQ(m.SelectedMission, c.day) << c.name;
        EXPECT_EQ(m.GetMissionValues(0), 0) << c.name;
        EXPECT_EQ(w.StoredPlan().Day(10)->missionValues[0], 1) << c.name << ": the 10th keeps its progress";
    }
    // Back within the same day changes nothing.
    MissionsWorld w(Utc(2026, 3, 10, 10));
    DailyMissionManager& m = w.Boot();
    w.updated = 0;
    // Five hours back is 05:00 on the same date, so the day stays loaded and no event is raised.
    w.h.AdvanceWallClock(-5 * 3600);
    w.h.Step(2);
    EXPECT_EQ(w.updated, 0);
    EXPECT_EQ(m.SelectedMission, 10);
}

TEST(MissionDays, AnotherDayOfThePlanLoadsWithItsOwnProgress) {
    MissionsWorld w;
    DailyMissionManager& m = w.Boot();
    m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    // The 9th is given progress of its own directly in the plan. Loading it must bring back the 2,
    // and the next report makes it 3.
    m.thisMonthMissions.Day(9)->missionValues = {2, 1, 0};
    w.updated = 0;
    std::vector<size_t> seenAtEvent;
    // Listeners redraw from the manager's missions while the event runs, so the size is noted
    // inside the handler. A later look could not tell whether the missions were loaded before the
    // event or after it.
    const auto token = DailyMissionManager::missionUpdated.Subscribe(
        [&] { seenAtEvent.push_back(DailyMissionManager::dailyMissionManageInstance->selectedMissions.size()); });
    m.ChangeCurrentDayMission(9);
    DailyMissionManager::missionUpdated.Unsubscribe(token);
    EXPECT_EQ(w.updated, 1);
    EXPECT_EQ(seenAtEvent, (std::vector<size_t>{3})) << "the day's missions are in place when the event comes";
    EXPECT_EQ(m.SelectedMission, 9);
    EXPECT_EQ(m.GetMissionValues(0), 2);
    m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    w.h.Step();
    EXPECT_EQ(w.StoredPlan().Day(9)->missionValues[0], 3);
    EXPECT_EQ(w.StoredPlan().Day(10)->missionValues[0], 1) << "the 10th was written back";
}

// With the test switch on, the manager takes the given indices in place of the ones drawn for the
// day. Each kind has LEVEL at its first index and another type at its second, so finding FREEZE
// and BOOSTER shows that entries 1 and 121 were used.
TEST(MissionDays, ATestSetUpLoadsItsOwnMissionsAtEachPick) {
    MissionsWorld w;
    using T = eMissionType;
    MissionData data = Catalogue({Mission(T::LEVEL, 1, eType::PUNCTUAL), Mission(T::FREEZE, 2, eType::PUNCTUAL)},
                                 {Mission(T::LEVEL, 1, eType::CUMULATIVE), Mission(T::USE_HINTS, 2, eType::CUMULATIVE)},
                                 {Mission(T::LEVEL, 1, eType::MIXED), Mission(T::BOOSTER, 2, eType::MIXED)});
    // The settings are passed into Boot because they have to be in place before the first day is
    // loaded; set on the returned manager, they would come too late for that pick.
    DailyMissionManager& m = w.Boot(std::move(data), [](DailyMissionManager& manager) {
        manager.forTesting = true;
        manager.customMission = {1, 61, 121};
    });
    EXPECT_EQ(m.mission.sellectedMissionIndex, (std::vector<int>{1, 61, 121}));
    EXPECT_EQ(m.selectedMissions[0].type, T::FREEZE);
    EXPECT_EQ(m.selectedMissions[2].type, T::BOOSTER);
    EXPECT_EQ(m.mission.MissionValues, (std::vector<int>{0, 0, 0}));
}

TEST(MissionStore, AKilledGameComesBackWithItsProgressAndClaims) {
    MissionsWorld w;
    DailyMissionManager& m = w.Boot();
    for (int i = 0; i < 5; ++i) m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    m.CheckMissionProgress(eMissionType::USE_HINTS, eBlockType::NONE, 0);
    m.mission.colleced[0] = true;  // the popup's claim
    m.SaveMissions();
    m.thisMonthMissions.Day(8)->interactable = true;  // a day unlocked by a video
    m.SaveMissions();
    // The manager is gone after this, so the reference m must not be used again. Only what was
    // stored reaches the next Boot.
    w.Kill();

    DailyMissionManager& again = w.Boot();
    EXPECT_EQ(again.SelectedMission, 10);
    EXPECT_EQ(again.GetMissionValues(0), 5);
    EXPECT_EQ(again.GetMissionValues(1), 1);
    EXPECT_TRUE(again.GetMissionCollectedStatus(0));
    EXPECT_FALSE(again.GetMissionCollectedStatus(1));
    EXPECT_TRUE(again.thisMonthMissions.Day(8)->interactable);

    // The next morning, after another kill, the new day loads and the old one keeps what it had.
    w.Kill();
    // From 10:00 on the 10th, 20 hours lead to 06:00 on the 11th. The day passes while no game is
    // running, so the turn has to be noticed during the boot.
    w.h.AdvanceWallClock(20 * 3600);
    DailyMissionManager& nextDay = w.Boot();
    EXPECT_EQ(nextDay.SelectedMission, 11);
    EXPECT_EQ(nextDay.GetMissionValues(0), 0);
    EXPECT_FALSE(nextDay.GetMissionCollectedStatus(0));
    EXPECT_EQ(nextDay.thisMonthMissions.Day(10)->missionValues, (std::vector<int>{5, 1, 0}));
    EXPECT_EQ(nextDay.thisMonthMissions.Day(10)->colleced, (std::vector<bool>{true, false, false}));
}

// The working record can belong to a day other than today, here the 9th, picked by hand before the
// kill. If the boot took it for today's, its progress would be shown and then saved as the 10th's.
TEST(MissionStore, AStaleLoadedDayNeverLandsInAnotherDay) {
    MissionsWorld w;
    DailyMissionManager& m = w.Boot();
    m.ChangeCurrentDayMission(9);
    m.CheckMissionProgress(eMissionType::BREAK_BLOCK, eBlockType::BLUE, 0);
    w.Kill();  // "LastMissionIndex" now holds the 9th
    DailyMissionManager& again = w.Boot();
    EXPECT_EQ(again.SelectedMission, 10);
    EXPECT_EQ(again.GetMissionValues(0), 0) << "the 9th's progress stays the 9th's";
    EXPECT_EQ(again.thisMonthMissions.Day(9)->missionValues[0], 1);
}

// LastMonth is written as month, day, year. An unreadable value says nothing about the month, and
// treating it as an old one would throw away the plan and a bought pack, so the month is kept and
// the value rewritten. A readable date from an earlier month does reset.
TEST(MissionStore, LastMonthIsWrittenInOneFormAndAnUnreadableOneKeepsTheMonth) {
    {
        MissionsWorld w;
        w.Boot();
        EXPECT_EQ(Prefs::GetString("LastMonth"), "03/10/2026 10:00:00");
    }
    for (const char* stored : {"10.03.2026 10:00:00", "not a date", "2026-03-10T10:00:00"}) {
        MissionsWorld w;
        Prefs::SetString("LastMonth", stored);
        Prefs::SetInt("UnLockAllMissions", 1);
        DailyMissionManager& m = w.Boot();
        // Taken right after the boot, so that the comparison below shows whether the following
        // frames draw the month again.
        const std::string plan = Prefs::GetString("MissionsList");
        w.h.Step(3);
        EXPECT_EQ(Prefs::GetInt("UnLockAllMissions"), 1) << stored << ": a bought pack stays";
        EXPECT_FALSE(w.h.Logged("New month detected")) << stored;
        EXPECT_EQ(Prefs::GetString("LastMonth"), "03/10/2026 10:00:00") << stored << ": written again";
        EXPECT_EQ(Prefs::GetString("MissionsList"), plan) << stored;
        EXPECT_TRUE(m.thisMonthMissions.Day(20)->interactable) << stored;
        // The value is repaired on the first reading, so three further frames add no second error.
        EXPECT_EQ(w.h.ErrorCount(), 1) << stored << ": one line";
    }
    {
        MissionsWorld w;
        Prefs::SetString("LastMonth", "02/27/2026 08:00:00");
        Prefs::SetInt("UnLockAllMissions", 1);
        w.Boot();
        EXPECT_TRUE(w.h.Logged("New month detected")) << "a readable earlier month resets";
        EXPECT_EQ(Prefs::GetInt("UnLockAllMissions"), 0);
    }
}

TEST(MissionStore, AnUnreadableOrMisfittingPlanIsDrawnAgainKeepingTheMonthPack) {
    // The first plan cannot be parsed. The second can, but it has a single day where March needs
    // 31.
    for (const char* plan : {"{not json", R"({"MissionIndexPerDay": [{"sellectedMissionIndex": [0, 60, 120]}]})"}) {
        MissionsWorld w;
        // The stored month is the current one, so the new plan comes from the bad text and not
        // from a change of month. That is also why the pack has to survive.
        Prefs::SetString("LastMonth", "03/01/2026 09:00:00");
        Prefs::SetString("MissionsList", plan);
        Prefs::SetInt("UnLockAllMissions", 1);
        DailyMissionManager& m = w.Boot();
        EXPECT_EQ(m.thisMonthMissions.MissionIndexPerDay.size(), 31u) << plan;
        EXPECT_EQ(m.mission.sellectedMissionIndex, (std::vector<int>{0, 60, 120})) << plan;
        EXPECT_EQ(Prefs::GetInt("UnLockAllMissions"), 1) << plan;
        EXPECT_TRUE(m.thisMonthMissions.Day(3)->interactable) << plan << ": the pack applies to the new plan";
        EXPECT_EQ(w.h.ErrorCount(), 1) << plan;
    }
}

TEST(MissionStore, ADayCutShortInTheStoreReadsAsNoProgress) {
    MissionsWorld w;
    Prefs::SetString("LastMonth", "03/01/2026 09:00:00");
    MissionIndexForMonth plan;
    for (int d = 1; d <= 31; ++d) plan.MissionIndexPerDay.push_back({{0, 60, 120}, {3, 1, 0}, {0, 0, 0}, {}, false, false});
    // Day 10 holds one progress value although three missions are loaded. The missing ones must
    // read as 0 and false, with no access past the end, and the report below must still be able to
    // count in slot 2.
    plan.Day(10)->missionValues = {4};
    Prefs::SetString("MissionsList", Engine::Json::Write(plan));
    DailyMissionManager& m = w.Boot();
    EXPECT_EQ(m.GetMissionValues(0), 4);
    EXPECT_EQ(m.GetMissionValues(2), 0);
    EXPECT_FALSE(m.GetMissionCollectedStatus(2));
    m.CheckMissionProgress(eMissionType::LEVEL, eBlockType::NONE, 0);
    EXPECT_EQ(m.GetMissionValues(2), 1);
}

// The pack is used in two ways: bought while the game runs, it opens each day of the plan and
// raises the event once; found at start, it is applied again to a plan that was stored without it.
TEST(MissionUnlock, TheMonthPackMakesEveryDayPlayableAndComesBackAtStart) {
    {
        MissionsWorld w;
        DailyMissionManager& m = w.Boot();
        // The key has no leading zero for the month: March 2026 gives 3_2026.
        EXPECT_EQ(m.CurrentMonthKey(), "3_2026");
        EXPECT_EQ(DailyMissionManager::PackageUnlockedKey(m.CurrentMonthKey()), "3_2026_PackageUnlocked");
        w.updated = 0;
        m.UnlockAllMissions();
        EXPECT_EQ(w.updated, 1);
        for (const MissionIndexPerDay& day : w.StoredPlan().MissionIndexPerDay) EXPECT_TRUE(day.interactable);
    }
    // Started with the pack bought and a plan without the unlocks, every day opens again.
    MissionsWorld w;
    Prefs::SetString("LastMonth", "03/01/2026 09:00:00");
    Prefs::SetInt("UnLockAllMissions", 1);
    DailyMissionManager& m = w.Boot();
    for (int d = 1; d <= 31; ++d) EXPECT_TRUE(m.thisMonthMissions.Day(d)->interactable) << d;
}

// At 10:00 midnight is 14 hours away, and the time spent booting brings the label to 13:59.
// Another three and a half hours leave 10:29. Hours and minutes alone are compared, since the
// seconds depend on how many frames have run.
TEST(MissionClock, TheCountdownRunsToTheNextMidnight) {
    MissionsWorld w(Utc(2026, 3, 10, 10, 0, 0));
    DailyMissionManager& m = w.Boot();
    EXPECT_EQ(m.formattedTs.substr(0, 5), "13:59");
    w.h.AdvanceWallClock(3 * 3600 + 1800);
    w.h.Step();
    EXPECT_EQ(m.formattedTs.substr(0, 5), "10:29");
    // The stored time is still that of the start: moving on within the same day does not touch it.
    EXPECT_EQ(Prefs::GetString("LastMissionTime").substr(0, 19), "2026-03-10T10:00:00");
    // Nineteen characters of date and time, a point and seven digits of fraction make 27, so the
    // offset from UTC begins there.
    EXPECT_EQ(Prefs::GetString("LastMissionTime").substr(27), "+00:00") << "the round-trip form";
}

TEST(MissionClock, TheDevelopersOffsetMovesTheMissionDay) {
    MissionsWorld w(Utc(2026, 3, 10, 10));
    // The offset is kept as a number of hours.
    Prefs::SetInt("MissionDebugTime", 12);
    DailyMissionManager& m = w.Boot();
    EXPECT_EQ(m.debugTime.TotalHours(), 12);
    EXPECT_EQ(m.SelectedMission, 10) << "10:00 + 12 h is still the 10th";
    EXPECT_EQ(Prefs::GetString("LastMissionTime").substr(0, 16), "2026-03-11T10:00") << "the day clock counts it twice";
}

TEST(MissionResume, ComingBackTurnsTheDayWhenOneHasPassed) {
    MissionsWorld w;
    DailyMissionManager& m = w.Boot();
    w.updated = 0;
    // From 10:00 on the 10th, 26 hours lead to 12:00 on the 11th. No frame is stepped before the
    // pause is sent, so the turn has to come from the pause and resume calls themselves.
    w.h.AdvanceWallClock(26 * 3600);
    w.h.world().SendApplicationPause(true);
    w.h.world().SendApplicationPause(false);
    EXPECT_EQ(w.updated, 1);
    EXPECT_EQ(m.SelectedMission, 11);
}

TEST(MissionCatalogue, TheShippedCatalogueFollowsTheLayoutAndPaysWhatItShows) {
    TestSupport::Harness h;  // the packaged data of the source tree
    auto data = MissionData::Load();
    ASSERT_TRUE(data.ok()) << data.error();
    // Looks at the data the game ships with, not at a made-up catalogue. The first index of a kind
    // is its number times 60, and a mission without a reward or with a target of 0 would be
    // useless to the player.
    for (eType kind : {eType::PUNCTUAL, eType::CUMULATIVE, eType::MIXED}) {
        EXPECT_GE(data->CountOf(kind), 8) << Engine::EnumName(kind);
        for (int i = 0; i < data->CountOf(kind); ++i) {
            const MissionWrapper& m = *data->At(static_cast<int>(kind) * 60 + i);
            EXPECT_GT(m.reward, 0) << m.missionDescription;
            EXPECT_GT(m.value, 0) << m.missionDescription;
            EXPECT_NE(m.type, eMissionType::SPIN_WHEEL) << m.missionDescription << ": nobody reports it";
            EXPECT_NE(m.type, eMissionType::COMPLETE_LEVEL) << m.missionDescription << ": nobody reports it";
            // A mission with a sub-mission names both goals around " and "; one without names one.
            const bool joined = m.missionDescription.find(" and ") != std::string::npos;
            EXPECT_EQ(joined, m.FirstSubMission() != nullptr) << m.missionDescription;
        }
    }
}

TEST(MissionCatalogue, TheLayoutCheckNamesTheEntryOutOfPlace) {
    struct Case {
        const char* name;
        MissionData data;
        const char* error;  // empty: good
    };
    // Each faulty catalogue breaks one rule: an entry after empty places in its own block, an
    // entry in another kind's block, and a kind with no mission. Index 30 lies within 0 to 59, so
    // the first fault is the gap before it and not the block.
    MissionData strayPunctual = DefaultCatalogue();
    strayPunctual.missionSet[30] = Mission(eMissionType::LEVEL, 1, eType::PUNCTUAL);
    MissionData crossed = DefaultCatalogue();
    crossed.missionSet[61] = Mission(eMissionType::LEVEL, 1, eType::MIXED);
    MissionData noMixed = Catalogue({Mission(eMissionType::LEVEL, 1, eType::PUNCTUAL)},
                                    {Mission(eMissionType::LEVEL, 1, eType::CUMULATIVE)}, {});
    const Case cases[] = {
        {"one of each", DefaultCatalogue(), ""},
        {"a gap inside a run", strayPunctual, "/missionSet/30: a PUNCTUAL mission belongs among indices 0 to 59"},
        {"a mission in another kind's block", crossed, "/missionSet/61: a MIXED mission belongs among indices 120 to 179"},
        {"a kind missing", noMixed, "/missionSet: no MIXED mission at index 120"},
    };
    for (const Case& c : cases) {
        auto checked = c.data.CheckLayout();
        if (std::string(c.error).empty()) {
            // The error is read only when the check has failed, because a good result has none to
            // give.
            EXPECT_TRUE(checked.ok()) << c.name << ": " << (checked ? "" : checked.error());
        } else {
            ASSERT_FALSE(checked.ok()) << c.name;
            // Only the beginning is compared, so the message may go on with further detail.
            EXPECT_EQ(checked.error().rfind(c.error, 0), 0u) << c.name << ": " << checked.error();
        }
    }
}

TEST(MissionCatalogue, AuthoringAddsCopiesMovesAndRemovesEntries) {
    MissionData data;
    data.AddMission(Mission(eMissionType::LEVEL, 1, eType::PUNCTUAL));
    data.AddMission(Mission(eMissionType::FREEZE, 2, eType::PUNCTUAL, eBlockType::NONE, 50,
                            SubMission{eMissionType::LEVEL, 1}));
    // The copy goes to the end of the list, at index 2, and not next to its source.
    data.DuplicateMission(1);
    ASSERT_EQ(data.missionSet.size(), 3u);
    EXPECT_EQ(data.missionSet[2].type, eMissionType::FREEZE);
    data.missionSet[2].subMission[0].value = 9;
    EXPECT_EQ(data.missionSet[1].subMission[0].value, 1) << "a copy has a sub-mission of its own";
    // Moving swaps two neighbours: LEVEL, FREEZE, FREEZE becomes FREEZE, LEVEL, FREEZE, and the
    // move down puts it back.
    data.MoveMissionUp(1);
    EXPECT_EQ(data.missionSet[0].type, eMissionType::FREEZE);
    data.MoveMissionDown(0);
    EXPECT_EQ(data.missionSet[0].type, eMissionType::LEVEL);
    // The edges: the first entry cannot go up, the last cannot go down, and there is no entry 7 to
    // copy.
    data.MoveMissionUp(0);
    data.MoveMissionDown(2);
    data.DuplicateMission(7);
    EXPECT_EQ(data.missionSet.size(), 3u) << "out of range changes nothing";
    // Removing closes the gap, so the first FREEZE mission moves from index 1 to index 0.
    data.RemoveMissionSet(0);
    EXPECT_EQ(data.missionSet.size(), 2u);
    EXPECT_EQ(data.missionSet[0].type, eMissionType::FREEZE);
}

}  // namespace
