// The continue offer, the level's settings and the level start drawn offscreen on both device profiles: every
// picture and label draws without an error. With BRAMBIX_SCREENS_DIR set the frames are written
// there as PNG files (docs/screens/ holds the ones of the repository).
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/puzzle/InGameSettingsPopup.h"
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

INSTANTIATE_TEST_SUITE_P(Profiles, PopupScreensTest, ::testing::Values("phone", "tablet"));

}  // namespace
