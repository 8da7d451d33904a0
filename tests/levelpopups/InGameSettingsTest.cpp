// The settings over a level: the settings button drawn above them while they are open and back
// behind them however they close, the sound and music switches, replay (the level ends and the
// settings leave the stacks before the level is lost), leaving the level, and the board reset
// with its two uses per level.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "game/core/SpriteSwapper.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/InGameSettingsPopup.h"
#include "game/puzzle/RegenLevelPopup.h"
#include "platform/engine/Animator.h"
#include "platform/render/Sprites.h"

namespace {

using namespace LevelPopupsTest;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Game::Popups::AlertPopup;
using Ostrevan::Game::Popups::InGameSettingsPopup;

// The tests open the settings through the level, tap a button under the popup object and then look
// at two things that must stay in step: the popup stacks and the parent of the shared settings
// button. That button moves to the popups' canvas while the settings are open and returns to the
// background canvas as they close. Preferences are written before opening, since the popup shows
// its switches and the reset button from them.
class InGameSettingsTest : public LevelFixture {
protected:
    InGameSettingsPopup* OpenSettings() {
        InGameSettingsPopup* settings = Open(PopupTable::InGameSettingsPopup);
        Settle(0.4);
        return settings;
    }
    bool SettingsOpen() const {
        for (const auto& p : level->currentPopups)
            if (p && p->GetComponent<InGameSettingsPopup>()) return true;
        return false;
    }
    // Behind means back under the background canvas, which sorts below the popups' canvas. It must
    // also be the last child there, or the backdrop picture would be drawn over it.
    void ExpectSettingsButtonBehind(const std::string& context) const {
        // Leaves the helper before the lines below would dereference a missing parent.
        ASSERT_NE(settingsButton->parent(), nullptr) << context;
        EXPECT_EQ(settingsButton->parent()->name(), "BackgroundCanvas") << context;
        EXPECT_EQ(settingsButton->GetSiblingIndex(), settingsButton->parent()->childCount() - 1) << context;
    }
    static Engine::SpritePtr IconOf(const Engine::Ref<Ostrevan::Core::AnimatedButton>& button) {
        // The icon is taken as the button's second child, so reordering the button's children
        // breaks this lookup.
        return button->gameObject()->GetChild(1)->GetComponent<Engine::UI::Image>()->sprite();
    }
};

TEST_F(InGameSettingsTest, TheSettingsButtonIsAboveThePopupWhileOpenAndBackBehindHoweverItCloses) {
    struct Case {
        const char* name;
        const char* button;  // under the popup object
    };
    const Case cases[] = {
        {"close button", "CloseButton"},
        {"replay", "ReplayButton"},
        {"exit", "ExitButton"},
        {"board reset", "ResetPoolButton"},
    };
    // The reset button is active only for a player who has bought it, and the last row has to tap
    // it.
    Prefs::SetInt(Keys::IAP_ResetPool, 1);
    // Measured once, before the first opening. Later rows compare with the same rectangle, so a
    // small shift added by each round trip between the canvases would show up too.
    Engine::Rect before = Engine::UI::RectTransform::Of(settingsButton)->WorldRect();
    for (const Case& c : cases) {
        InGameSettingsPopup* settings = OpenSettings();
        ASSERT_NE(settings, nullptr) << c.name;
        ASSERT_EQ(settingsButton->parent()->name(), "Canvas") << c.name;
        // Later siblings are drawn over earlier ones, so the last place in the canvas puts the
        // button on top of the popup.
        EXPECT_EQ(settingsButton->GetSiblingIndex(), settingsButton->parent()->childCount() - 1)
            << c.name << ": drawn after the popup";
        const Engine::Rect moved = Engine::UI::RectTransform::Of(settingsButton)->WorldRect();
        EXPECT_NEAR(moved.x, before.x, 0.5f) << c.name << ": it stays where it was on screen";
        EXPECT_NEAR(moved.y, before.y, 0.5f) << c.name;

        TapOn(std::string("Canvas/InGameSettingsPopup/") + c.button);
        h.RunFor(0.2);
        EXPECT_FALSE(SettingsOpen()) << c.name;
        ExpectSettingsButtonBehind(c.name);
        // Whatever the way out opened goes too, before the next case.
        h.RunFor(3.5);
        while (!level->currentPopups.empty()) {
            level->CloseCurrentPopup();
            Settle();
        }
        // Gives back the use spent by the board reset, which is limited to two.
        Prefs::SetInt(Keys::IAP_ResetPool_Count, 0);
    }
}

TEST_F(InGameSettingsTest, ReplayOnATimeLevelEndsTheLevelAndClosesTheSettingsBeforeTheLevelIsLost) {
    UseLevel(kTimeLevel);
    // Set by hand, because the fixture closes the goals popup before play can begin.
    level->gameStarted = true;
    InGameSettingsPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    // Starts false and is filled in at the moment of closing, so the test fails both when the
    // settings close before the level has ended and when onClose is never raised.
    bool endedWhenClosing = false;
    settings->onClose.Subscribe(settings, [this, &endedWhenClosing] { endedWhenClosing = level->gameFinished; });

    TapOn("Canvas/InGameSettingsPopup/ReplayButton");
    h.RunFor(0.2);
    EXPECT_TRUE(level->gameFinished) << "the level ended";
    EXPECT_TRUE(endedWhenClosing) << "it ended before the settings closed";
    EXPECT_FALSE(SettingsOpen());
    // Still in its closing animation, though already off the stack.
    EXPECT_EQ(settings->GetComponent<Engine::Animator>()->GetCurrentStateName(), "Close");
    ExpectSettingsButtonBehind("after replay");
    ExpectStacksTrue("after replay");
    ExpectLevelSeesItsPopups("after replay");
    // The lose popup opens over a stack that no longer holds the settings.
    for (const auto& opening : level->openings)
        for (const std::string& open : opening.openBefore) EXPECT_NE(open, "InGameSettingsPopup") << opening.name;
    // Nothing that opened is taken off the stacks when the settings have gone.
    h.RunFor(1.0);
    ExpectStacksTrue("a second later");
    ExpectLevelSeesItsPopups("a second later");
}

TEST_F(InGameSettingsTest, TheSwitchesShowAndFlipSoundAndMusic) {
    struct Case {
        const char* name;
        int sound, music;
    };
    // Sound and music differ in two of the rows, so a switch wired to the other one's preference
    // or icon would be caught.
    const Case cases[] = {{"both on", 1, 1}, {"sound off", 0, 1}, {"music off", 1, 0}};
    const Engine::SpritePtr soundOn = Engine::Sprites::Get(Game::Art::kSoundOn);
    const Engine::SpritePtr soundOff = Engine::Sprites::Get(Game::Art::kSoundOff);
    const Engine::SpritePtr musicOn = Engine::Sprites::Get(Game::Art::kMusicOn);
    const Engine::SpritePtr musicOff = Engine::Sprites::Get(Game::Art::kMusicOff);
    for (const Case& c : cases) {
        Prefs::SetInt(Keys::sound_enabled, c.sound);
        Prefs::SetInt(Keys::music_enabled, c.music);
        InGameSettingsPopup* settings = OpenSettings();
        ASSERT_NE(settings, nullptr) << c.name;
        EXPECT_EQ(IconOf(settings->soundButton), c.sound ? soundOn : soundOff) << c.name;
        EXPECT_EQ(IconOf(settings->musicButton), c.music ? musicOn : musicOff) << c.name;

        TapOn("Canvas/InGameSettingsPopup/SoundButton");
        h.RunFor(0.2);
        TapOn("Canvas/InGameSettingsPopup/MusicButton");
        h.RunFor(0.2);
        // Each tap turns 1 into 0 or 0 into 1. In the "sound off" row, for example, sound goes
        // from 0 to 1 and music from 1 to 0.
        EXPECT_EQ(Prefs::GetInt(Keys::sound_enabled), 1 - c.sound) << c.name;
        EXPECT_EQ(Prefs::GetInt(Keys::music_enabled), 1 - c.music) << c.name;
        // The same popup is still open, so the icons have to change on the tap and not just at the
        // next opening.
        EXPECT_EQ(IconOf(settings->soundButton), c.sound ? soundOff : soundOn) << c.name;
        EXPECT_EQ(IconOf(settings->musicButton), c.music ? musicOff : musicOn) << c.name;
        EXPECT_TRUE(SettingsOpen()) << c.name;
        settings->Close();
        Settle();
    }
}

TEST_F(InGameSettingsTest, ExitClosesTheSettingsAndAsksWhetherToLeave) {
    ASSERT_NE(OpenSettings(), nullptr);
    TapOn("Canvas/InGameSettingsPopup/ExitButton");
    h.RunFor(0.2);
    // The settings are gone and the question stands alone: it replaces them instead of lying over
    // them.
    EXPECT_EQ(OpenPopupNames(), (std::vector<std::string>{"ExitGamePopup"}));
    ExpectStacksTrue("the exit question");
    ExpectSettingsButtonBehind("the exit question");
}

TEST_F(InGameSettingsTest, TheBoardResetIsOfferedToBuyersOnly) {
    for (int bought : {0, 1}) {
        Prefs::SetInt(Keys::IAP_ResetPool, bought);
        InGameSettingsPopup* settings = OpenSettings();
        ASSERT_NE(settings, nullptr);
        // The button exists for both kinds of player and is merely inactive for those who have not
        // bought it. Checking the name first makes sure that index 4 still points at it.
        Engine::Object* fifth = settings->gameObject()->GetChild(4);
        EXPECT_EQ(fifth->name(), "ResetPoolButton");
        EXPECT_EQ(fifth->activeSelf(), bought == 1) << "IAP_ResetPool " << bought;
        settings->Close();
        Settle();
    }
}

TEST_F(InGameSettingsTest, TwoBoardResetsPerLevelThenTheThirdWarnsAndChangesNothing) {
    Prefs::SetInt(Keys::IAP_ResetPool, 1);
    Prefs::SetInt(Keys::IAP_ResetPool_Count, 0);
    for (int use = 1; use <= 2; ++use) {
        ASSERT_NE(OpenSettings(), nullptr);
        TapOn("Canvas/InGameSettingsPopup/ResetPoolButton");
        h.RunFor(0.2);
        // The use is counted as soon as the button is tapped, while the notice is still open.
        EXPECT_EQ(Prefs::GetInt(Keys::IAP_ResetPool_Count), use);
        EXPECT_EQ(OpenPopupNames(), (std::vector<std::string>{"RegenLevelPopup"})) << "reset " << use;
        ExpectStacksTrue("reset " + std::to_string(use));
        ExpectSettingsButtonBehind("reset " + std::to_string(use));
        h.RunFor(3.5);  // the notice closes itself
        EXPECT_TRUE(level->currentPopups.empty()) << "reset " << use;
    }

    InGameSettingsPopup* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    // Forgets the two notices opened above, which would otherwise trip the closing check that no
    // further one opens.
    level->openings.clear();
    TapOn("Canvas/InGameSettingsPopup/ResetPoolButton");
    h.RunFor(0.4);
    EXPECT_EQ(Prefs::GetInt(Keys::IAP_ResetPool_Count), 2);
    // Unlike an accepted reset, the refused one leaves the settings open, with the warning on top.
    ASSERT_EQ(OpenPopupNames(), (std::vector<std::string>{"InGameSettingsPopup", "AlertPopup"}));
    auto* alert = level->currentPopups.back()->GetComponent<AlertPopup>();
    EXPECT_EQ(alert->titleText->text(), "Warning");
    EXPECT_EQ(alert->bodyText->text(), "You have already used 2 field reload attempts this round.");
    // Openings are noted under the name passed to OpenPopupByName, so they are compared with the
    // table's path, whereas OpenPopupNames returns object names. This also catches a notice that
    // opened and closed again before the stack was read.
    for (const auto& opening : level->openings) EXPECT_NE(opening.name, PopupTable::RegenLevelPopup.path());
    ExpectStacksTrue("the warning");
}

}  // namespace
