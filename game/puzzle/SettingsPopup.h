#pragma once
// The home screen's settings ("Popups/SettingsPopup"): the avatar, sound, music and notification
// switches, the block fall speed (for owners of the fall-speed perk), a promo code to redeem from
// the remote list, the reset of progress, help, about and the privacy and terms pages.
//
// Nothing is stored until Save: the popup starts from the stored settings, follows its controls,
// and Save writes back what they show, so a setting the player did not touch keeps its stored
// value. Close leaves everything as it was.
#include <optional>
#include <string>

#include "game/core/Popup.h"
#include "game/services/AppRemoteConfig.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"

namespace Engine::UI {
class InputField;
class Slider;
class Text;
class ToggleGroup;
}  // namespace Engine::UI

namespace Ostrevan::Game::Popups {

// The block fall speed's bounds and step, in seconds of a block's fall.
inline constexpr float kFallSpeedMax = 0.4f;
inline constexpr float kFallSpeedMin = 0.01f;
inline constexpr float kFallSpeedStep = 0.01f;

class SettingsPopup : public Ostrevan::Core::Popup {
public:
    // One toggle per avatar among its children, in avatar order (0 the girl, 1 the boy).
    Engine::Ref<Engine::UI::ToggleGroup> avatarToggleGroup;
    // Switches as sliders of 0 and 1.
    Engine::Ref<Engine::UI::Slider> soundSlider, musicSlider;
    Engine::Ref<Engine::UI::Text> tFallSpeed;
    Engine::Ref<Engine::UI::InputField> promocodeEnter;
    Engine::SpritePtr resetProgressDisabledSprite;
    // The remote promo codes, taken at each redemption.
    ::List_PromoCode List_PromoCode;
    float fallSpeed = 0.375f;
    int currentAvatar = 0;
    int currentSound = 0, currentMusic = 0;
    int currentNotifications = 0;
    // The fall-speed controls are live (the perk is owned).
    bool bfallSpeed = false;
    // The notifications switch, and the fall-speed row (shown to owners of the perk).
    Engine::Ref<Engine::UI::Slider> notificationsSlider;
    Engine::Ref<Engine::Object> fallSpeedRow;

    void OnGirlAvatarSelected() { currentAvatar = 0; }
    void OnBoyAvatarSelected() { currentAvatar = 1; }
    void OnSoundSliderValueChanged();
    void OnMusicSliderValueChanged();
    void OnNotificationsSliderValueChanged();
    void OnFallSpeedUp();
    void OnFallSpeedDown();
    // Keeps only the letters a-z, A-Z and the digits in the promo code's field.
    void OnValueEdit();
    void OnSaveButtonPressed();
    void OnCloseButtonPressed();
    void OnResetProgressButtonPressed();
    void OnHelpButtonPressed();
    void OnInfoButtonPressed();
    void Btn_TermsService();
    void Btn_PrivacyPolicy();
    // An alert with that title and text over the popup's scene.
    void ShortInfo(const std::string& text, const std::string& title);
    // Redeems the code in the field and tells the player how it went.
    void CheckCode();

    // Redeems a typed code against the remote list: pays a code not used before and marks it
    // used. Returns the answer to show, or nothing when the list is empty.
    std::optional<std::string> RedeemCode(const std::string& typed);
    // The fall speed as the label shows it: rounded to 3 decimals, half to even, no trailing zeros.
    static std::string FallSpeedText(float seconds);

protected:
    void Start() override;

private:
    void ShowFallSpeed();
    void OpenPage(std::string_view settingKey);
};

}  // namespace Ostrevan::Game::Popups
