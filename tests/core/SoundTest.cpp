// The sound service: effects by name on pooled voices that come back after the clip's length plus
// 0.1 s of game time, the sound and music switches, and the registration of clips by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/BackgroundMusic.h"
#include "game/core/ObjectPool.h"
#include "game/core/PlayerKeys.h"
#include "game/core/SoundManager.h"
#include "platform/data/Prefs.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Time.h"
#include "support/Harness.h"

namespace {

using namespace Ostrevan::Core;
namespace Keys = Ostrevan::Game::Common::Keys;
using Engine::Prefs;

// The loader hands back no samples, so a clip's length here is simply the number passed in. The
// tests can therefore time a voice against 1.5 s or 0.1 s without audio data.
Engine::AudioClipPtr Clip(const std::string& name, double length) {
    return Engine::AudioClip::Lazy(name, length, 8000, [] { return std::vector<float>{}; });
}

// The pool calls this when it needs a new voice. Both components sit on one object, so the tests
// can reach the AudioSource through SoundFx and read from the object's active flag whether the
// voice is out or back.
Engine::Object* BuildVoice(Engine::Object* parent) {
    Engine::Object* voice = Engine::Object::Create("Voice", parent);
    voice->AddComponent<Engine::AudioSource>();
    voice->AddComponent<SoundFx>();
    return voice;
}

// A sound manager with a voice pool and two clips, and the music object beside it, started.
class SoundTest : public ::testing::Test {
protected:
    // Order matters: the switches are stored before the objects that read them exist, and the
    // template and clips are set before the first frame, after which the tests expect the names
    // registered and the music playing.
    void SetUp() override {
        Prefs::SetInt(Keys::sound_enabled, 1);
        Prefs::SetInt(Keys::music_enabled, 1);
        Engine::Object* object = Engine::Object::Create("SoundManager");
        pool = object->AddComponent<ObjectPool>();
        pool->template_ = Engine::Template{"Voice", BuildVoice};
        manager = object->AddComponent<SoundManager>();
        manager->sounds = {Clip("Win", 1.5), Clip("Button", 0.1)};
        Engine::Object* music = Engine::Object::Create("BackgroundMusic");
        track = music->AddComponent<Engine::AudioSource>();
        track->SetClip(Clip("Music", 20));
        track->SetLoop(true);
        music->AddComponent<BackgroundMusic>();
        h.Step();
    }
    // Passing true includes inactive children, so voices lying in the pool count as well. The size
    // therefore tells how many voices were built, not how many are sounding.
    std::vector<SoundFx*> Voices() const { return pool->gameObject()->GetComponentsInChildren<SoundFx>(true); }

    // The pointers below belong to the run built in SetUp(). A test that calls h.Restart() has to
    // create its own objects and leave these alone.
    TestSupport::Harness h;
    ObjectPool* pool = nullptr;
    SoundManager* manager = nullptr;
    Engine::AudioSource* track = nullptr;
};

TEST_F(SoundTest, AtStartTheClipsAreRegisteredByNameAndTheMusicPlays) {
    EXPECT_EQ(SoundManager::instance.get(), manager);
    ASSERT_EQ(manager->nameToSound.size(), 2u);
    EXPECT_EQ(manager->nameToSound.at("Win")->length(), 1.5);
    // SetUp() never assigns bgMusic, so this shows that the manager and the music object find each
    // other during start.
    ASSERT_TRUE(manager->bgMusic);
    EXPECT_TRUE(track->isPlaying());
    EXPECT_FALSE(track->mute());
}

TEST_F(SoundTest, AVoiceComesBackAfterTheClipsLengthAndATenthOfGameTime) {
    manager->PlaySound("Win", false);
    ASSERT_EQ(Voices().size(), 1u);
    // The raw pointer stays usable through the whole test because the pool deactivates a voice and
    // keeps it for the next sound.
    Engine::AudioSource* voice = Voices()[0]->audioSource.get();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip()->name(), "Win");
    // 1.55 s lies between the end of the clip at 1.5 s and the return at 1.6 s. The next 0.1 s
    // brings the total to 1.65 s, just past it.
    h.RunFor(1.55);
    EXPECT_TRUE(voice->gameObject()->activeSelf());
    h.RunFor(0.1);
    EXPECT_FALSE(voice->gameObject()->activeSelf()) << "back in the pool after 1.6 s";
    EXPECT_EQ(pool->instances.size(), 1u);

