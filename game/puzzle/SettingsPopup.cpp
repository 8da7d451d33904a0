/*
 * Lets the player edit the stored settings, redeem promo codes, reset the progress and open the
 * help, about and legal pages. Start copies the stored values into the current fields and the
 * controls; the slider and fall speed handlers change only those fields, and OnSaveButtonPressed
 * writes them back. Closing without saving therefore drops the edits. Promo codes and the progress
 * reset act at once and do not wait for Save. Messages appear in an alert popup opened by the
 * parent scene where there is one.
 */
#include "game/puzzle/SettingsPopup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "game/core/CoinsSystem.h"
#include "game/core/CountDownMeterManager.h"
#include "game/core/GameSettings.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/VarnockManager.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/HomeScene.h"
#include "game/services/InitAds.h"
#include "platform/data/DateTime.h"
#include "platform/data/Prefs.h"
#include "platform/data/Settings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Services.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Ostrevan::Game::Popups {
namespace {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// The progress reset deletes the stars of these levels only.
constexpr int kResetStarLevels = 30;
// The about box: its body's line spacing, the game's full title and the publisher.
constexpr float kAboutLineSpacing = 0.55f;
constexpr const char* kGameTitle = "Brambix: Berry Block Puzzle";
constexpr const char* kPublisher = "Ostrevan Games";

std::string Lower(std::string text) {
    // The characters pass through unsigned char because tolower is undefined for negative values,
    // which bytes above 127 can be in a plain char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Compares whole entries of the star-separated list of redeemed names. With "berry*mint*" stored,
// the entries start at 0 and 6, so "mint" is found while "min" is not. The name must already be in
// lower case, as RedeemCode stores it.
bool WasUsed(const std::string& lowerName) {
    const std::string used = Prefs::GetString(Keys::PromoCode_Used);
    size_t start = 0;
    while (start <= used.size()) {
        const size_t end = std::min(used.find('*', start), used.size());
        if (used.compare(start, end - start, lowerName) == 0 && end - start == lowerName.size()) return true;
        start = end + 1;
    }
    return false;
}

// Drops the fraction, so a slider at 0.9 still counts as 0. Without a slider the current value is
// kept.
int Truncated(const Engine::Ref<Engine::UI::Slider>& slider, int fallback) {
    return slider ? static_cast<int>(slider->value()) : fallback;
}

}  // namespace

// Writes at most three decimals and no trailing zeros: 0.25 becomes "0.250" and then "0.25", and 2
// becomes "2.000", "2." and then "2". The decimal point stops the stripping, so the zero of a 10
// survives.
std::string SettingsPopup::FallSpeedText(float seconds) {
    const double thousandths = std::nearbyint(static_cast<double>(seconds) * 1000);  // half to even
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", thousandths / 1000);
    std::string out = text;
    while (!out.empty() && out.back() == '0') out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    // A tiny negative such as -0.0001 rounds to minus zero and would otherwise show as "-0".
    return out == "-0" ? "0" : out;
}

void SettingsPopup::Start() {
    Popup::Start();
    // What the controls start from is what is stored, so Save writes back untouched settings as
    // they were.
    const int avatar = Prefs::GetInt(Keys::avatar_selected);
    currentAvatar = avatar;
    currentSound = Prefs::GetInt(Keys::sound_enabled);
    currentMusic = Prefs::GetInt(Keys::music_enabled);
    currentNotifications = Prefs::GetInt(Keys::notifications_enabled);

    if (avatarToggleGroup) {
        // A stored avatar that no toggle stands for is shown by none and kept.
        if (avatar != 0 && avatar != 1) avatarToggleGroup->allowSwitchOff = true;
        std::vector<Engine::UI::Toggle*> toggles =
            avatarToggleGroup->gameObject()->GetComponentsInChildren<Engine::UI::Toggle>(true);
        // A toggle's place in the group is its avatar number: the first stands for 0, the second
        // for 1.
        for (size_t i = 0; i < toggles.size(); ++i) toggles[i]->SetIsOn(avatar == static_cast<int>(i));
    }
    if (soundSlider) soundSlider->SetValue(static_cast<float>(currentSound));
    if (musicSlider) musicSlider->SetValue(static_cast<float>(currentMusic));
    if (notificationsSlider) notificationsSlider->SetValue(static_cast<float>(currentNotifications));

    // The fall speed can be changed only by players whose IAP_Fallspeed is above 0; for the others
    // the row is hidden and both buttons do nothing.
    bfallSpeed = Prefs::GetInt(Keys::IAP_Fallspeed) > 0;
    if (bfallSpeed) {
        fallSpeed = Prefs::GetFloat(Keys::IAP_Fallspeed_Settings);
        ShowFallSpeed();
    }
    if (fallSpeedRow) fallSpeedRow->SetActive(bfallSpeed);
    // OnCloseButtonPressed shows the banner again.
    InitAds::HideBanner();
}

void SettingsPopup::OnSoundSliderValueChanged() { currentSound = Truncated(soundSlider, currentSound); }
void SettingsPopup::OnMusicSliderValueChanged() { currentMusic = Truncated(musicSlider, currentMusic); }
void SettingsPopup::OnNotificationsSliderValueChanged() {
    currentNotifications = Truncated(notificationsSlider, currentNotifications);
}

void SettingsPopup::ShowFallSpeed() {
    if (tFallSpeed) tFallSpeed->SetText(FallSpeedText(fallSpeed));
}

void SettingsPopup::OnFallSpeedUp() {
    if (!bfallSpeed) return;
    const float next = fallSpeed + kFallSpeedStep;
    // A step that would pass the maximum is dropped as a whole, not cut to fit, so the speed stays
    // at its last value. OnFallSpeedDown treats the minimum in the same way.
    if (next <= kFallSpeedMax) fallSpeed = next;
    ShowFallSpeed();
}

void SettingsPopup::OnFallSpeedDown() {
    if (!bfallSpeed) return;
    const float next = fallSpeed - kFallSpeedStep;
    if (next >= kFallSpeedMin) fallSpeed = next;
    ShowFallSpeed();
}

void SettingsPopup::OnValueEdit() {
    if (!promocodeEnter) return;
    std::string kept;
    // Only ASCII letters and digits are kept. The check against 0x80 also drops the bytes of
    // multi-byte characters, which isalnum may accept in some locales.
    for (char c : promocodeEnter->text())
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) kept += c;
    // Written back only if something was removed, and without a notification, so that the
    // correction does not trigger this handler again.
    if (kept != promocodeEnter->text()) promocodeEnter->SetTextWithoutNotify(kept);
}

