/*
 * Plays clips as voices on a fixed set of SDL_mixer channels. Start fetches or builds the
 * converted chunk, plays it on a free channel and records the new voice id in two tables, from
 * channel to voice and from voice to channel. Later calls look the id up in both, so an old id
 * cannot touch a channel that a newer voice has taken. OpenMixerAudio must succeed before a
 * backend exists, and the backend's destructor shuts down what it opened.
 */
#include "platform/engine/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

// Sets both the number of mixer channels allocated and the size of owner_, which is indexed by
// channel; the two must agree.
constexpr int kChannels = 32;

class MixerAudio final : public AudioBackend {
public:
    MixerAudio(int frequency, Uint16 format, int channels)
        : frequency_(frequency), format_(format), outChannels_(channels), owner_(kChannels, 0) {}

    ~MixerAudio() override {
        // Playback stops first because the mixer reads the chunks' buffers while a channel plays.
        // The buffers themselves go with chunks_, after this body has closed the device.
        Mix_HaltChannel(-1);
        for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);  // buffers are ours
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string name() const override { return "SDL_mixer"; }
    bool audible() const override { return true; }

    // Returns 0 when nothing plays: no clip, no samples, a failed conversion or no free channel.
    VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override {
        Mix_Chunk* chunk = ChunkFor(clip, settings.pitch);
        if (!chunk) return 0;
        int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return 0;  // every channel busy: this one goes unheard
        // A channel keeps the volume last set on it, so each voice has to set its own.
        Mix_Volume(channel, ToMixVolume(settings.volume));
        VoiceId id = ++next_;
        owner_[channel] = id;
        channelOf_[id] = channel;
        return id;
    }

    void Stop(VoiceId voice) override {
        if (int ch = Channel(voice); ch >= 0) Mix_HaltChannel(ch);
        Forget(voice);
    }
    // Drops the id without halting the sound, which goes on but can no longer be controlled
    // through this voice.
    void Release(VoiceId voice) override { Forget(voice); }
    void SetPaused(VoiceId voice, bool paused) override {
        if (int ch = Channel(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
    }
    void SetVolume(VoiceId voice, float volume) override {
        if (int ch = Channel(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
    }
    // Counts voices not yet stopped or released, including those whose sound has already ended.
    size_t voiceCount() const override { return channelOf_.size(); }

private:
    struct Converted {
        // Holds the sample data that chunk points into, so it must not be resized once the chunk
        // is made.
        std::vector<Uint8> buffer;
        Mix_Chunk* chunk = nullptr;
        AudioClipPtr clip;  // keeps the key's clip alive
    };

    static int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

    // The channel still playing a voice: a channel that finished and was taken by a later voice
    // is not this voice's any more.
    int Channel(VoiceId voice) const {
        auto it = channelOf_.find(voice);
        if (it == channelOf_.end()) return -1;
        // If voice 5 ended on channel 3 and voice 9 then took it, owner_[3] is 9 and voice 5 gets
        // -1.
        return owner_[it->second] == voice ? it->second : -1;
    }
    void Forget(VoiceId voice) {
        auto it = channelOf_.find(voice);
        if (it == channelOf_.end()) return;
        // Clears the slot only while it is still this voice's; otherwise a newer voice would lose
        // its channel.
        if (owner_[it->second] == voice) owner_[it->second] = 0;
        channelOf_.erase(it);
    }

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch) {
        if (!clip) return nullptr;
        // Pitch is keyed in hundredths, so 1.5 becomes 150, and 1.001 shares the conversion made
        // for 1.0.
        const int pitchKey = static_cast<int>(std::lround(pitch * 100));
        // The key holds the clip's bare address. The entry's own reference to the clip prevents a
        // new clip from appearing at that address and getting the old sound.
        auto key = std::make_pair(clip.get(), pitchKey);
        if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

        const std::vector<float>& samples = clip->samples();
        if (samples.empty()) return nullptr;
        // Played at another pitch, the clip is taken as recorded at a scaled rate.
        const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * pitchKey / 100.0)));
        SDL_AudioCVT cvt;
        // The samples are read as one channel of floats. A 44100 Hz clip at pitch 1.5 is declared
        // as 66150 Hz, so on a 44100 Hz device it shrinks to two thirds of its length and sounds
        // higher.
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, sourceRate, format_, static_cast<Uint8>(outChannels_),
                              frequency_) < 0) {
            LogOnce("cannot convert the clip \"" + clip->name() + "\": " + SDL_GetError());
            return nullptr;
        }
        Converted c;
        c.clip = clip;
        const size_t bytes = samples.size() * sizeof(float);
        // SDL converts in place and may need more room on the way, by up to len_mult times the
        // source size.
        c.buffer.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(c.buffer.data(), samples.data(), bytes);
        if (cvt.needed) {
            cvt.len = static_cast<int>(bytes);
            cvt.buf = c.buffer.data();
            if (SDL_ConvertAudio(&cvt) < 0) {
                LogOnce("cannot convert the clip \"" + clip->name() + "\": " + SDL_GetError());
                return nullptr;
            }
            c.buffer.resize(static_cast<size_t>(cvt.len_cvt));
        }
        // The chunk refers to this buffer and does not copy it, so it is made after the last
        // resize.
        c.chunk = Mix_QuickLoad_RAW(c.buffer.data(), static_cast<Uint32>(c.buffer.size()));
        if (!c.chunk) return nullptr;
        // Moving the vector hands over its storage without relocating it, so the chunk's pointer
        // stays valid inside the map.
        return chunks_.emplace(key, std::move(c)).first->second.chunk;
    }

    // One flag serves every clip. Failed conversions are not cached, so each new Start of a bad
    // clip would otherwise log again.
    void LogOnce(const std::string& line) {
        if (!conversionLogged_) Log::Error(line);
        conversionLogged_ = true;
    }

    int frequency_;
    Uint16 format_;
    int outChannels_;
    std::vector<VoiceId> owner_;  // by channel: the voice it plays, 0 when none
    std::map<VoiceId, int> channelOf_;
    std::map<std::pair<const AudioClip*, int>, Converted> chunks_;
    // Incremented before use, so the first id is 1 and 0 stays free to mean no voice.
    VoiceId next_ = 0;
    bool conversionLogged_ = false;
};

