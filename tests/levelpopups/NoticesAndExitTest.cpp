// The level's short notices (the board regeneration, the booster award) closing themselves on
// real time, also while the game is paused; the regeneration's dotted text; the question on
// leaving the level; and the ways out of the win and lose popups, which end a level.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/core/LivesSystem.h"
#include "game/puzzle/BoosterAwardPopup.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/LosePopup.h"
#include "game/puzzle/RegenLevelPopup.h"
#include "game/puzzle/WinPopup.h"
#include "platform/engine/Time.h"

namespace {

using namespace LevelPopupsTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Core::Popup;

// Opens notices, the exit question and the level-end popups over the fixture's level, lets time
// run or taps a button, and then checks the popup stack, the lives and the active scene. The time
// scale is global and is changed by the notices test, so it is put back after each test. Where a
// button leads to the map, the fixture's scene is loaded again before the next ending is tried.
class NoticesAndExitTest : public LevelFixture {
protected:
    // A failed ASSERT returns from the test at once and skips the reset inside its loop, so the
    // scale is restored here too, before the fixture takes its level down.
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        LevelFixture::TearDown();
    }
};

TEST_F(NoticesAndExitTest, NoticesCloseThemselvesOnRealTimeEvenWhileThePauseHoldsGameTime) {
    struct Case {
        const char* name;
        Ostrevan::Core::PopupName<Popup> popup;
        double closesAfter;
        float timeScale;
    };
    const Case cases[] = {
        {"regeneration", PopupTable::RegenLevelPopup, 3.0, 1},
        {"regeneration, paused", PopupTable::RegenLevelPopup, 3.0, 0},
        {"booster award", PopupTable::BoosterAwardPopup, 1.5, 1},
        {"booster award, paused", PopupTable::BoosterAwardPopup, 1.5, 0},
    };
    for (const Case& c : cases) {
        // Set before opening, so in the paused cases the notice lives its whole life at scale 0
        // and would never close if it counted game time.
        Engine::Time::SetTimeScale(c.timeScale);
        int opened = 0;
        // Subscribed in the setup callback, before the notice starts; a subscription made after
        // Open returned might come too late for the event.
        Popup* notice = Open(c.popup, [&opened](Popup* p) { p->onOpen.Subscribe(p, [&opened] { ++opened; }); });
        ASSERT_NE(notice, nullptr) << c.name;
        // Turns false once the popup is destroyed, which the raw pointer cannot tell.
        Engine::Ref<Popup> alive = notice;
        // Together with the 0.15 below this brackets the moment of closing: 2.9 and 3.05 seconds
        // for the regeneration, 1.4 and 1.55 for the award.
        h.RunFor(c.closesAfter - 0.1);
        EXPECT_EQ(opened, 1) << c.name << ": raised when it started";
        EXPECT_EQ(level->currentPopups.size(), 1u) << c.name << ": still open just before its time";
        h.RunFor(0.15);
        EXPECT_TRUE(level->currentPopups.empty()) << c.name << ": closed on time";
        // The notice leaves the stack as soon as it begins to close, but the object lives on until
        // the animation is over, hence two separate checks.
        h.RunFor(0.6);
        EXPECT_FALSE(alive) << c.name << ": gone after its closing animation";
        Engine::Time::SetTimeScale(1);
        h.RunFor(0.3);  // the backdrop's fade runs on game time
        EXPECT_TRUE(level->currentPanels.empty()) << c.name;
    }
}

TEST_F(NoticesAndExitTest, TheRegenerationNoticeCyclesItsDots) {
    auto* notice = Open(PopupTable::RegenLevelPopup);
    ASSERT_NE(notice, nullptr);
    h.Step();
    // With the 0.4 in the loop the readings fall at about 0.2, 0.6, 1.0 and 1.4 seconds, far from
    // the changes of text and well before the notice closes at 3. The fourth reading shows the
    // wrap from three dots to one.
    h.RunFor(0.2);  // half-way through each step
    const char* expected[] = {"Regenerating level.", "Regenerating level..", "Regenerating level...",
                              "Regenerating level."};
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(notice->text->text(), expected[step]) << "step " << step;
        h.RunFor(0.4);
    }
}

