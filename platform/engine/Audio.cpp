/*
 * Keeps a table of clips by name, one installed back end, and the play state of each source. A
 * source asks the back end for a voice but measures progress itself: Update adds real time to
 * time_ and ends or wraps the pass at the clip's length, so a voice id of 0 costs only the sound.
 * One-shots run beside the main clip, each with its own countdown. Voices that ran out are
 * released, those cut short are stopped.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

constexpr float kMinPitch = 0.05f, kMaxPitch = 4.0f;

struct ClipRegistry {
    // The transparent comparator lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, AudioClipPtr, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

ClipRegistry& Clips() {
    static ClipRegistry r;
    return r;
}

// The pointer is never null: it starts as the silent back end and Use puts a new silent one in
// place of null, so backend() dereferences it unchecked.
std::unique_ptr<AudioBackend>& Installed() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudio>();
    return backend;
}

}  // namespace

// ---- clips ----

AudioClip::AudioClip(std::string name, double length, int frequency)
    : name_(std::move(name)), length_(std::max(0.0, length)), frequency_(std::max(1, frequency)),
      sampleCount_(static_cast<size_t>(std::llround(length_ * frequency_))) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int frequency, std::vector<float> samples) {
    frequency = std::max(1, frequency);
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), static_cast<double>(samples.size()) / frequency, frequency));
    // The exact count replaces the one the constructor rounded from length times frequency, so it
    // always matches the vector.
    clip->sampleCount_ = samples.size();
    clip->samples_ = std::move(samples);
    clip->made_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Lazy(std::string name, double length, int frequency,
                                           std::function<std::vector<float>()> generate) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), length, frequency));
    clip->generate_ = std::move(generate);
    return clip;
}

const std::vector<float>& AudioClip::samples() {
    if (!made_) {
        if (generate_) samples_ = generate_();
        generate_ = nullptr;
        // Whatever the generator returned ends up sampleCount_ long: 0.5 s at 44100 gives 22050
        // values, with zeros filling a short result. Without a generator the clip is silence of
        // full length.
        samples_.resize(sampleCount_, 0.0f);
        made_ = true;
    }
    return samples_;
}

Result<void> AudioClips::Register(AudioClipPtr clip) {
    if (!clip) return Err("no clip given");
    if (clip->name().empty()) return Err("a clip needs a name");
    // emplace leaves an existing entry alone, so the first clip under a name stays.
    auto [it, added] = Clips().clips.emplace(clip->name(), clip);
    if (!added) return Err("the clip name \"" + clip->name() + "\" is already registered");
    // Forgetting the earlier miss means that the name is logged again if it is unregistered and
    // then asked for.
    Clips().reportedMissing.erase(clip->name());
    return Ok();
}

void AudioClips::Unregister(std::string_view name) {
    auto& c = Clips().clips;
    if (auto it = c.find(name); it != c.end()) c.erase(it);
}

AudioClipPtr AudioClips::Find(std::string_view name) {
    auto& c = Clips().clips;
    auto it = c.find(name);
    return it == c.end() ? nullptr : it->second;
}

AudioClipPtr AudioClips::Get(std::string_view name) {
    if (AudioClipPtr clip = Find(name)) return clip;
    if (Clips().reportedMissing.emplace(name).second)
        Log::Error("no sound clip registered under \"" + std::string(name) + "\"");
    return nullptr;
}

std::vector<std::string> AudioClips::Names() {
    std::vector<std::string> out;
    for (const auto& [name, clip] : Clips().clips) out.push_back(name);
    return out;
}

void AudioClips::Clear() {
    Clips().clips.clear();
    Clips().reportedMissing.clear();
}

// ---- back ends ----

VoiceId SilentAudio::Start(const AudioClipPtr& clip, const VoiceSettings&) {
    if (!clip) return 0;
    // Counting up before use makes the first id 1, which leaves 0 free to mean "no voice".
    VoiceId id = ++started_;
    live_.push_back(id);
    return id;
}

void SilentAudio::Stop(VoiceId voice) { std::erase(live_, voice); }
void SilentAudio::Release(VoiceId voice) { std::erase(live_, voice); }

AudioBackend& Audio::backend() { return *Installed(); }

void Audio::Use(std::unique_ptr<AudioBackend> backend) {
    Installed() = backend ? std::move(backend) : std::make_unique<SilentAudio>();
}

// ---- sources ----

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again must not interrupt it. A different one ends the main voice only;
    // one-shots go on.
    if (clip_ == clip) return;
    if (playing_) {
        if (voice_) Audio::backend().Stop(voice_);
        voice_ = 0;
        playing_ = paused_ = false;
        time_ = 0;
    }
    clip_ = std::move(clip);
}

// Only the flag changes here. Update reads it when the pass ends and compares it with voiceLoops_,
// which remembers how the running voice was started.
void AudioSource::SetLoop(bool loop) { loop_ = loop; }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) Audio::backend().SetVolume(voice_, EffectiveVolume());
    for (const OneShot& s : oneShots_) Audio::backend().SetVolume(s.voice, EffectiveVolume(s.scale));
}

void AudioSource::SetPitch(float pitch) { pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch); }

void AudioSource::SetMute(bool mute) {
    if (mute_ == mute) return;
    mute_ = mute;
    // Handing the stored volume back sends the new effective volume, 0 when muted, to the running
    // voices while volume_ keeps its value.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (voice_) Audio::backend().Stop(voice_);
    voice_ = 0;
    time_ = 0;
    paused_ = false;
    // A clip of no length never starts, which also keeps the divisor of fmod in Update above zero.
    playing_ = clip_ && clip_->length() > 0;
    if (!playing_) return;
    // The pitch is frozen for this run, so time_ advances at the speed the voice was given even if
    // SetPitch is called meanwhile.
    playPitch_ = pitch_;
    voiceLoops_ = loop_;
    voice_ = Audio::backend().Start(clip_, {loop_, EffectiveVolume(), playPitch_});
    // A source started while the application is paused has its new voice paused at once.
    ApplyPause();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip || clip->length() <= 0) return;
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    VoiceId v = Audio::backend().Start(clip, {false, EffectiveVolume(volumeScale), pitch_});
    // The countdown is in real seconds: a 3 s clip at pitch 1.5 lasts 2 s. The entry is kept even
    // when the voice is 0, so oneShotCount is the same without sound.
    oneShots_.push_back({v, clip->length() / pitch_, volumeScale});
    if (applicationPaused_ && v) Audio::backend().SetPaused(v, true);
}

void AudioSource::Stop() {
    AudioBackend& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    for (const OneShot& s : oneShots_)
        if (s.voice) b.Stop(s.voice);
    oneShots_.clear();
    voice_ = 0;
    playing_ = paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    ApplyPause();
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    ApplyPause();
}

// Either flag alone holds the voice, so lifting one of them while the other is set leaves it
// paused.
void AudioSource::ApplyPause() {
    if (voice_) Audio::backend().SetPaused(voice_, paused_ || applicationPaused_);
}

void AudioSource::Update() {
    if (applicationPaused_) return;
    const double dt = Time::unscaledDeltaTime();
    AudioBackend& b = Audio::backend();
    if (playing_ && !paused_) {
        time_ += dt * playPitch_;
        const double length = clip_->length();
        if (time_ >= length) {
            if (loop_) {
                // The overshoot is carried into the next pass: with a 2 s clip, 2.05 becomes 0.05.
                // A frame longer than several passes wraps correctly too.
                time_ = std::fmod(time_, length);
                // Looping switched on during a single pass: the next pass needs a looping voice.
                if (!voiceLoops_) {
                    if (voice_) b.Release(voice_);
                    voice_ = b.Start(clip_, {true, EffectiveVolume(), playPitch_});
                    voiceLoops_ = true;
                }
            } else {
                // A voice started looping goes on by itself: stop it where the pass ends.
                if (voice_) voiceLoops_ ? b.Stop(voice_) : b.Release(voice_);
                voice_ = 0;
                playing_ = false;
                time_ = 0;
            }
        }
    }
    // Pausing the source does not hold one-shots; only an application pause does, through the
    // early return above.
    for (OneShot& s : oneShots_) s.remaining -= dt;
    std::erase_if(oneShots_, [&](const OneShot& s) {
        // Repeated subtraction can leave a tiny rounding rest; the tolerance counts it as finished
        // instead of keeping the one-shot for another frame.
        if (s.remaining > 1e-9) return false;
        if (s.voice) b.Release(s.voice);
        return true;
    });
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
    if (applicationPaused_ == paused) return;
    applicationPaused_ = paused;
    ApplyPause();
    // ApplyPause covers only the main voice, so one-shots are paused and resumed here.
    for (const OneShot& s : oneShots_)
        if (s.voice) Audio::backend().SetPaused(s.voice, paused);
}

}  // namespace Engine
