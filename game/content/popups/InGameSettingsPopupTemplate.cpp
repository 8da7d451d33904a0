// "Popups/InGameSettingsPopup": the settings over a level: sound and music switches, the board
// reset (shown when bought), replay and leaving the level.
#include <string>

#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/core/SpriteSwapper.h"
#include "game/puzzle/InGameSettingsPopup.h"
#include "platform/render/Sprites.h"

namespace Game {

using Ostrevan::Game::Popups::InGameSettingsPopup;

namespace {

// A round button of the settings: its caption (first child) and its icon (second child), which
// for a switch carries the on and off faces.
Kit::AnimatedButton* SwitchButton(const std::string& name, Engine::Object* parent, Kit::Colour colour,
                                  const std::string& caption, std::string_view onIcon, std::string_view offIcon,
                                  Kit::Vec2 position) {
    Kit::AnimatedButton* button = Kit::Button(name, parent, colour, "", position, {210, 210});
    Engine::Object* o = button->gameObject();
    Kit::Text("Caption", o, caption, 44, Kit::kInk, {0, -150}, {300, 70});
    Engine::UI::Image* icon = Kit::Icon("Icon", o, onIcon, {0, 6}, {150, 150});
    if (!offIcon.empty()) {
        auto* swapper = icon->gameObject()->AddComponent<Ostrevan::Core::SpriteSwapper>();
        swapper->enabledSprite = Engine::Sprites::Get(onIcon);
        swapper->disabledSprite = Engine::Sprites::Get(offIcon);
    }
    return button;
}

}  // namespace

Engine::Object* BuildInGameSettingsPopup(Engine::Object* parent) {
    auto* settings = Kit::Root(parent, PopupTable::InGameSettingsPopup);
    Engine::Object* root = settings->gameObject();
    // Children in the order the popup relies on (the board reset is the fifth).
    Engine::Object* panel = Kit::Panel(root, {860, 980});
    Kit::Title(panel, "Settings", {0, 372}, {600, 120});
    Kit::AnimatedButton* sound =
        SwitchButton("SoundButton", root, Kit::Colour::Blue, "Sound", Art::kSoundOn, Art::kSoundOff, {-250, 170});
    Kit::AnimatedButton* music =
        SwitchButton("MusicButton", root, Kit::Colour::Blue, "Music", Art::kMusicOn, Art::kMusicOff, {250, 170});
    Kit::AnimatedButton* replay =
        Kit::IconButton("ReplayButton", root, Kit::Colour::Orange, Art::kReplay, "Replay", {0, -118}, {600, 160});
    Kit::AnimatedButton* reset =
        SwitchButton("ResetPoolButton", root, Kit::Colour::Purple, "New board", Art::kRefresh, "", {0, 170});
    reset->gameObject()->SetActive(false);
    Kit::AnimatedButton* exit =
        Kit::IconButton("ExitButton", root, Kit::Colour::Red, Art::kExit, "Exit level", {0, -312}, {600, 160});
    // On the panel's top right corner, as a child of the popup's object.
    Kit::AnimatedButton* close = Kit::CloseButton(root, Kit::kCentre, {384, 444});

    settings->soundButton = sound;
    settings->musicButton = music;
    Kit::Bind(sound, settings, &InGameSettingsPopup::OnSoundButtonPressed);
    Kit::Bind(music, settings, &InGameSettingsPopup::OnMusicButtonPressed);
    Kit::Bind(replay, settings, &InGameSettingsPopup::OnReplayButtonPressed);
    Kit::Bind(reset, settings, &InGameSettingsPopup::OnResetPool);
    Kit::Bind(exit, settings, &InGameSettingsPopup::OnExitButtonPressed);
    Kit::Bind(close, settings, &Ostrevan::Core::Popup::Close);
    Kit::AddPopupAnimations(root);
    return root;
}

}  // namespace Game
