// The home scene's switches and buttons, and its settings popup: what it starts from, what Save
// and Close store, the fall speed, the promo codes, the reset of progress and the pages and boxes
// it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/GameSettings.h"
#include "game/core/SpriteSwapper.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/SettingsPopup.h"
#include "game/services/AppRemoteConfig.h"
#include "platform/data/Settings.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Input.h"
#include "platform/sdk/Fakes.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using namespace MenusTest;
using Ostrevan::Game::Popups::AlertPopup;
using Ostrevan::Game::Popups::SettingsPopup;

// Drives the home scene and its settings popup as a player would: it taps a path, lets game time
// run, then compares the stored preferences with what the screen shows. Two fixtures share the
// menu fixture's running game, one for the home scene's own buttons and one that opens the
// settings popup and works its rows. Preferences and remote codes have to be in place before the
// popup opens, since it takes its starting values then, and the switches and avatar reach the
// store only through Save. Promo codes are checked through the wallet's balance, the record of
// used codes and the answer box.
class HomeTest : public MenuFixture {
protected:
    bool SwitchShowsOn(const std::string& button) {
        Engine::Object* o = h.Find("Canvas/SafeArea/TopRow/" + button);
        auto* swapper = o->children()[1]->GetComponent<Ostrevan::Core::SpriteSwapper>();
        return swapper->image->sprite() == swapper->enabledSprite;
    }
};

TEST_F(HomeTest, TheSwitchesShowTheStoredSettingsAndFlipThem) {
    EXPECT_TRUE(SwitchShowsOn("SoundButton"));
    EXPECT_TRUE(SwitchShowsOn("MusicButton"));
    // Each flip is checked in three places that could drift apart: the stored value, the button's
    // sprite and, for music, the mute of the playing audio source.
    ASSERT_TRUE(h.TapOn("Canvas/SafeArea/TopRow/MusicButton"));
    h.RunFor(0.3);
    EXPECT_EQ(Prefs::GetInt(Keys::music_enabled), 0);
    EXPECT_FALSE(SwitchShowsOn("MusicButton"));
    EXPECT_TRUE(Ostrevan::Core::BackgroundMusic::instance->audioSource->mute());
    ASSERT_TRUE(h.TapOn("Canvas/SafeArea/TopRow/SoundButton"));
    h.RunFor(0.3);
    EXPECT_EQ(Prefs::GetInt(Keys::sound_enabled), 0);
    EXPECT_FALSE(SwitchShowsOn("SoundButton"));

    // A stored setting shows as it is on the next visit.
    h.world().LoadSceneNow("HomeScene");
    // The new scene gets one step before its switches are read. Both were stored as 0 above, so a
    // home scene that started from defaults would fail here.
    h.Step();
    EXPECT_FALSE(SwitchShowsOn("SoundButton"));
    EXPECT_FALSE(SwitchShowsOn("MusicButton"));
}

