#include "game/puzzle/HomeScene.h"

#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/SpriteSwapper.h"
#include "game/puzzle/AppReview.h"
#include "platform/data/Prefs.h"

namespace Ostrevan::Game::Scenes {
namespace {

namespace Keys = Ostrevan::Game::Common::Keys;

void ShowSwitch(const Engine::Ref<Ostrevan::Core::AnimatedButton>& button, const char* key) {
    if (!button) return;
    const auto& children = button->gameObject()->children();
    if (children.size() < 2) return;
    if (auto* swapper = children[1]->GetComponent<Ostrevan::Core::SpriteSwapper>())
        swapper->SetEnabled(Engine::Prefs::GetInt(key) == 1);
}

}  // namespace

void HomeScene::UpdateButtons() {
    ShowSwitch(soundButton, Keys::sound_enabled);
    ShowSwitch(musicButton, Keys::music_enabled);
}

void HomeScene::OnSoundButtonPressed() {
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
