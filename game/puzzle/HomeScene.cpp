/*
 * Connects the title screen's buttons to the sound manager, the popups and the rating prompt. The
 * scene keeps no switch state of its own: a press goes to the sound manager first, and
 * UpdateButtons then redraws both switches from the stored preferences. That order matters, since
 * redrawing first would show the setting from before the press.
 */
#include "game/puzzle/HomeScene.h"

#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/SpriteSwapper.h"
#include "game/puzzle/AppReview.h"
#include "platform/data/Prefs.h"

namespace Ostrevan::Game::Scenes {

namespace Keys = Ostrevan::Game::Common::Keys;

void HomeScene::UpdateButtons() {
    Ostrevan::Core::ShowSwitch(soundButton.get(), Engine::Prefs::GetInt(Keys::sound_enabled) == 1);
    Ostrevan::Core::ShowSwitch(musicButton.get(), Engine::Prefs::GetInt(Keys::music_enabled) == 1);
}

void HomeScene::OnSoundButtonPressed() {
    // With no sound manager nothing is toggled, and the redraw shows the stored setting unchanged.
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->ToggleSound();
    UpdateButtons();
}

void HomeScene::OnMusicButtonPressed() {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->ToggleMusic();
    UpdateButtons();
}

void HomeScene::OnSettingsButtonPressed() { OpenPopup(PopupTable::SettingsPopup); }
void HomeScene::OpenDailyMissionsPopUp() { OpenPopup(PopupTable::DailyMissions); }
void HomeScene::OpenDailyRewardPopUp() { OpenPopup(PopupTable::DailyReward); }

void HomeScene::OnRateAppButtonPressed() {
    if (AppReview* review = AppReview::Instance.get()) review->OpenRatingPopup(nullptr, false, nullptr);
}

}  // namespace Ostrevan::Game::Scenes