TEST_F(HomeTest, EveryButtonOpensItsPopupOrScene) {
    const struct {
        const char* button;
        const char* popup;
    } cases[] = {{"TopRow/SettingsButton", "SettingsPopup"},
                 {"BottomRow/DailyRewardButton", "DailyReward"},
                 {"BottomRow/DailyMissionsButton", "DailyMissions"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(h.TapOn(std::string("Canvas/SafeArea/") + c.button)) << c.button;
        h.RunFor(0.4);
        EXPECT_EQ(TopName(Home()), c.popup) << c.button;
        // Each popup is closed and given time to leave before the next pass, so that the top popup
        // is the one the next button opened.
        Home()->CloseCurrentPopup();
        h.RunFor(0.6);
    }
    // Play comes last because it leaves the home scene, and the other buttons with it.
    ASSERT_TRUE(h.TapOn("Canvas/SafeArea/PlayButton"));
    EXPECT_TRUE(ReachScene(h, "LevelScene"));
}

// ---- the settings popup ----

class SettingsTest : public MenuFixture {
protected:
    // Calls the button's handler directly and waits for the popup to open. The result is null when
    // no popup is on top or the top one is of another kind. Save closes the popup, so a test that
    // goes on afterwards has to call this again for a new pointer.
    SettingsPopup* Open() {
        Home()->OnSettingsButtonPressed();
        h.RunFor(0.4);
        Engine::Object* top = TopPopup(Home());
        return top ? top->GetComponent<SettingsPopup>() : nullptr;
    }
    // The path is relative to the popup's panel. A failed ASSERT in a helper leaves only the
    // helper, so the test itself runs on after a tap that found nothing.
    void Tap(const std::string& path) {
        ASSERT_TRUE(h.TapOn("Canvas/SettingsPopup/Panel/" + path)) << path;
        h.RunFor(0.3);
    }
    bool Chosen(const std::string& avatar) {
        return h.Find("Canvas/SettingsPopup/Panel/Rows/Avatars/" + avatar)->GetComponent<Engine::UI::Toggle>()->isOn();
    }
    // Gives the value of the slider on screen, 0 or 1 for a switch, not the stored setting. The
    // two differ between a tap and Save.
    float Switch(const std::string& row) {
        return h.Find("Canvas/SettingsPopup/Panel/Rows/" + row + "/Switch")->GetComponent<Engine::UI::Slider>()->value();
    }
    // Waits 0.9 s in all, 0.3 in Tap and 0.6 here, so that the settings popup is gone and any
    // answer box is open when the test looks.
    void Save() {
        Tap("Rows/SaveButton");
        h.RunFor(0.6);
    }
    // Types into the promo code's field as the player does.
    void Type(const std::string& text) {
        // The tap gives the field the focus; the injected text goes to whatever holds it, and the
        // step lets the field take it in.
        Tap("Rows/PromoCode");
        Engine::Input::InjectText(text);
        h.Step();
    }
    // Title and body of the alert on top, or an empty list when the top popup is not an alert.
    // Comparing the whole list then fails cleanly, but a caller that indexes it must check the
    // size first.
    std::vector<std::string> Alert() {
        Engine::Object* top = TopPopup(Home());
        auto* alert = top ? top->GetComponent<AlertPopup>() : nullptr;
        if (!alert) return {};
        return {alert->titleText->text(), alert->bodyText->text()};
    }
    // The remote promo codes, as the remote configuration would hold them.
    void RemoteCodes(std::vector<promocode> codes) {
        // The component is created only when there is none yet, and it must have set Instance by
        // the time AddComponent returns, as the next line uses it. A later call reuses it and
        // replaces the whole list.
        if (!AppRemoteConfig::Instance) Engine::Object::Create("AppRemoteConfig")->AddComponent<AppRemoteConfig>();
        AppRemoteConfig::Instance->List_PromoCode.promocode = std::move(codes);
    }
};

TEST_F(SettingsTest, ItStartsFromTheStoredSettings) {
    // The values are mixed on purpose: sound 0 beside music 1 shows that each switch reads its own
    // key. Avatar 1 is the boy.
    Prefs::SetInt(Keys::avatar_selected, 1);
    Prefs::SetInt(Keys::sound_enabled, 0);
    Prefs::SetInt(Keys::music_enabled, 1);
    Prefs::SetInt(Keys::notifications_enabled, 0);
    SettingsPopup* settings = Open();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Chosen("Girl"));
    EXPECT_TRUE(Chosen("Boy"));
    EXPECT_EQ(Switch("Sound"), 0);
    EXPECT_EQ(Switch("Music"), 1);
    EXPECT_EQ(Switch("Notifications"), 0);
    EXPECT_EQ(settings->currentAvatar, 1);
    EXPECT_EQ(settings->currentSound, 0);
    EXPECT_EQ(settings->currentMusic, 1);
    EXPECT_EQ(settings->currentNotifications, 0);
    EXPECT_FALSE(h.Find("Canvas/SettingsPopup/Panel/Rows/FallSpeed")->activeSelf()) << "no fall-speed perk";
}