    // The pool reuses it; paused, the voice stays out.
    manager->PlaySound("Win", true);
    EXPECT_EQ(Voices().size(), 1u);
    // At time scale 0, three seconds of frames add no game time, although a delay of 1.6 s in real
    // time would have run out. After the scale is back at 1, the full 1.6 s still has to pass,
    // which 1.7 s covers.
    Engine::Time::SetTimeScale(0);
    h.RunFor(3.0);
    EXPECT_TRUE(voice->gameObject()->activeSelf());
    Engine::Time::SetTimeScale(1);
    h.RunFor(1.7);
    EXPECT_FALSE(voice->gameObject()->activeSelf()) << "a looping effect ends with its voice's return";
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(SoundTest, WithSoundOffNoVoiceIsTakenAndNothingPlays) {
    manager->SetSoundEnabled(0);
    manager->PlaySound("Button", false);
    // PlaySound() takes a name or a clip, and the switch has to hold for both. An empty Voices()
    // then means that not even an inactive voice was built.
    manager->PlaySound(manager->nameToSound.at("Win"), false);
    EXPECT_TRUE(Voices().empty());
    manager->ToggleSound();
    EXPECT_EQ(Prefs::GetInt(Keys::sound_enabled), 1);
    manager->PlaySound("Button", false);
    EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(SoundTest, ToggleMusicMutesAndUnmutesTheMusic) {
    manager->ToggleMusic();
    EXPECT_EQ(Prefs::GetInt(Keys::music_enabled), 0);
    EXPECT_TRUE(track->mute());
    EXPECT_TRUE(track->isPlaying()) << "muted, not stopped";
    manager->ToggleMusic();
    EXPECT_EQ(Prefs::GetInt(Keys::music_enabled), 1);
    EXPECT_FALSE(track->mute());
    // SetMusicEnabled() sets the state outright, with 0 for muted and 1 for audible, where
    // ToggleMusic() flips whatever is there.
    manager->SetMusicEnabled(0);
    EXPECT_TRUE(track->mute());
    manager->SetMusicEnabled(1);
    EXPECT_FALSE(track->mute());
}

TEST_F(SoundTest, AddingANameTwiceKeepsTheFirstClipAndUnknownNamesPlayNothing) {
    // Both clips are called "Win", so only comparing the pointers can tell whether the first one
    // was kept.
    Engine::AudioClipPtr first = manager->nameToSound.at("Win");
    manager->AddSounds({Clip("Win", 3.0), Clip("Bomb", 0.4)});
    EXPECT_EQ(manager->nameToSound.at("Win"), first);
    EXPECT_TRUE(h.Logged("the sound \"Win\" is registered already"));
    EXPECT_EQ(manager->nameToSound.count("Bomb"), 1u);

    // Removal goes by name: this "Bomb" is a new clip object, not the one added above, and it
    // still takes the entry out. A name that was not registered is passed over.
    manager->RemoveSounds({Clip("Bomb", 0.4), Clip("NeverAdded", 1)});
    EXPECT_EQ(manager->nameToSound.count("Bomb"), 0u);
    manager->PlaySound("Bomb", false);
    EXPECT_TRUE(Voices().empty());
    EXPECT_TRUE(h.Logged("no sound named \"Bomb\""));
}

TEST_F(SoundTest, MusicOffAtStartStartsTheMusicMuted) {
    Prefs::SetInt(Keys::music_enabled, 0);
    // The fixture has already started with music on, so a new run is needed for the stored 0 to be
    // read at start. No SoundManager is built this time, which shows that the music applies the
    // switch without one.
    h.Restart();
    Engine::Object* music = Engine::Object::Create("BackgroundMusic");
    auto* source = music->AddComponent<Engine::AudioSource>();
    source->SetClip(Clip("Music", 20));
    music->AddComponent<BackgroundMusic>();
    h.Step();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->mute());
}

TEST_F(SoundTest, ASecondManagerOrMusicGoesAndTheFirstStays) {
    auto* secondManager = Engine::Object::Create("SoundManager2")->AddComponent<SoundManager>();
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The check
    // comes after a frame so that the duplicates have had time to go.
    Engine::Ref<Engine::Object> second = secondManager->gameObject();
    auto* music = Engine::Object::Create("BackgroundMusic2");
    music->AddComponent<Engine::AudioSource>();
    music->AddComponent<BackgroundMusic>();
    Engine::Ref<Engine::Object> secondMusic = music;
    h.Step();
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondMusic);
    EXPECT_EQ(SoundManager::instance.get(), manager);
}

// A plain TEST without the fixture, so no manager exists when Play() is called. The call has to
// return quietly, without logging an error.
TEST(PlaySoundTest, WithoutASoundManagerPlaysNothing) {
    TestSupport::Harness h;
    auto* player = Engine::Object::Create("Button")->AddComponent<PlaySound>();
    player->Play("Button");
    h.Step();
    EXPECT_EQ(h.ErrorCount(), 0);
}

}  // namespace
