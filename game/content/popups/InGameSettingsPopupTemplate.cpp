// "Popups/InGameSettingsPopup": the settings over a level: sound and music switches, the board
// reset (shown when bought), replay and leaving the level.
#include "game/content/PopupKit.h"
#include "game/content/art/ArtPaths.h"
#include "game/content/popups/PopupTemplates.h"
#include "game/puzzle/InGameSettingsPopup.h"

namespace Game {

using Ostrevan::Game::Popups::InGameSettingsPopup;

Engine::Object* BuildInGameSettingsPopup(Engine::Object* parent) {
    auto* settings = Kit::Root(parent, PopupTable::InGameSettingsPopup);
    Engine::Object* root = settings->gameObject();
    // Children in the order the popup relies on (the board reset is the fifth).
    Engine::Object* panel = Kit::Panel(root, {860, 980});
    Kit::Title(panel, "Settings", {0, 372}, {600, 120});
    Kit::AnimatedButton* sound =
        Kit::SwitchButton("SoundButton", root, Kit::Colour::Blue, "Sound", Art::kSoundOn, Art::kSoundOff, {-250, 170});
    Kit::AnimatedButton* music =
        Kit::SwitchButton("MusicButton", root, Kit::Colour::Blue, "Music", Art::kMusicOn, Art::kMusicOff, {250, 170});
    Kit::AnimatedButton* replay =
        Kit::IconButton("ReplayButton", root, Kit::Colour::Orange, Art::kReplay, "Replay", {0, -118}, {600, 160});
    Kit::AnimatedButton* reset =
        Kit::SwitchButton("ResetPoolButton", root, Kit::Colour::Purple, "New board", Art::kRefresh, "", {0, 170});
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
