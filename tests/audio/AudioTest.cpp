// Sound: the clip registry, the play state an AudioSource keeps on the silent back end (the one
// tests and machines without an audio device use), the SDL_mixer back end under SDL's dummy
// audio driver, and the game's synthesised clips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "game/content/sound/GameSounds.h"
#include "platform/engine/Audio.h"
#include "platform/engine/MixerAudio.h"
#include "platform/engine/Time.h"
#include "support/Harness.h"

namespace {

using namespace Engine;

// The clip runs at 1000 samples a second, so its length is its sample count over 1000: 0.5 s gives
// 500 samples. The constant 0.1 makes no sound worth hearing; the tests that use these clips check
// names, times and voices, not what is in the samples.
AudioClipPtr Clip(const std::string& name, double seconds) {
    return AudioClip::FromSamples(name, 1000, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}

// SetUp puts a silent back end in place and gives one source a half-second clip, which the time
// windows in the tests are worked out from. Both pointers are borrowed: the back end belongs to
// Audio and the source to its object. TearDown gives up the back end while the harness member
// still exists, since members are destroyed after it.
struct SourceTest : ::testing::Test {
    void SetUp() override {
        auto owned = std::make_unique<SilentAudio>();
        // Taken before the move below, which leaves owned empty.
        silent = owned.get();
        Audio::Use(std::move(owned));
        source = Object::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Clip("Half", 0.5));
    }
    void TearDown() override { Audio::Use(nullptr); }

    TestSupport::Harness harness;
    SilentAudio* silent = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SourceTest, PlaysForTheClipsLengthScaledByPitch) {
    struct Case {
        const char* name;
        float pitch;
        double stillPlayingAt, stoppedAt;
    };
    // The windows straddle the end of the 0.5 s clip: it lasts 0.5 / pitch, so 0.25 s at pitch 2
    // (playing at 0.2, over by 0.3) and 1 s at pitch 0.5 (playing at 0.95, over by 1.05).
    const Case cases[] = {{"normal pitch", 1, 0.45, 0.55}, {"double pitch", 2, 0.2, 0.3}, {"half pitch", 0.5, 0.95, 1.05}};
    for (const Case& c : cases) {
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->isPlaying()) << c.name;
        EXPECT_EQ(silent->voiceCount(), 1u) << c.name;
        harness.RunFor(c.stillPlayingAt);
        EXPECT_TRUE(source->isPlaying()) << c.name;
        // At pitch 2, 0.2 s of running puts the place at 0.4 in the clip. The tolerance leaves
        // room for time moving in whole frames.
        EXPECT_NEAR(source->time(), c.stillPlayingAt * c.pitch, 0.02) << c.name << ": time runs in clip seconds";
        // RunFor counts from now, so only the rest of the way to stoppedAt is run.
        harness.RunFor(c.stoppedAt - c.stillPlayingAt);
        EXPECT_FALSE(source->isPlaying()) << c.name;
        EXPECT_EQ(source->time(), 0) << c.name;
        EXPECT_EQ(silent->voiceCount(), 0u) << c.name << ": the voice is let go";
    }
}

TEST_F(SourceTest, ALoopPlaysUntilStoppedAndEndsItsPassWhenLoopingIsSwitchedOff) {
    source->SetLoop(true);
    source->Play();
    // Three passes of 0.5 s and 0.1 s into the fourth, hence the 0.1 expected below.
    harness.RunFor(1.6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.1, 0.02) << "time wraps each pass";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);
    EXPECT_EQ(silent->voiceCount(), 0u);

    source->Play();
    harness.RunFor(0.2);
    // Looping goes off 0.2 s into a pass. The checks then fall at 0.45 s, before the pass ends at
    // 0.5, and at 0.55 s, after it.
    source->SetLoop(false);
    harness.RunFor(0.25);
    EXPECT_TRUE(source->isPlaying()) << "the pass under way finishes";
    harness.RunFor(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->voiceCount(), 0u) << "the looping voice is stopped, not left running";
}

