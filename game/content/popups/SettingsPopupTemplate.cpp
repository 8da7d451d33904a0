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

constexpr Kit::Vec2 kPanel{960, 1640};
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
Engine::Object* Row(const std::string& name, Engine::Object* rows, std::string_view icon, const std::string& caption) {
    Engine::Object* row = Kit::Card(name, rows, {0, 0}, {kRowWidth, kRowHeight});
    Kit::Icon("Icon", row, icon, {-kRowWidth / 2 + 70, 0}, {86, 86});
    Kit::Line("Caption", row, caption, 54, Kit::kInk, {-60, 2}, {420, 90}, Kit::TextAnchor::MiddleLeft);
    return row;
}

// A switch row: the switch on the right of the row, its change going to the popup's handler.
Engine::UI::Slider* SwitchRow(const std::string& name, Engine::Object* rows, std::string_view icon,
                              const std::string& caption, SettingsPopup* popup, void (SettingsPopup::*handler)()) {
    Engine::Object* row = Row(name, rows, icon, caption);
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
    Engine::Ref<SettingsPopup> live = popup;

    // Everything in one column, so that the fall speed's row, shown only to owners of the perk,
    // leaves no gap.
    Engine::Object* rows = Kit::Column("Rows", panel, {0, -40}, {kRowWidth, kPanel.y - 220}, 16)->gameObject();
    Kit::Text("AvatarCaption", rows, "Choose your avatar", 46, Kit::kBodyInk, {0, 0}, {760, 64});
    Engine::Object* avatars = Kit::Rect("Avatars", rows, {0, 0}, {600, 240})->gameObject();
    popup->avatarToggleGroup = avatars->AddComponent<Engine::UI::ToggleGroup>();
    AvatarChoice("Girl", avatars, Art::kAvatarGirl, {-140, 0})->onValueChanged.Subscribe(popup, [live](bool on) {
        if (on && live) live->OnGirlAvatarSelected();
    });
    AvatarChoice("Boy", avatars, Art::kAvatarBoy, {140, 0})->onValueChanged.Subscribe(popup, [live](bool on) {
        if (on && live) live->OnBoyAvatarSelected();
    });

    popup->soundSlider =
        SwitchRow("Sound", rows, Art::kSoundOn, "Sound", popup, &SettingsPopup::OnSoundSliderValueChanged);
    popup->musicSlider =
        SwitchRow("Music", rows, Art::kMusicOn, "Music", popup, &SettingsPopup::OnMusicSliderValueChanged);
    popup->notificationsSlider = SwitchRow("Notifications", rows, Art::kBell, "Notifications", popup,
                                           &SettingsPopup::OnNotificationsSliderValueChanged);

    Engine::Object* fall = Row("FallSpeed", rows, Art::kClock, "Fall speed");
    popup->fallSpeedRow = fall;
    Kit::Bind(Kit::Button("DownButton", fall, Kit::Colour::Blue, "-", {kRowWidth / 2 - 290, 0}, {96, 90}, 64), popup,
              &SettingsPopup::OnFallSpeedDown);
    popup->tFallSpeed = Kit::Line("Value", fall, "0.375", 50, Kit::kDarkInk, {kRowWidth / 2 - 175, 2}, {130, 80});
    Kit::Bind(Kit::Button("UpButton", fall, Kit::Colour::Blue, "+", {kRowWidth / 2 - 60, 0}, {96, 90}, 64), popup,
              &SettingsPopup::OnFallSpeedUp);

    Engine::UI::InputField* code = Kit::InputBox("PromoCode", rows, "Enter a promo code", {0, 0}, {kRowWidth, 112});
    code->SetCharacterLimit(24);
    popup->promocodeEnter = code;
    code->onValueChanged.Subscribe(popup, [live](const std::string&) {
        if (live) live->OnValueEdit();
    });

    Kit::Bind(Kit::Button("SaveButton", rows, Kit::Colour::Green, "Save", {0, 0}, {520, 150}, 80), popup,
              &SettingsPopup::OnSaveButtonPressed);

    Engine::Object* more = Kit::Rect("More", rows, {0, 0}, {kRowWidth, 124})->gameObject();
    Kit::Bind(Kit::Button("HelpButton", more, Kit::Colour::Blue, "?", {-345, 0}, {130, 120}, 72), popup,
              &SettingsPopup::OnHelpButtonPressed);
    Kit::Bind(Kit::Button("InfoButton", more, Kit::Colour::Blue, "i", {-200, 0}, {130, 120}, 72), popup,
              &SettingsPopup::OnInfoButtonPressed);
    Kit::Bind(Kit::Button("ResetProgressButton", more, Kit::Colour::Red, "Reset progress", {145, 0}, {530, 120}, 50),
              popup, &SettingsPopup::OnResetProgressButtonPressed);
    popup->resetProgressDisabledSprite = Engine::Sprites::Get(Art::kButtonGrey);

    Engine::Object* links = Kit::Rect("Links", rows, {0, 0}, {kRowWidth, 110})->gameObject();
    Kit::Bind(Kit::Button("PrivacyButton", links, Kit::Colour::Purple, "Privacy Policy", {-205, 0}, {400, 106}, 38),
              popup, &SettingsPopup::Btn_PrivacyPolicy);
    Kit::Bind(Kit::Button("TermsButton", links, Kit::Colour::Purple, "Terms of Service", {205, 0}, {400, 106}, 38),
              popup, &SettingsPopup::Btn_TermsService);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
