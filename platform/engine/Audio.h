#pragma once
// Sound: clips, the clip registry, the audio back end and the AudioSource component.
//
// A clip has a name, a length in seconds and mono samples; generated clips make their samples
// on first use, so a run that never hears them (headless, tests, no audio device) never makes
// them. The back end plays clips: SDL_mixer in the app (MixerAudio.h), or the silent back end,
// which is used when no audio device opens and in tests. Either way an AudioSource keeps its own
// play state from the clip's length, so the game behaves the same with sound or without: a
// source is playing until its clip's length has passed (scaled by pitch), a looping one until it
// is stopped. Play time is real time (the game's time scale does not slow sound down), and it
// stands still while the application is paused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Result.h"

namespace Engine {

class AudioClip {
public:
    // A clip of the given mono samples (-1..1) at a sample rate.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int frequency, std::vector<float> samples);
    // A clip whose samples a generator makes on first use; it must make length x frequency
    // samples (rounded), and a shorter or longer result is padded or cut to that.
    static std::shared_ptr<AudioClip> Lazy(std::string name, double length, int frequency,
                                           std::function<std::vector<float>()> generate);

    const std::string& name() const { return name_; }
    double length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }  // samples per second
    int channels() const { return 1; }
    size_t sampleCount() const { return sampleCount_; }
    bool hasSamples() const { return made_; }
    // The samples, made now if the clip is generated.
    const std::vector<float>& samples();

private:
    AudioClip(std::string name, double length, int frequency);
    std::string name_;
    double length_;
    int frequency_;
    size_t sampleCount_;
    bool made_ = false;
    std::vector<float> samples_;
    std::function<std::vector<float>()> generate_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// Clips by name, as the game's sound service and its templates find them.
class AudioClips {
public:
    // A second clip under a taken name, an empty name or a missing clip is an error.
    static Result<void> Register(AudioClipPtr clip);
    static void Unregister(std::string_view name);
    // The clip of a name; an unknown name answers null and logs one error line (once per name).
    static AudioClipPtr Get(std::string_view name);
    // The same without the error line.
    static AudioClipPtr Find(std::string_view name);
    static bool Has(std::string_view name) { return Find(name) != nullptr; }
    static std::vector<std::string> Names();  // sorted
    static void Clear();
};

using VoiceId = uint64_t;

struct VoiceSettings {
    bool loop = false;
    float volume = 1;  // 0..1; a muted source plays at 0
    float pitch = 1;   // playback speed: 2 plays an octave up in half the time
};

// What plays the sound. Sources ask it to start, stop, pause and change the volume of voices;
// the play state the game reads is kept by the sources themselves.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string name() const = 0;
    virtual bool audible() const = 0;
    // Starts a clip; 0 when it could not start (the source then plays on without sound).
    virtual VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    // Stops a voice now.
    virtual void Stop(VoiceId voice) = 0;
    // Forgets a voice whose clip has played to its end (it is not cut short).
    virtual void Release(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Voices started and not yet stopped or released.
    virtual size_t voiceCount() const = 0;
};

// The back end that plays nothing: it hands out voices and counts them.
class SilentAudio final : public AudioBackend {
public:
    std::string name() const override { return "silent"; }
    bool audible() const override { return false; }
    VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Release(VoiceId voice) override;
    void SetPaused(VoiceId, bool) override {}
    void SetVolume(VoiceId, float) override {}
    size_t voiceCount() const override { return live_.size(); }
    uint64_t voicesStarted() const { return started_; }

private:
    std::vector<VoiceId> live_;
    uint64_t started_ = 0;
};

class Audio {
public:
    // The back end in use: the silent one until another is installed.
    static AudioBackend& backend();
    // Installs a back end (null: the silent one). Voices of the old back end are gone.
    static void Use(std::unique_ptr<AudioBackend> backend);
};

// Plays clips from an object. `Play` plays the source's clip (from the start, looping when
// `loop` is set); `PlayOneShot` plays any clip once over it without touching the source's own
// clip, play state or time. Disabling or destroying the source stops everything it plays.
class AudioSource final : public Component {
public:
    const AudioClipPtr& clip() const { return clip_; }
    void SetClip(AudioClipPtr clip);  // a playing source stops first, as a new record would
    bool loop() const { return loop_; }
    // Takes effect at the end of the current pass.
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);  // 0.05..4; applies to what is played next
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // a muted source goes on playing, silently

    void Play();
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();

    // True from Play until the clip has played through (never, when looping) or until Stop;
    // false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Position in the clip in seconds (0 when stopped).
    double time() const { return time_; }
    // One-shots still sounding.
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    struct OneShot {
        VoiceId voice;
        double remaining;  // seconds of real time
        float scale;       // its volume against the source's
    };
    float EffectiveVolume(float scale = 1) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyPause();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1, pitch_ = 1, playPitch_ = 1;
    bool mute_ = false;
    bool playing_ = false, paused_ = false, applicationPaused_ = false;
    bool voiceLoops_ = false;  // the running voice was started looping
    double time_ = 0;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace Engine