TEST_F(SettingsTest, SaveWithNothingChangedKeepsEverySettingAsStored) {
    // The notification switch off and the avatar a boy, as the player set them some time ago.
    const struct {
        const char* key;
        int value;
    } stored[] = {{Keys::avatar_selected, 1}, {Keys::sound_enabled, 0}, {Keys::music_enabled, 1},
                  {Keys::notifications_enabled, 0}};
    // The same table writes the settings and checks them after Save, so a row added to it is
    // covered at both ends.
    for (const auto& s : stored) Prefs::SetInt(s.key, s.value);
    Open();
    Save();
    for (const auto& s : stored) EXPECT_EQ(Prefs::GetInt(s.key), s.value) << s.key;
    // Without the perk, Save must not even create the fall speed's key; a stored default would
    // look like a player's choice later.
    EXPECT_FALSE(Prefs::HasKey(Keys::IAP_Fallspeed_Settings));
    EXPECT_TRUE(Home()->currentPopups.empty());
}

TEST_F(SettingsTest, SaveStoresWhatThePlayerChangedAndTheHomeSwitchesFollow) {
    // Nothing is stored first, so the popup starts from avatar 0 and all switches at 1. Music is
    // left alone to show that Save does not disturb it.
    Open();
    Tap("Rows/Avatars/Boy");
    Tap("Rows/Sound/Switch");
    Tap("Rows/Notifications/Switch");
    EXPECT_EQ(Switch("Sound"), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::sound_enabled), 1) << "nothing is stored before Save";
    Save();
    EXPECT_EQ(Prefs::GetInt(Keys::avatar_selected), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::sound_enabled), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::music_enabled), 1);
    EXPECT_EQ(Prefs::GetInt(Keys::notifications_enabled), 0);
    // Compares with the disabled sprite itself, which is stricter than finding that the enabled
    // one is not shown.
    auto* swapper = h.Find("Canvas/SafeArea/TopRow/SoundButton")->children()[1]->GetComponent<Ostrevan::Core::SpriteSwapper>();
    EXPECT_EQ(swapper->image->sprite(), swapper->disabledSprite);
}

TEST_F(SettingsTest, CloseStoresNothing) {
    // The avatar and the music are changed on screen first; without that, unchanged values after
    // Close would prove nothing.
    Open();
    Tap("Rows/Avatars/Boy");
    Tap("Rows/Music/Switch");
    Tap("CloseButton");
    h.RunFor(0.6);
    EXPECT_TRUE(Home()->currentPopups.empty());
    EXPECT_EQ(Prefs::GetInt(Keys::avatar_selected), 0);
    EXPECT_EQ(Prefs::GetInt(Keys::music_enabled), 1);
}

TEST_F(SettingsTest, TheFallSpeedStepsWithinItsBoundsForOwnersOfThePerk) {
    Prefs::SetInt(Keys::IAP_Fallspeed, 1);
    // One step is 0.01. From 0.385 the first step gives 0.395; the second would give 0.405, above
    // 0.4, and is refused as a whole, so the text stays at 0.395 and is not clamped to 0.4.
    Prefs::SetFloat(Keys::IAP_Fallspeed_Settings, 0.385f);
    SettingsPopup* settings = Open();
    ASSERT_TRUE(settings->bfallSpeed);
    EXPECT_TRUE(h.Find("Canvas/SettingsPopup/Panel/Rows/FallSpeed")->activeSelf());
    EXPECT_EQ(settings->tFallSpeed->text(), "0.385");
    Tap("Rows/FallSpeed/UpButton");
    EXPECT_EQ(settings->tFallSpeed->text(), "0.395");
    Tap("Rows/FallSpeed/UpButton");
    EXPECT_EQ(settings->tFallSpeed->text(), "0.395") << "a step past 0.4 is refused";
    Save();
    EXPECT_FLOAT_EQ(Prefs::GetFloat(Keys::IAP_Fallspeed_Settings), 0.395f);

    // The lower bound works the same way: 0.025 goes to 0.015, and the next step would give 0.005,
    // below 0.01. The popup is opened again because Save closed the first one and the new value is
    // read on opening.
    Prefs::SetFloat(Keys::IAP_Fallspeed_Settings, 0.025f);
    settings = Open();
    settings->OnFallSpeedDown();
    EXPECT_EQ(settings->tFallSpeed->text(), "0.015");
    settings->OnFallSpeedDown();
    EXPECT_EQ(settings->tFallSpeed->text(), "0.015") << "a step below 0.01 is refused";
}

