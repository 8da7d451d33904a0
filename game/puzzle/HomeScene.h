#pragma once
// The home scene ("HomeScene", build index 1), the title screen: Play (to the level map), the
// sound and music switches, the settings, the daily reward and daily missions, and the rating
// prompt. The daily reward's manager opens its calendar here by itself when a day is due.
//
// Each switch's second child carries the SpriteSwapper that shows it on or off.
#include "game/core/AnimatedButton.h"
#include "game/core/BaseScene.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Game::Scenes {

class HomeScene : public Ostrevan::Core::BaseScene {
public:
    Engine::Ref<Ostrevan::Core::AnimatedButton> soundButton;
    Engine::Ref<Ostrevan::Core::AnimatedButton> musicButton;

    // The switches show "sound_enabled" and "music_enabled" (on exactly at 1).
    void UpdateButtons();
    // Flip the switches through the sound manager.
    void OnSoundButtonPressed();
    void OnMusicButtonPressed();
    void OnSettingsButtonPressed();
    void OpenDailyMissionsPopUp();
    // Opens the daily reward's calendar ("Popups/DailyReward").
    void OpenDailyRewardPopUp();
    // The rating prompt, with no level to start after it.
    void OnRateAppButtonPressed();

protected:
    void Start() override { UpdateButtons(); }
};

}  // namespace Ostrevan::Game::Scenes
