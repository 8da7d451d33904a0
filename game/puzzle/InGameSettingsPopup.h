#pragma once
// The settings opened over a level ("Popups/InGameSettingsPopup"): sound and music switches,
// replay (the level counts as lost), leaving the level, and, for players who bought it, the board
// reset (twice per level).
//
// While it is open the level's "SettingsButton" is drawn above it: the popup moves the button
// from the scene's "BackgroundCanvas" to the end of its "Canvas" when it starts, and puts it back
// whenever it closes.
//
// Template contract: the popup object's fifth child is the board-reset button (hidden unless
// "IAP_ResetPool" is 1); the second child of each switch button carries its SpriteSwapper.
#include "game/core/AnimatedButton.h"
#include "game/core/Popup.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::Scenes {
class GameScene;
}

namespace Ostrevan::Game::Popups {

// Board resets used in the current level; the level scene sets it to 0 when a level starts.
inline constexpr int kResetPoolPerLevel = 2;

class InGameSettingsPopup : public Ostrevan::Core::Popup {
public:
    Engine::Ref<Ostrevan::Core::AnimatedButton> soundButton;
    Engine::Ref<Ostrevan::Core::AnimatedButton> musicButton;

    void OnExitButtonPressed();
    void OnReplayButtonPressed();
    void OnResetPool();
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    // Shows each switch on or off from "sound_enabled" and "music_enabled".
    void UpdateButtons();

protected:
    void Awake() override;
    void Start() override;

private:
    // The level scene the popup belongs to.
    Ostrevan::Game::Scenes::GameScene* Level() const;
    // Puts "SettingsButton" back under "BackgroundCanvas" as its last child.
    void ReturnSettingsButton();

    Engine::Ref<Engine::Object> settingsButton_;
};

}  // namespace Ostrevan::Game::Popups