TEST_F(SettingsTest, WithoutThePerkTheFallSpeedDoesNotMove) {
    SettingsPopup* settings = Open();
    settings->OnFallSpeedUp();
    settings->OnFallSpeedDown();
    // 0.375 is the speed when nothing is stored.
    EXPECT_FLOAT_EQ(settings->fallSpeed, 0.375f);
    Save();
    EXPECT_FALSE(Prefs::HasKey(Keys::IAP_Fallspeed_Settings));
}

TEST(FallSpeedText, RoundsToThreeDecimalsHalfToEven) {
    // 0.0625 and 0.1875 are exact in binary, so they are true ties at the third decimal: 62.5
    // thousandths go to the even 62 and 187.5 to the even 188. Trailing zeros are dropped, so 0.38
    // is not written as 0.380.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.375f, "0.375"}, {0.38f, "0.38"}, {0.4f, "0.4"}, {0.0625f, "0.062"}, {0.1875f, "0.188"}, {0, "0"}};
    for (const auto& c : cases) EXPECT_EQ(SettingsPopup::FallSpeedText(c.seconds), c.text) << c.seconds;
}

TEST_F(SettingsTest, ThePromoCodeFieldKeepsOnlyLettersAndDigits) {
    SettingsPopup* settings = Open();
    // The dash, the space, the underscore and the exclamation mark are dropped one by one; the
    // letters around them stay, in the case they were typed.
    Type("Ab-c d_9!");
    EXPECT_EQ(settings->promocodeEnter->text(), "Abcd9");
}

// ---- promo codes ----

struct PromoCase {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores only.
    const char* name;
    const char* typed;
    const char* alert;  // the answer's text, "" for no answer
    // 0 stands both for a refused code and for an accepted one whose reward is zero; the alert and
    // the used record tell them apart.
    int coins;          // paid
    // The record is a run of lower-case codes, each closed by a star. It starts as "used*", so an
    // accepted "welcome" leaves "used*welcome*".
    const char* used;   // "PromoCode_Used" afterwards
};

class PromoCodes : public SettingsTest, public ::testing::WithParamInterface<PromoCase> {};

TEST_P(PromoCodes, AreRedeemedOncePerCodeThroughTheWallet) {
    const PromoCase& c = GetParam();
    // Each entry serves a branch: "Used" is a real code, so its refusal comes from the record and
    // not from a failed search, and "Gems" exists but does not pay Money, which gets the same
    // answer as an unknown code.
    RemoteCodes({{"Welcome", 500, "Money"}, {"Zero", 0, "Money"}, {"Gems", 50, "Gems"}, {"Used", 70, "Money"}});
    Prefs::SetString(Keys::PromoCode_Used, "used*");
    const int before = Manager().coinsSystem->GetCoins();
    // No balance here is negative, so -1 after the run means that the event never fired.
    int heard = -1;
    Manager().coinsSystem->onCoinsUpdated.Subscribe(Home(), [&heard](int coins) { heard = coins; });
    Open();
    Type(c.typed);
    Save();
    EXPECT_EQ(Manager().coinsSystem->GetCoins(), before + c.coins);
    // A zero reward is accepted and recorded, yet raises no event, so the expectation depends on
    // the coins and not on whether the code was taken.
    EXPECT_EQ(heard, c.coins > 0 ? before + c.coins : -1) << "the balances on screen hear of a payment";
    EXPECT_EQ(Prefs::GetString(Keys::PromoCode_Used), c.used);
    // An empty answer means that no box may open at all, which is checked by an empty popup list
    // rather than by a text.
    if (*c.alert) {
        EXPECT_EQ(Alert(), (std::vector<std::string>{"Info", c.alert}));
        EXPECT_EQ(Home()->currentPopups.size(), 1u) << "the settings closed before the answer opened";
    } else {
        EXPECT_TRUE(Home()->currentPopups.empty());
    }
}

