// The daily reward's calendar drawn offscreen on both device profiles, with a tile in every state
// (two days claimed, the missed third, the fourth to claim, later days locked), and its two claim
// panels: every picture and label draws without an error. With BRAMBIX_SCREENS_DIR set the
// frames are written there as PNG files (docs/screens/daily-reward-*.png in the repository).
#include <gtest/gtest.h>

#include "DailyRewardFixture.h"
#include "game/features/RewardPanelHandler.h"
#include "platform/render/Screen.h"
#include "support/ProfileScope.h"
#include "support/Screens.h"

namespace DailyRewardTest {
namespace {

class DailyRewardScreensTest : public DailyRewardFixture, public ::testing::WithParamInterface<const char*> {
protected:
    DailyRewardScreensTest() : profile_(GetParam()) {}

    void Shoot(const std::string& name) { TestSupport::ShootScreen(h, name, GetParam()); }

private:
    TestSupport::ProfileScope profile_;
};

TEST_P(DailyRewardScreensTest, TheCalendarAndItsPanelsDraw) {
    Prefs::SetInt(Keys::next_level, 10);
    StoreClaim(2, 50);
    DailyRewardPopUp* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(States(*popup), (std::vector<State>{State::CLAIMED, State::CLAIMED, State::CAN_BE_CLAIMED,
                                                  State::UNCLAIMED_AVAILABLE, State::UNCLAIMED_UNAVAILABLE,
                                                  State::UNCLAIMED_UNAVAILABLE, State::UNCLAIMED_UNAVAILABLE}));
    Shoot("daily-reward");

    TapDay(4);
    h.RunFor(0.3);
    ASSERT_TRUE(popup->rewardPanel->gameObject()->activeSelf());
    Shoot("daily-reward-claim");
    popup->rewardPanel->ClosePopUp();

    Prefs::SetInt(DailyRewardManager::UNLOCK_ALL_REWARDS, 1);
    DailyRewardManager::PurchaseWeeksReward.Invoke();
    h.RunFor(0.3);
    ASSERT_TRUE(popup->AllDayrewardPanel->gameObject()->activeSelf());
    Shoot("daily-reward-week");
}

INSTANTIATE_TEST_SUITE_P(Profiles, DailyRewardScreensTest, ::testing::Values("phone", "tablet"));

}  // namespace
}  // namespace DailyRewardTest
