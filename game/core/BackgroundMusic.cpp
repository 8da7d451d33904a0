/*
 * Awake takes the audio source only after winning the single-instance claim, and Start plays
 * nothing without one.
 */
#include "game/core/BackgroundMusic.h"

#include "game/core/SingleInstance.h"
#include "game/core/PlayerKeys.h"
#include "platform/data/Prefs.h"

namespace Ostrevan::Core {

void BackgroundMusic::Awake() {
    if (!Ostrevan::Core::ClaimSingleInstance(instance, this)) return;
    audioSource = GetComponent<Engine::AudioSource>();
}

void BackgroundMusic::Start() {
    Engine::AudioSource* source = audioSource.get();
    if (!source) return;
    // Muting leaves the track running silently, so unmuting needs no new Play.
    if (Engine::Prefs::GetInt(Ostrevan::Game::Common::Keys::music_enabled) == 0) source->SetMute(true);
    source->Play();
}

}  // namespace Ostrevan::Core
