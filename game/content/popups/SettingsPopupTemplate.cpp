// "Popups/SettingsPopup": the home screen's settings. From the top: the avatars, the sound, music
// and notification switches, the fall speed (owners of the perk), the promo code, Save, help,
// about and the reset of progress, and the privacy and terms pages.
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/SettingsPopup.h"
#include "platform/render/Sprites.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace Game {

using Ostrevan::Game::Popups::SettingsPopup;

namespace {

constexpr Kit::Vec2 kPanel{960, 1700};
constexpr float kRowWidth = 820, kRowHeight = 118;

// One avatar to choose: its card, the gold card that shows it chosen (the toggle's mark) and the
// portrait.
Engine::UI::Toggle* AvatarChoice(const std::string& name, Engine::Object* group, std::string_view portrait,
                                 Kit::Vec2 position) {
    Engine::Object* o = Kit::Rect(name, group, position, {230, 230})->gameObject();
    Widgets::Picture(Widgets::Fill("Card", o), Art::kDayCard);
    Engine::UI::Image* chosen = Widgets::Picture(Widgets::Fill("Chosen", o), Art::kDayCardToday);
    chosen->raycastTarget = false;
    Kit::Icon("Portrait", o, portrait, {0, 0}, {176, 176});
    auto* toggle = o->AddComponent<Engine::UI::Toggle>();
    toggle->SetGraphic(chosen);
    toggle->SetGroup(group->GetComponent<Engine::UI::ToggleGroup>());
    return toggle;
}

// A row of the panel: a card with an icon and a caption on its left.
Engine::Object* Row(const std::string& name, Engine::Object* panel, std::string_view icon, const std::string& caption,
                    float y) {
    Engine::Object* row = Kit::Card(name, panel, {0, y}, {kRowWidth, kRowHeight});
    Kit::Icon("Icon", row, icon, {-kRowWidth / 2 + 70, 0}, {86, 86});
    Kit::Line("Caption", row, caption, 54, Kit::kInk, {-60, 2}, {420, 90}, Kit::TextAnchor::MiddleLeft);
    return row;
}

// A switch row: the switch on the right of the row, its change going to the popup's handler.
Engine::UI::Slider* SwitchRow(const std::string& name, Engine::Object* panel, std::string_view icon,
                              const std::string& caption, float y, SettingsPopup* popup,
                              void (SettingsPopup::*handler)()) {
    Engine::Object* row = Row(name, panel, icon, caption, y);
    Engine::UI::Slider* slider = Kit::Switch("Switch", row, {kRowWidth / 2 - 130, 0});
    Engine::Ref<SettingsPopup> live = popup;
    slider->onValueChanged.Subscribe(popup, [live, handler](float) {
        if (SettingsPopup* p = live.get()) (p->*handler)();
    });
    return slider;
}

}  // namespace

Engine::Object* BuildSettingsPopup(Engine::Object* parent) {
    auto* popup = Kit::Root(parent, PopupTable::SettingsPopup);
    Engine::Object* root = popup->gameObject();
    Engine::Object* panel = Kit::Panel(root, kPanel);
    Kit::Ribbon(panel, "Settings");
    Kit::Bind(Kit::CloseButton(panel), popup, &SettingsPopup::OnCloseButtonPressed);

    Kit::Text("AvatarCaption", panel, "Choose your avatar", 46, Kit::kBodyInk, {0, 660}, {760, 70});
    Engine::Object* avatars = Kit::Rect("Avatars", panel, {0, 505}, {600, 240})->gameObject();
    popup->avatarToggleGroup = avatars->AddComponent<Engine::UI::ToggleGroup>();
    Engine::Ref<SettingsPopup> live = popup;
    AvatarChoice("Girl", avatars, Art::kAvatarGirl, {-140, 0})->onValueChanged.Subscribe(popup, [live](bool on) {
        if (on && live) live->OnGirlAvatarSelected();
    });
    AvatarChoice("Boy", avatars, Art::kAvatarBoy, {140, 0})->onValueChanged.Subscribe(popup, [live](bool on) {
        if (on && live) live->OnBoyAvatarSelected();
    });

    popup->soundSlider =
        SwitchRow("Sound", panel, Art::kSoundOn, "Sound", 300, popup, &SettingsPopup::OnSoundSliderValueChanged);
    popup->musicSlider =
        SwitchRow("Music", panel, Art::kMusicOn, "Music", 168, popup, &SettingsPopup::OnMusicSliderValueChanged);
    popup->notificationsSlider = SwitchRow("Notifications", panel, Art::kBell, "Notifications", 36, popup,
                                           &SettingsPopup::OnNotificationsSliderValueChanged);

    Engine::Object* fall = Row("FallSpeed", panel, Art::kClock, "Fall speed", -96);
    popup->fallSpeedRow = fall;
    Kit::Bind(Kit::Button("DownButton", fall, Kit::Colour::Blue, "-", {kRowWidth / 2 - 290, 0}, {96, 90}, 64), popup,
              &SettingsPopup::OnFallSpeedDown);
    popup->tFallSpeed = Kit::Line("Value", fall, "0.375", 50, Kit::kDarkInk, {kRowWidth / 2 - 175, 2}, {130, 80});
    Kit::Bind(Kit::Button("UpButton", fall, Kit::Colour::Blue, "+", {kRowWidth / 2 - 60, 0}, {96, 90}, 64), popup,
              &SettingsPopup::OnFallSpeedUp);

    Engine::UI::InputField* code = Kit::InputBox("PromoCode", panel, "Enter a promo code", {0, -236}, {kRowWidth, 112});
    code->SetCharacterLimit(24);
    popup->promocodeEnter = code;
    code->onValueChanged.Subscribe(popup, [live](const std::string&) {
        if (live) live->OnValueEdit();
    });

    Kit::Bind(Kit::Button("SaveButton", panel, Kit::Colour::Green, "Save", {0, -400}, {520, 150}, 80), popup,
              &SettingsPopup::OnSaveButtonPressed);

    Kit::Bind(Kit::Button("HelpButton", panel, Kit::Colour::Blue, "?", {-330, -570}, {130, 120}, 72), popup,
              &SettingsPopup::OnHelpButtonPressed);
    Kit::Bind(Kit::Button("InfoButton", panel, Kit::Colour::Blue, "i", {-180, -570}, {130, 120}, 72), popup,
              &SettingsPopup::OnInfoButtonPressed);
    Kit::Bind(Kit::Button("ResetProgressButton", panel, Kit::Colour::Red, "Reset progress", {160, -570}, {460, 120}, 54),
              popup, &SettingsPopup::OnResetProgressButtonPressed);
    popup->resetProgressDisabledSprite = Engine::Sprites::Get(Art::kButtonGrey);

    Kit::Bind(Kit::Button("PrivacyButton", panel, Kit::Colour::Purple, "Privacy Policy", {-205, -720}, {390, 104}, 46),
              popup, &SettingsPopup::Btn_PrivacyPolicy);
    Kit::Bind(Kit::Button("TermsButton", panel, Kit::Colour::Purple, "Terms of Service", {205, -720}, {390, 104}, 46),
              popup, &SettingsPopup::Btn_TermsService);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