TEST_F(SourceTest, PauseHoldsThePlaceAndPlayStartsAgain) {
    source->Play();
    harness.RunFor(0.2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    // Twice the clip's length, so a clock that kept running through the pause would have reached
    // the end.
    harness.RunFor(1.0);
    EXPECT_NEAR(source->time(), 0.2, 0.02);
    source->UnPause();
    harness.RunFor(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4, 0.02);
    // Called while the clip is still playing at 0.4 s; the voice count below shows that the
    // restart does not stack a second voice on the first.
    source->Play();
    EXPECT_EQ(source->time(), 0) << "Play restarts the clip";
    EXPECT_EQ(silent->voiceCount(), 1u) << "on one voice";
}

TEST_F(SourceTest, SoundRunsInRealTimeMutedOrNotButStandsStillWhileTheApplicationIsPaused) {
    source->SetMute(true);
    Time::SetTimeScale(0);
    source->Play();
    harness.RunFor(0.3);
    EXPECT_NEAR(source->time(), 0.3, 0.02) << "neither muting nor the game's time scale stops the clock";
    harness.world().SendApplicationPause(true);
    // Far more than the 0.2 s the clip has left. Once the pause is lifted, 0.3 s more brings it to
    // 0.6 s and past its end.
    harness.RunFor(2.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3, 0.02);
    harness.world().SendApplicationPause(false);
    harness.RunFor(0.3);
    EXPECT_FALSE(source->isPlaying());
    // The time scale is set through a static call and would carry over to later tests. The checks
    // above are all EXPECT, so a failing one still reaches this line.
    Time::SetTimeScale(1);
}

TEST_F(SourceTest, OneShotsPlayOverTheClipWithoutTouchingItsState) {
    source->PlayOneShot(Clip("Tick", 0.1));
    source->PlayOneShot(Clip("Tick", 0.1));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->oneShotCount(), 2);
    EXPECT_EQ(silent->voiceCount(), 2u);
    harness.RunFor(0.15);
    EXPECT_EQ(source->oneShotCount(), 0);
    EXPECT_EQ(silent->voiceCount(), 0u);

    source->Play();
    // The 2 s one-shot outlasts the 0.5 s clip: at 0.6 s the clip is over and the one-shot still
    // has 1.4 s to go.
    source->PlayOneShot(Clip("Long", 2));
    harness.RunFor(0.6);
    EXPECT_FALSE(source->isPlaying()) << "the clip ends on its own time";
    EXPECT_EQ(source->oneShotCount(), 1);
}

TEST_F(SourceTest, DisablingOrDestroyingStopsEverything) {
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("Long", 2));
    harness.Step();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(silent->voiceCount(), 0u);
    source->gameObject()->SetActive(true);
    // Gives the source a voice again; without one, a count of 0 after the destruction would prove
    // nothing.
    source->Play();
    Destroy(source->gameObject());
    harness.Step();
    EXPECT_EQ(silent->voiceCount(), 0u);
}

TEST(AudioClipsTest, RegistryFindsByNameAndReportsAMissingNameOnce) {
    TestSupport::Harness harness;
    // The registry is shared by the whole process, and a "Pop" left in it would make the first
    // Register fail.
    AudioClips::Clear();
    ASSERT_TRUE(AudioClips::Register(Clip("Pop", 0.1)).ok());
    EXPECT_FALSE(AudioClips::Register(Clip("Pop", 0.2)).ok()) << "a name is taken once";
    EXPECT_FALSE(AudioClips::Register(Clip("", 0.2)).ok());
    EXPECT_NEAR(AudioClips::Get("Pop")->length(), 0.1, 1e-9);
    EXPECT_EQ(AudioClips::Get("Nope"), nullptr);
    EXPECT_EQ(AudioClips::Get("Nope"), nullptr);
    EXPECT_EQ(harness.ErrorCount(), 1);
    EXPECT_TRUE(harness.Logged("\"Nope\""));
    EXPECT_EQ(AudioClips::Find("Other"), nullptr);
    EXPECT_EQ(harness.ErrorCount(), 1) << "Find is quiet";
    AudioClips::Clear();
}

TEST(MixerAudioTest, PlaysThroughTheDummyDeviceAndRunsSilentWithoutOne) {
    TestSupport::Harness harness;
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned. After this, saved is only
    // tested for null, to tell a variable that was unset from one that had a value.
    std::string keep = saved ? saved : "";

    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    OpenAudioDevice();
    EXPECT_FALSE(Audio::backend().audible());
    int lines = 0;
    for (const LogLine& l : Log::Captured()) lines += l.text.find("without sound") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(harness.ErrorCount(), 0) << "no device is not an error";

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = OpenMixerAudio();
    ASSERT_TRUE(mixer.ok()) << mixer.error();
    Audio::Use(std::move(*mixer));
    EXPECT_TRUE(Audio::backend().audible());
    auto* source = Object::Create("Speaker")->AddComponent<AudioSource>();
    // The declared length and rate agree with what the function makes: 0.5 s at 22050 is 11025
    // samples.
    source->SetClip(AudioClip::Lazy("Tone", 0.5, 22050, [] {
        std::vector<float> s(11025);
        for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(i * 0.1f);
        return s;
    }));
    for (float pitch : {1.0f, 1.5f}) {
        source->SetPitch(pitch);
        source->Play();
        EXPECT_EQ(Audio::backend().voiceCount(), 1u) << pitch;
        source->PlayOneShot(source->clip());
        EXPECT_EQ(Audio::backend().voiceCount(), 2u) << pitch;
        source->SetVolume(0.5f);
        source->Pause();
        source->UnPause();
        // Stop ends the one-shot as well as the clip, so the next pitch starts from no voices and
        // can expect exactly one after Play.
        source->Stop();
        EXPECT_EQ(Audio::backend().voiceCount(), 0u) << pitch;
    }
    Audio::Use(nullptr);
    if (saved)
        setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

struct GameSoundsTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(Game::Sound::RegisterGameSounds().ok()); }
    void TearDown() override { AudioClips::Clear(); }
    TestSupport::Harness harness;
};