// Matching ignores case, while the answer repeats the code as typed: "WELCOME" finds "Welcome", is
// quoted back in capitals and is recorded as "welcome". The zero reward still uses the code up.
INSTANTIATE_TEST_SUITE_P(
    Settings, PromoCodes,
    ::testing::Values(
        PromoCase{"Valid", "welcome", "Code \"welcome\" - activated!\n+500 Coins", 500, "used*welcome*"},
        PromoCase{"ValidInAnotherCase", "WELCOME", "Code \"WELCOME\" - activated!\n+500 Coins", 500, "used*welcome*"},
        PromoCase{"Repeated", "USED", "Code \"USED\" - was activated!", 0, "used*"},
        PromoCase{"Unknown", "nothing", "Code \"nothing\" - not found!", 0, "used*"},
        PromoCase{"NotMoney", "gems", "Code \"gems\" - not found!", 0, "used*"},
        PromoCase{"RewardZero", "zero", "Code \"zero\" - activated!\n+0 Coins", 0, "used*zero*"},
        PromoCase{"Empty", "", "", 0, "used*"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, ACodeRedeemedTwiceInARowPaysOnce) {
    RemoteCodes({{"Berry", 250, "Money"}});
    const int before = Manager().coinsSystem->GetCoins();
    SettingsPopup* settings = Open();
    // RedeemCode is called twice on one open popup, without Save between, so the second refusal
    // depends on the first call having recorded the code at once. The change of case shows that
    // the record is compared without regard to it.
    EXPECT_EQ(settings->RedeemCode("berry"), "Code \"berry\" - activated!\n+250 Coins");
    EXPECT_EQ(settings->RedeemCode("Berry"), "Code \"Berry\" - was activated!");
    EXPECT_EQ(Manager().coinsSystem->GetCoins(), before + 250);
}

TEST_F(SettingsTest, WithNoRemoteCodesACodeGetsNoAnswer) {
    Open();
    Type("welcome");
    Save();
    EXPECT_TRUE(Home()->currentPopups.empty()) << "no remote configuration yet";
    // This must follow the first Save: the call creates the configuration, and the first half
    // needs it to be absent.
    RemoteCodes({});
    Open();
    Type("welcome");
    Save();
    EXPECT_TRUE(Home()->currentPopups.empty()) << "an empty list";
}

TEST_F(SettingsTest, APaymentSaturatesAtTheLargestBalance) {
    // 2000000000 + 2000000000 is 4000000000, beyond a 32-bit int. The balance has to stop at
    // 2147483647 instead of wrapping to a negative number.
    RemoteCodes({{"Big", 2000000000, "Money"}});
    Prefs::SetInt(Keys::Data_Currency_Coins, 2000000000);
    Open()->RedeemCode("big");
    EXPECT_EQ(Manager().coinsSystem->GetCoins(), 2147483647);
}

// ---- reset, pages, boxes ----

TEST_F(SettingsTest, ResetProgressForgetsTheFirstThirtyLevelsOnly) {
    Prefs::SetInt(Keys::next_level, 42);
    Prefs::SetInt(Keys::CurrentStory, 2);
    // Stars are stored for every level below 42, so there are keys on both sides of the limit of
    // thirty.
    for (int level = 1; level <= 41; ++level) Prefs::SetInt(Keys::level_stars_(level), 2);
    Prefs::SetInt(Keys::Data_Currency_Coins, 1234);
    Prefs::SetInt(Keys::Data_Currency_Skipit, 3);
    Prefs::SetInt(Keys::Data_Lives, 4);
    Manager().lastSelectedLevel = 41;
    Open();
    Tap("Rows/More/ResetProgressButton");
    EXPECT_EQ(Manager().lastSelectedLevel, 0);
    // GetInt also gives 0 for an absent key, so this accepts either; the stars are checked with
    // HasKey because they have to be gone.
    EXPECT_EQ(Prefs::GetInt(Keys::next_level), 0);
    for (int level = 1; level <= 30; ++level) EXPECT_FALSE(Prefs::HasKey(Keys::level_stars_(level))) << level;
    // Levels 31 and 41 are the first and the last stored beyond the limit.
    EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(31)), 2);
    EXPECT_EQ(Prefs::GetInt(Keys::level_stars_(41)), 2);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Coins), 1234);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Currency_Skipit), 3);
    EXPECT_EQ(Prefs::GetInt(Keys::Data_Lives), 4);
    EXPECT_EQ(TopName(Home()), "SettingsPopup") << "the popup stays open";
    EXPECT_FALSE(Prefs::HasKey(Keys::CurrentStory)) << "the map goes back to the first world";

    // The map reads "next_level" 0 as level 1.
    LevelScene* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(ButtonAt(1)->numLevel, 1);
    EXPECT_EQ(ButtonAt(1)->buttonImage->sprite(), ButtonAt(1)->currentButtonSprite);
    // Level 31 keeps its two stars in the store but is locked, because the lock follows the
    // current level and not the stars.
    EXPECT_TRUE(ButtonAt(31)->IsLocked());
}