// Returns the message to show, or nothing when no code matched because the list is empty. Upper
// and lower case do not matter in the comparison, but the message repeats the code as typed.
std::optional<std::string> SettingsPopup::RedeemCode(const std::string& typed) {
    // Copied afresh on each attempt, so a remote configuration that arrived after the popup opened
    // is used as well.
    List_PromoCode = AppRemoteConfig::Instance ? AppRemoteConfig::Instance->List_PromoCode : ::List_PromoCode{};
    const std::string wanted = Lower(typed);
    for (const ::promocode& code : List_PromoCode.promocode) {
        // Only codes of the type "Money" can be redeemed here; one of another type is passed over
        // and ends as not found.
        if (code.Type != "Money" || Lower(code.Name) != wanted) continue;
        const std::string name = Lower(code.Name);
        if (WasUsed(name)) return "Code \"" + typed + "\" - was activated!";
        // Paid through the wallet, so that every balance on screen follows.
        if (code.Reward > 0) {
            if (auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get(); manager && manager->coinsSystem)
                manager->coinsSystem->BuyCoins(code.Reward);
            else
                Engine::Log::Error("promo code: no wallet to pay " + std::to_string(code.Reward) + " coins into");
        }
        // The closing star separates the entries that WasUsed splits, and the name is stored in
        // lower case so that other spellings of the code match it.
        Prefs::SetString(Keys::PromoCode_Used, Prefs::GetString(Keys::PromoCode_Used) + name + "*");
        return "Code \"" + typed + "\" - activated!\n+" + std::to_string(code.Reward) + " Coins";
    }
    if (List_PromoCode.promocode.empty()) return std::nullopt;
    return "Code \"" + typed + "\" - not found!";
}

void SettingsPopup::CheckCode() {
    if (!promocodeEnter) return;
    if (std::optional<std::string> answer = RedeemCode(promocodeEnter->text())) ShortInfo(*answer, "Info");
}