TEST_F(GameSoundsTest, EveryNameIsRegisteredWithALengthInRangeAndNothingIsMadeYet) {
    for (auto name : Game::Sound::kEffects) {
        AudioClipPtr clip = AudioClips::Find(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->length(), 0.05) << name;
        EXPECT_LE(clip->length(), 1.5) << name;
        EXPECT_FALSE(clip->hasSamples()) << name;
    }
    AudioClipPtr music = AudioClips::Find(Game::Sound::kBackgroundMusic);
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 8);
    EXPECT_LE(music->length(), 30);
    // The one extra name is the music. An exact count also catches a clip registered outside the
    // list, or a name listed twice.
    EXPECT_EQ(AudioClips::Names().size(), Game::Sound::kEffects.size() + 1);
    EXPECT_TRUE(Game::Sound::RegisterGameSounds().ok()) << "registering again replaces the clips";
}

TEST_F(GameSoundsTest, SynthesisedClipsAreAudibleCleanAndDistinct) {
    std::vector<std::pair<std::string, const std::vector<float>*>> made;
    for (const std::string& name : AudioClips::Names()) {
        AudioClipPtr clip = AudioClips::Find(name);
        const std::vector<float>& s = clip->samples();
        ASSERT_EQ(s.size(), clip->sampleCount()) << name;
        ASSERT_EQ(s.size(), static_cast<size_t>(std::llround(clip->length() * clip->frequency()))) << name;
        float peak = 0, maxStep = 0;
        bool finite = true;
        for (size_t i = 0; i < s.size(); ++i) {
            // Tracked apart from the peak because std::max(peak, NaN) keeps the old peak, so a NaN
            // sample would slip past the limits below.
            finite = finite && std::isfinite(s[i]);
            peak = std::max(peak, std::fabs(s[i]));
            if (i) maxStep = std::max(maxStep, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_TRUE(finite) << name;
        EXPECT_LE(peak, 1.0f) << name << " would clip";
        EXPECT_GT(peak, 0.3f) << name << " is too quiet";
        if (name == Game::Sound::kBackgroundMusic) {
            // The loop's seam is no bigger a step than the music makes anywhere else.
            EXPECT_LE(std::fabs(s.front() - s.back()), maxStep) << name;
        } else {
            // An effect starts from silence and ends in it, so its first and last samples are
            // themselves the size of the jump.
            EXPECT_LT(std::fabs(s.front()), 0.05f) << name << " starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.01f) << name << " ends with a click";
        }
        // Keeps the address of the samples, not a copy; the registry holds the clips until
        // TearDown, after the comparison below.
        made.emplace_back(name, &s);
    }
    // No two clips are the same sound: their common beginnings are far from proportional.
    for (size_t a = 0; a < made.size(); ++a)
        for (size_t b = a + 1; b < made.size(); ++b) {
            const auto &x = *made[a].second, &y = *made[b].second;
            size_t n = std::min(x.size(), y.size());
            double xy = 0, xx = 0, yy = 0;
            for (size_t i = 0; i < n; ++i) {
                xy += x[i] * y[i];
                xx += x[i] * x[i];
                yy += y[i] * y[i];
            }
            // Dividing by both energies takes loudness out: a clip against itself at half volume
            // gives 0.5 / sqrt(0.25) = 1, and an inverted copy gives -1, which fabs below also
            // catches. A silent stretch counts as 0 instead of dividing by zero.
            double correlation = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
            EXPECT_LT(std::fabs(correlation), 0.9) << made[a].first << " and " << made[b].first;
        }
}

}  // namespace
