// The missions popup's two views and the claim popup drawn offscreen on both device profiles, on
// the shipped catalogue with a day under way: every picture and label draws without an error.
// With BRAMBIX_SCREENS_DIR set the frames are written there (docs/screens/missions-*.png,
// missions-calendar-*.png, claim-reward-*.png).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "MissionsPopupFixture.h"
#include "support/ProfileScope.h"
#include "support/Screens.h"

namespace {

using namespace MissionsTest;

MissionData ShippedCatalogue() {
    std::ifstream in(std::string(BRAMBIX_SOURCE_ASSETS) + "/Missions/MissionData.json");
    std::stringstream text;
    text << in.rdbuf();
    auto data = Engine::Json::Parse<MissionData>(text.str(), "Missions/MissionData");
    EXPECT_TRUE(data.ok()) << data.error();
    return data ? *data : MissionData{};
}

class MissionsScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(MissionsScreens, TheCalendarTheMissionsAndTheClaimDraw) {
    Engine::DeviceProfile profile;
    ASSERT_TRUE(Engine::DeviceProfile::ByName(GetParam(), profile));
    TestSupport::ProfileScope scope(profile);
    MissionsPopupFixture f(Utc(2026, 3, 10, 15, 24, 10), ShippedCatalogue());
    f.Boot();

    // A week of play: two days played out, one unlocked, yesterday missed; today one mission
    // claimed, one done, one under way.
    DailyMissionManager& m = f.Missions();
    for (int day : {3, 4, 7}) {
        m.thisMonthMissions.Day(day)->interactable = true;
        m.thisMonthMissions.Day(day)->collected = day != 7;
    }
    ASSERT_EQ(m.selectedMissions.size(), 3u);
    m.mission.MissionValues = {m.selectedMissions[0].value, m.selectedMissions[1].value,
                               std::max(1, m.selectedMissions[2].value / 2)};
    if (const SubMission* sub = m.selectedMissions[2].FirstSubMission()) m.mission.SubMissionValues[2] = sub->value;
    m.mission.colleced[0] = true;
    m.SaveMissions();

    ASSERT_NE(f.Open(), nullptr);
    f.w.h.RunFor(0.5);
    TestSupport::ShootScreen(f.w.h, "missions-calendar", GetParam());

    f.Tap(MissionsPopupFixture::Cell(10) + "/DateObject/Button");
    f.w.h.RunFor(0.5);
    TestSupport::ShootScreen(f.w.h, "missions", GetParam());

    f.Tap(MissionsPopupFixture::Row(2) + "/ClaimButton");
    f.w.h.RunFor(0.5);
    EXPECT_EQ(f.OpenPopups(), (std::vector<std::string>{"DailyMissions", "ClaimReward"}));
    TestSupport::ShootScreen(f.w.h, "claim-reward", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Profiles, MissionsScreens, ::testing::Values("phone", "tablet"));

}  // namespace