TEST_F(NoticesAndExitTest, TheExitQuestion) {
    struct Case {
        const char* name;
        const char* button;
        int livesAfter;
        const char* scene;
    };
    const Case cases[] = {
        {"resume", "ResumeButton", 5, "LevelFixture"},
        {"close", "CloseButton", 5, "LevelFixture"},
        {"exit", "ExitButton", 4, "LevelScene"},  // last: it leaves the level
    };
    for (const Case& c : cases) {
        // Also proves that the case before cost no life: resume and close keep all 5, and only
        // exit takes one, leaving 4.
        ASSERT_EQ(Prefs::GetInt(Keys::Data_Lives), 5) << c.name;
        ASSERT_NE(Open(PopupTable::ExitGamePopup), nullptr) << c.name;
        h.RunFor(0.4);
        TapOn(std::string("Canvas/ExitGamePopup/Panel/") + c.button);
        h.RunFor(1.0);
        EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), c.livesAfter) << c.name;
        EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), c.scene) << c.name;
        // After the exit another scene is active, so the level's stack is checked only where the
        // level is still running.
        if (Engine::SceneManager::GetActiveSceneName() == "LevelFixture") {
            EXPECT_TRUE(level->currentPopups.empty()) << c.name;
        }
    }
}

TEST_F(NoticesAndExitTest, TheLevelEndPopupsReplayTheLevelOrGoToTheMap) {
    // The win popup's buttons show once its wheel has stopped and its reward is answered.
    auto openEnding = [this](const std::string& name) {
        if (name == "LosePopup") {
            level->OpenLosePopup();
            h.RunFor(0.4);
            return;
        }
        level->OpenWinPopup();
        auto* win = level->currentPopups.back()->GetComponent<Ostrevan::Game::Popups::WinPopup>();
        // Shortens the spin so that the 2.6 seconds below cover the whole way from opening to the
        // reward popup.
        win->PickerWheelGame->spinDuration = 1;
        h.RunFor(2.6);
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself goes on.
        ASSERT_EQ(level->currentPopups.back()->name(), "RewardPopup_MREC");
        TapOn("Canvas/RewardPopup_MREC/Panel/SimpleButtons/NoThanksButton");
        // Time for the reward popup to close and then for the win popup's buttons to show.
        h.RunFor(0.7 + 0.4);
    };
    // The button paths are relative to the popup, because the two popups nest their buttons
    // differently.
    struct Ending {
        const char* name;
        const char* replay;
        const char* map;
    } endings[] = {
        {"WinPopup", "Panel/PanelButtons/ReplayButton", "Panel/PanelButtons/MapButton"},
        {"LosePopup", "Panel/ReplayButton", "Panel/MapButton"},
    };
    // Both endings are replayed first, since that stays in the level; the map buttons come in a
    // second loop, which has to reload the scene each time.
    for (const Ending& ending : endings) {
        const std::string name(ending.name);
        openEnding(name);
        level->openings.clear();
        TapOn("Canvas/" + name + "/" + ending.replay);
        h.RunFor(0.2);
        for (const std::string& open : OpenPopupNames()) EXPECT_NE(open, name) << "replay closes the popup";
        // What the level opens as it starts again (its goals) opens over a stack without it.
        for (const auto& opening : level->openings)
            for (const std::string& open : opening.openBefore) EXPECT_NE(open, name) << opening.name;
        ExpectStacksTrue(name);
        ExpectLevelSeesItsPopups(name);
        // Lets the restarted level finish opening its own popups, so that the loop below can empty
        // the stack for the next ending.
        h.RunFor(3.0);
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            h.RunFor(0.7);
        }
    }
    for (const Ending& ending : endings) {
        const std::string name(ending.name);
        openEnding(name);
        TapOn("Canvas/" + name + "/" + ending.map);
        h.RunFor(1.0);
        EXPECT_EQ(Engine::SceneManager::GetActiveSceneName(), "LevelScene") << name;
        Engine::SceneManager::LoadScene("LevelFixture");
        h.RunFor(1.0);
        if (!level->currentPopups.empty()) level->CloseCurrentPopup();
        h.RunFor(3.0);
    }
}

}  // namespace
