// The continue offer, the level's settings, the level start and the level's end (the win popup
// mid-spin, the reward it offers, the lose popup) drawn offscreen on both device profiles: every
// picture and label draws without an error. With BRAMBIX_SCREENS_DIR set the frames are written
// there as PNG files (docs/screens/ holds the ones of the repository).
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/content/GameSceneContent.h"
#include "game/features/RewardPopup.h"
#include "game/puzzle/GoalUi.h"
#include "game/puzzle/InGameSettingsPopup.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/WinPopup.h"
#include "game/puzzle/NoMovesOrTimePopup.h"
#include "game/puzzle/StartGamePopup.h"
#include "platform/render/Screen.h"
#include "support/Screens.h"

namespace {

using namespace LevelPopupsTest;

class PopupScreensTest : public LevelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    PopupScreensTest() : saved_(Engine::Screen::profile()) {
        Engine::DeviceProfile profile;
        EXPECT_TRUE(Engine::DeviceProfile::ByName(GetParam(), profile));
        Engine::Screen::SetProfile(profile);
    }
    ~PopupScreensTest() override { Engine::Screen::SetProfile(saved_); }

    // Draws the screen as it stands and writes it when asked to.
    void Shoot(const std::string& name) { TestSupport::ShootScreen(h, name, GetParam()); }

    // The level's goal markers as its display would hand them to a level-end popup: the first
    // met, the other not.
    Engine::Object* GoalMarkers() {
        level->goalTemplate = Game::Content::GameSceneTemplate(Game::Content::kGoalElementTemplate);
        Engine::Object* group = Engine::UI::CreateObject("Goals", level->canvas->gameObject());
        group->SetActive(false);
        bool met = true;
        for (const auto& goal : level->level.goals) {
            Engine::Object* marker = Engine::Instantiate(level->goalTemplate, group);
            auto* element = marker->GetComponent<Ostrevan::Game::UI::GoalUiElement>();
            element->Fill(goal);
            element->isCompleted = met;
            met = false;
        }
        return group;
    }

private:
    Engine::DeviceProfile saved_;
};

TEST_P(PopupScreensTest, TheContinueOfferDraws) {
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Currency_Coins, 1250);
    ASSERT_NE(Open(PopupTable::NoMovesOrTimePopup, [this](auto* p) { p->SetGameScene(level); }), nullptr);
    h.RunFor(0.6);
    Shoot("continue");
}

TEST_P(PopupScreensTest, TheSettingsDraw) {
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::IAP_ResetPool, 1);
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::music_enabled, 0);
    ASSERT_NE(Open(PopupTable::InGameSettingsPopup), nullptr);
    h.RunFor(0.6);
    Shoot("ingame-settings");
}

TEST_P(PopupScreensTest, TheLevelStartDraws) {
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::level_stars_(kMovesLevel), 2);
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Boosters(0), 3);
    ASSERT_NE(Open(PopupTable::StartGamePopup, [](auto* p) { p->LoadLevelData(kMovesLevel); }), nullptr);
    h.RunFor(0.6);
    Shoot("ingame-start");
}

TEST_P(PopupScreensTest, TheWinPopupMidSpinAndTheRewardItOffersDraw) {
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Currency_Coins, 1250);
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Currency_Skipit, 3);
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::next_level, kMovesLevel + 1);
    level->gameState.score = 250;
    Engine::Object* goals = GoalMarkers();
    level->OpenWinPopup();
    ASSERT_FALSE(level->currentPopups.empty());
    auto* win = level->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::WinPopup>();
    ASSERT_NE(win, nullptr);
    for (Engine::Object* marker : goals->children())
        marker->GetComponent<Ostrevan::Game::UI::GoalUiElement>()->isCompleted = true;  // a win meets them all
    win->SetGoals(goals);
    h.RunFor(1.2 + 2.4);
    EXPECT_TRUE(win->PickerWheelGame->IsSpinning());
    // The level's end and the wheel log their lines at error level; what counts here is the drawing.
    Engine::Log::ClearCaptured();
    Shoot("win");
    h.RunFor(3.4);
    ASSERT_EQ(level->currentPopups.back()->name(), "RewardPopup_MREC");
    Shoot("reward");
}

TEST_P(PopupScreensTest, TheLosePopupDraws) {
    Engine::Prefs::SetInt(Ostrevan::Game::Common::Keys::Data_Currency_LevelSkipIt, 2);
    level->gameState.score = 1840;
    Engine::Object* goals = GoalMarkers();
    level->OpenLosePopup();
    level->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::LosePopup>()->SetGoals(goals);
    h.RunFor(2.4);
    ASSERT_EQ(level->currentPopups.back()->name(), "LosePopup");
    Engine::Log::ClearCaptured();
    Shoot("lose");
}

INSTANTIATE_TEST_SUITE_P(Profiles, PopupScreensTest, ::testing::Values("phone", "tablet"));

}  // namespace
