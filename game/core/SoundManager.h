#pragma once
// The sound service: short effects by clip name, each played on a voice taken from a pool and
// handed back when the clip is over, and the two switches "sound_enabled" and "music_enabled"
// that the settings screens flip (the music itself is BackgroundMusic's).
//
//   SoundManager::instance->PlaySound("Button", false);
//
// A voice goes back to its pool after the clip's length plus 0.1 seconds of game time (so it
// stays out while the game's time scale is 0), which also ends a looping effect. Switching sound
// off stops no effect that is already playing.
//
// One instance lives across scene loads; a copy made while it exists destroys itself.
#include <map>
#include <string>
#include <vector>

#include "game/core/ObjectPool.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Ostrevan::Core {

class BackgroundMusic;

// Extra game time a voice stays out after its clip's length.
inline constexpr float kVoiceReturnMargin = 0.1f;

// A pooled voice: plays one clip on the audio source of its object.
class SoundFx : public Engine::Component {
public:
    // The audio source on the same object, taken when it is created.
    Engine::Ref<Engine::AudioSource> audioSource;

    // Plays the clip (nothing for a missing clip) and goes back to its pool after the clip's
    // length plus 0.1 seconds of game time.
    void Play(const Engine::AudioClipPtr& clip, bool loop);

protected:
    void Awake() override;

private:
    void ReturnToPool();
};

class SoundManager : public Engine::Component {
public:
    static inline Engine::Ref<SoundManager> instance;

    // The clips set on the object, registered by name when it starts.
    std::vector<Engine::AudioClipPtr> sounds;
    // The voice pool on the same object; its template carries an audio source and a SoundFx.
    Engine::Ref<ObjectPool> soundPool;
    std::map<std::string, Engine::AudioClipPtr> nameToSound;
    // The music, found by its object's name "BackgroundMusic" when the manager starts.
    Engine::Ref<BackgroundMusic> bgMusic;

    // Plays the clip registered under the name, when sound is on. An unknown name plays nothing
    // (and is logged: it is the caller's mistake).
    void PlaySound(const std::string& soundName, bool loop);
    // Plays the clip, when sound is on.
    void PlaySound(const Engine::AudioClipPtr& clip, bool loop);

    // Registers clips by their names. A name already registered keeps its first clip (logged).
    void AddSounds(const std::vector<Engine::AudioClipPtr>& clips);
    // Unregisters clips by their names; absent names are ignored.
    void RemoveSounds(const std::vector<Engine::AudioClipPtr>& clips);

    // The switches (1 on, 0 off). The music is muted when it is switched off and unmuted when on.
    void SetSoundEnabled(int value);
    void SetMusicEnabled(int value);
    void ToggleSound();
    void ToggleMusic();

protected:
    void Awake() override;
    void Start() override;

private:
    void MuteMusic(bool mute);
};

// Lets a button or an animation play a named effect.
class PlaySound : public Engine::Component {
public:
    // Plays the effect once when the sound service exists; nothing otherwise.
    void Play(const std::string& soundName);
};

}  // namespace Ostrevan::Core