// The sound libraries under SDL (ALSA above all) print their own lines to the console while
// they look for a device that is not there; the reason comes back through SDL_GetError and is
// logged once, so their console output is set aside while the device opens.
class QuietConsole {
public:
    QuietConsole() {
        // Sends out text buffered earlier while stderr still leads to the console.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int devNull = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        // After dup2, stderr holds its own reference to the null device, so this descriptor is no
        // longer needed.
        if (devNull >= 0) close(devNull);
    }
    ~QuietConsole() {
        // Flushed before the restore, so that text buffered in the meantime goes to the null
        // device too.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietConsole(const QuietConsole&) = delete;
    QuietConsole& operator=(const QuietConsole&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

Result<std::unique_ptr<AudioBackend>> OpenMixerAudio() {
    std::string failure;
    {
        // The inner scope ends before any logging, so stderr is back by then.
        QuietConsole quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("no audio: ") + SDL_GetError();
        } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            failure = std::string("no audio device: ") + Mix_GetError();
            // No backend will exist to undo the SDL_InitSubSystem above, so it is undone here,
            // after the error text has been copied.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) return Err(failure);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those requested; clips must be converted
    // to the actual ones.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kChannels);
    Log::Info(Log::Join("sound through ", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", " at ",
                        frequency, " Hz"));
    return std::unique_ptr<AudioBackend>(new MixerAudio(frequency, format, channels));
}

void OpenAudioDevice() {
    auto opened = OpenMixerAudio();
    if (opened) {
        Audio::Use(std::move(*opened));
        return;
    }
    Audio::Use(nullptr);
    Log::Info("the game runs without sound (" + opened.error() + ")");
}

}  // namespace Engine
