/*
 * Runs the settings popup of a level: the sound and music switches, replay, exit and the limited
 * field reload. While it is open the scene's settings button sits on the front canvas, and closing
 * puts it under the background canvas. Replay and reload fetch the level into a local pointer
 * before closing this popup, then carry on through that pointer.
 */
#include "game/puzzle/InGameSettingsPopup.h"

#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "game/core/SpriteSwapper.h"
#include "game/puzzle/AlertPopup.h"
#include "game/puzzle/ExitGamePopup.h"
#include "game/puzzle/GameScene.h"
#include "game/puzzle/RegenLevelPopup.h"
#include "platform/data/Prefs.h"

namespace Ostrevan::Game::Popups {

namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;
using Ostrevan::Game::Scenes::GameScene;

namespace {
constexpr int kResetPoolButtonChild = 4;  // the fifth child
constexpr const char* kSettingsButtonName = "SettingsButton";
}  // namespace

void InGameSettingsPopup::Awake() {
    Popup::Awake();
    // Index 4 exists only with at least five children, hence the strict comparison.
    if (Prefs::GetInt(Keys::IAP_ResetPool) == 1 && gameObject()->childCount() > kResetPoolButtonChild)
        gameObject()->GetChild(kResetPoolButtonChild)->SetActive(true);
    // However the popup closes, the settings button goes back behind the popups.
    onClose.Subscribe(this, [this] { ReturnSettingsButton(); });
}

void InGameSettingsPopup::Start() {
    Popup::Start();
    UpdateButtons();
    Engine::Object* button = Engine::Object::FindByName(kSettingsButtonName);
    Engine::Object* canvas = Engine::Object::FindByName("Canvas");
    if (button && canvas) {
        // Remembered only once the move is certain, so that ReturnSettingsButton can reach the
        // same object without searching by name.
        settingsButton_ = button;
        button->SetParent(canvas, true);
        button->SetAsLastSibling();
    }
}

void InGameSettingsPopup::ReturnSettingsButton() {
    Engine::Object* button = settingsButton_.get();
    // Falls back to a search by name when Start never moved the button or the reference is empty.
    // A repeated call just puts the button in the same place again, which happens when exit
    // returns it before the popup closes.
    if (!button) button = Engine::Object::FindByName(kSettingsButtonName);
    Engine::Object* background = Engine::Object::FindByName("BackgroundCanvas");
    if (!button || !background) return;
    button->SetParent(background, true);
    button->SetAsLastSibling();
}

void InGameSettingsPopup::UpdateButtons() {
    Ostrevan::Core::ShowSwitch(soundButton.get(), Prefs::GetInt(Keys::sound_enabled) == 1);
    Ostrevan::Core::ShowSwitch(musicButton.get(), Prefs::GetInt(Keys::music_enabled) == 1);
}

void InGameSettingsPopup::OnSoundButtonPressed() {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->ToggleSound();
    UpdateButtons();
}

void InGameSettingsPopup::OnMusicButtonPressed() {
    if (auto* sounds = Ostrevan::Core::SoundManager::instance.get()) sounds->ToggleMusic();
    UpdateButtons();
}

// The parent scene is preferred. If it is unset or not a GameScene, the current level instance is
// used, which may be null, so callers test the result.
GameScene* InGameSettingsPopup::Level() const {
    if (auto* scene = dynamic_cast<GameScene*>(parentScene.get())) return scene;
    return GameScene::instance.get();
}

void InGameSettingsPopup::OnReplayButtonPressed() {
    GameScene* level = Level();
    if (!level) {
        Close();
        return;
    }
    // The level ends before the lose popup opens (so a running countdown cannot run out under
    // it), and the settings leave the stacks first, so that the lose popup is the one on top.
    level->EndGame();
    Close();
    level->OpenLosePopup();
}

void InGameSettingsPopup::OnExitButtonPressed() {
    ReturnSettingsButton();
    Ostrevan::Core::BaseScene* scene = parentScene.get();
    // Any parent scene will do here, since closing and opening popups belongs to BaseScene; the
    // level is only the fallback.
    if (!scene) scene = Level();
    if (!scene) return;
    scene->CloseCurrentPopup();
    scene->OpenPopup(PopupTable::ExitGamePopup);
}

void InGameSettingsPopup::OnResetPool() {
    GameScene* level = Level();
    if (!level) return;
    const int used = Prefs::GetInt(Keys::IAP_ResetPool_Count);
    if (used < kResetPoolPerLevel) {
        // The attempt is counted before the reload starts. With none used the stored count goes
        // from 0 to 1.
        Prefs::SetInt(Keys::IAP_ResetPool_Count, used + 1);
        // The settings close first, so that the notice stacks where they were.
        Close();
        level->OpenPopup(PopupTable::RegenLevelPopup);
        // The coroutine is started on the level and not on this popup, which has just been told to
        // close.
        level->StartCoroutine(level->RegenerateLevel());
    } else {
        // The settings stay open under this alert, and no attempt is spent. Its text spells out
        // the number 2, so a change to kResetPoolPerLevel needs the same change there.
        level->OpenPopup(PopupTable::AlertPopup, [](AlertPopup* alert) {
            if (!alert) return;
            alert->SetTitle("Warning");
            alert->SetText("You have already used 2 field reload attempts this round.");
        });
    }
}

}  // namespace Ostrevan::Game::Popups
