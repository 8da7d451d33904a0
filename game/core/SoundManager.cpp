/*
 * Plays effects by name or by clip and keeps the sound and music switches in the preferences.
 * Start fills nameToSound from the clips set on the object; a named request looks its clip up
 * there and goes on as a clip request, which takes a voice from soundPool. The voice's SoundFx
 * plays the clip and hands its object back by a timed call. The sound switch is read at each
 * request, while the music switch acts on the music's mute.
 */
#include "game/core/SoundManager.h"

#include "game/core/SingleInstance.h"
#include "game/core/BackgroundMusic.h"
#include "game/core/PlayerKeys.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Log.h"

namespace Ostrevan::Core {

namespace Keys = Ostrevan::Game::Common::Keys;

// ---- SoundFx ----

void SoundFx::Awake() { audioSource = GetComponent<Engine::AudioSource>(); }

void SoundFx::Play(const Engine::AudioClipPtr& clip, bool loop) {
    Engine::AudioSource* source = audioSource.get();
    if (!clip || !source) return;
    source->SetClip(clip);
    source->SetLoop(loop);
    source->Play();
    Invoke([this] { ReturnToPool(); }, static_cast<float>(clip->length()) + kVoiceReturnMargin);
}

// A voice without a PooledObject, or whose pool is gone, is simply left where it is.
void SoundFx::ReturnToPool() {
    PooledObject* pooled = GetComponent<PooledObject>();
    if (ObjectPool* pool = pooled ? pooled->pool.get() : nullptr) pool->ReturnObject(gameObject());
}

// ---- SoundManager ----

void SoundManager::Awake() {
    // A rejected copy leaves here, as its object is already being destroyed.
    if (!Ostrevan::Core::ClaimSingleInstance(instance, this)) return;
    soundPool = GetComponent<ObjectPool>();
}

void SoundManager::Start() {
    AddSounds(sounds);
    if (Engine::Object* music = Engine::Object::FindByName("BackgroundMusic"))
        bgMusic = music->GetComponent<BackgroundMusic>();
}

void SoundManager::PlaySound(const std::string& soundName, bool loop) {
    auto found = nameToSound.find(soundName);
    if (found == nameToSound.end()) {
        Engine::Log::Error("no sound named \"" + soundName + "\" is registered");
        return;
    }
    PlaySound(found->second, loop);
}

void SoundManager::PlaySound(const Engine::AudioClipPtr& clip, bool loop) {
    // Tested before a voice is taken, so a request made with sound off uses none from the pool.
    if (Engine::Prefs::GetInt(Keys::sound_enabled) != 1 || !clip) return;
    ObjectPool* pool = soundPool.get();
    Engine::Object* voice = pool ? pool->GetObject() : nullptr;
    if (!voice) return;
    if (SoundFx* fx = voice->GetComponent<SoundFx>()) fx->Play(clip, loop);
}

void SoundManager::AddSounds(const std::vector<Engine::AudioClipPtr>& clips) {
    for (const Engine::AudioClipPtr& clip : clips) {
        if (!clip) continue;
        // emplace leaves an existing entry untouched and reports false, which is how a repeated
        // name is noticed.
        if (!nameToSound.emplace(clip->name(), clip).second)
            Engine::Log::Error("the sound \"" + clip->name() + "\" is registered already; the first clip stays");
    }
}

void SoundManager::RemoveSounds(const std::vector<Engine::AudioClipPtr>& clips) {
    // Matching is by name alone: a clip named "Button" removes whichever clip is registered under
    // "Button".
    for (const Engine::AudioClipPtr& clip : clips)
        if (clip) nameToSound.erase(clip->name());
}

void SoundManager::SetSoundEnabled(int value) { Engine::Prefs::SetInt(Keys::sound_enabled, value); }

void SoundManager::SetMusicEnabled(int value) {
    Engine::Prefs::SetInt(Keys::music_enabled, value);
    // Values other than 0 and 1 are stored but leave the mute as it was.
    if (value == 0) MuteMusic(true);
    if (value == 1) MuteMusic(false);
}

void SoundManager::ToggleSound() {
    Engine::Prefs::SetInt(Keys::sound_enabled, 1 - Engine::Prefs::GetInt(Keys::sound_enabled));
}

void SoundManager::ToggleMusic() {
    const int was = Engine::Prefs::GetInt(Keys::music_enabled);
    Engine::Prefs::SetInt(Keys::music_enabled, 1 - was);
    // The mute follows the old value: if it was 1, the music has just been switched off.
    MuteMusic(was == 1);
}

void SoundManager::MuteMusic(bool mute) {
    BackgroundMusic* music = bgMusic.get();
    if (Engine::AudioSource* source = music ? music->audioSource.get() : nullptr) source->SetMute(mute);
}

// ---- PlaySound ----

void PlaySound::Play(const std::string& soundName) {
    if (SoundManager* manager = SoundManager::instance.get()) manager->PlaySound(soundName, false);
}

}  // namespace Ostrevan::Core