TEST_F(SettingsTest, ThePrivacyAndTermsPagesOpenInTheBrowser) {
    Open();
    Tap("Rows/Links/PrivacyButton");
    Tap("Rows/Links/TermsButton");
    // The whole list is compared, so the order counts and a page opened twice would fail.
    EXPECT_EQ(Engine::Sdk::Fakes::Device().openedUrls,
              (std::vector<std::string>{Engine::Settings::Text(Game::SettingKeys::PrivacyPolicyPage),
                                        Engine::Settings::Text(Game::SettingKeys::TermsPage)}));
    EXPECT_EQ(TopName(Home()), "SettingsPopup");
}

TEST_F(SettingsTest, HelpAndAboutOpenTheirBoxesOverTheSettings) {
    Open();
    Tap("Rows/More/HelpButton");
    EXPECT_EQ(Alert(), (std::vector<std::string>{"Help", "Do you need help?"}));
    // Only the help box on top is closed. The settings beneath must be on top again for the next
    // tap to reach them.
    Home()->CloseCurrentPopup();
    h.RunFor(0.6);
    Tap("Rows/More/InfoButton");
    const std::vector<std::string> about = Alert();
    // Stops the test here if no box opened, as the lines below index the list.
    ASSERT_EQ(about.size(), 2u);
    EXPECT_EQ(about[0], "About");
    EXPECT_NE(about[1].find("<size=65>"), std::string::npos);
    EXPECT_NE(about[1].find("<size=50>"), std::string::npos);
    EXPECT_NE(about[1].find("2026"), std::string::npos) << "the year of the clock";
    EXPECT_FLOAT_EQ(TopPopup(Home())->GetComponent<AlertPopup>()->bodyText->lineSpacing(), 0.55f);
    EXPECT_EQ(Home()->currentPopups.size(), 2u) << "the settings stay under the box";
}

}  // namespace