void SettingsPopup::OnSaveButtonPressed() {
    std::optional<std::string> answer;
    // The code is redeemed first, but its message waits in answer until the popup has closed.
    if (promocodeEnter && !promocodeEnter->text().empty()) answer = RedeemCode(promocodeEnter->text());
    if (Prefs::GetInt(Keys::IAP_Fallspeed) > 0) Prefs::SetFloat(Keys::IAP_Fallspeed_Settings, fallSpeed);
    Prefs::SetInt(Keys::avatar_selected, currentAvatar);
    Prefs::SetInt(Keys::notifications_enabled, currentNotifications);
    // Sound and music are stored as exactly 0 or 1, and any value other than 1 turns them off. The
    // avatar and notifications above are written unchanged.
    const int sound = currentSound == 1 ? 1 : 0, music = currentMusic == 1 ? 1 : 0;
    // With a sound manager the switches go through it; the keys are written directly only when
    // there is none.
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) {
        sounds->SetSoundEnabled(sound);
        sounds->SetMusicEnabled(music);
    } else {
        Prefs::SetInt(Keys::sound_enabled, sound);
        Prefs::SetInt(Keys::music_enabled, music);
    }
    // The cast gives null over any scene other than the home scene, which then has no buttons to
    // update.
    if (auto* home = dynamic_cast<Ostrevan::Game::Scenes::HomeScene*>(parentScene.get())) home->UpdateButtons();
    // The popup leaves before the code's answer opens, so that the answer is the scene's top popup.
    Engine::Ref<Ostrevan::Core::BaseScene> scene = parentScene;
    // The scene was copied to a local before this call, so opening the alert below does not rely
    // on a member of the closed popup.
    Close();
    if (answer) {
        if (scene)
            scene->OpenPopup(PopupTable::AlertPopup, [text = *answer](AlertPopup* alert) {
                if (!alert) return;
                alert->SetTitle("Info");
                alert->SetText(text);
            });
    }
}

void SettingsPopup::OnCloseButtonPressed() {
    Close();
    InitAds::ShowBanner();
}

void SettingsPopup::OnResetProgressButtonPressed() {
    if (auto* manager = Ostrevan::Game::Common::VarnockManager::instance.get()) manager->lastSelectedLevel = 0;
    // Set to 0 and not deleted; LosePopup reads a stored 0 as level 1.
    Prefs::SetInt(Keys::next_level, 0);
    for (int level = 1; level <= kResetStarLevels; ++level) Prefs::DeleteKey(Keys::level_stars_(level));
    // The worlds after the first are locked again, and so is their chooser: the map goes back to
    // the first world, where the player's levels are.
    Prefs::DeleteKey(Keys::CurrentStory);
}

void SettingsPopup::ShortInfo(const std::string& text, const std::string& title) {
    // The texts are captured by value because the alert may be filled after this call has
    // returned.
    auto fill = [text, title](AlertPopup* alert) {
        if (!alert) return;
        alert->SetTitle(title);
        alert->SetText(text);
    };
    // Without a parent scene the alert is opened through CountDownMeterManager, so the message
    // still has a way to appear.
    if (parentScene)
        parentScene->OpenPopup(PopupTable::AlertPopup, fill, false);
    else
        CountDownMeterManager::OpenPopup(PopupTable::AlertPopup, fill);
}

void SettingsPopup::OnHelpButtonPressed() { ShortInfo("Do you need help?", "Help"); }

void SettingsPopup::OnInfoButtonPressed() {
    const std::string year = std::to_string(Engine::DateTime::Now().Year());
    const std::string body = std::string(kGameTitle) + "\n<size=65>" + kPublisher + "</size>\n<size=50>© " + year +
                             " " + kPublisher + ". All rights reserved.</size>";
    auto fill = [body](AlertPopup* alert) {
        if (!alert) return;
        alert->SetTitle("About");
        alert->SetText(body);
        // The spacing suits this box's mixed text sizes and is set on this alert only.
        if (alert->bodyText) alert->bodyText->SetLineSpacing(kAboutLineSpacing);
    };
    if (parentScene) parentScene->OpenPopup(PopupTable::AlertPopup, fill, false);
}

// Takes the address from the settings by its key and hands it to the device. A failure is only
// logged, and the player gets no message.
void SettingsPopup::OpenPage(std::string_view settingKey) {
    const std::string& url = Engine::Settings::Text(settingKey);
    if (auto opened = Engine::Sdk::Services::device().OpenUrl(url); !opened)
        Engine::Log::Error("the page of \"" + std::string(settingKey) + "\" did not open: " + opened.error());
}

void SettingsPopup::Btn_TermsService() { OpenPage(::Game::SettingKeys::TermsPage); }
void SettingsPopup::Btn_PrivacyPolicy() { OpenPage(::Game::SettingKeys::PrivacyPolicyPage); }

}  // namespace Ostrevan::Game::Popups
