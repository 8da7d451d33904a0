// Particle effects: bursts, streams, lifetimes, stopping, playing a whole effect object, and
// replaying pooled effects.
#include <gtest/gtest.h>

#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Time.h"
#include "support/Harness.h"
#include "tests/render/RenderScene.h"

using namespace Engine;
using namespace RenderTest;

namespace {

// Checks particle counts, playing and emitting flags, bounds and drawn pixels after a known number
// of harness steps. Emitters built here have play-on-awake off, so their count stays at zero until
// a test calls Play. The tests set the fields first, run a step so the component starts, call
// Play, then step again for the burst to appear. The pooled test builds its own system with the
// default setting, because there activation is what starts the effect.
ParticleSystem* MakeEmitter(const char* name, Object* parent = nullptr) {
    Object* o = Object::Create(name, parent);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    return ps;
}

TEST(ParticleSystemTest, BurstEmitsItsCountOnTheNextStepAndDiesAfterItsLifetime) {
    struct Case {
        const char* name;
        int burst;
        int cap;
        float lifetime;
        int expected;
    };
    const Case cases[] = {
        {"a burst of 12", 12, 1000, 0.5f, 12},
        {"a burst above the cap", 50, 20, 0.5f, 20},
        {"a longer life", 3, 1000, 2.0f, 3},
    };
    for (const Case& c : cases) {
        // A new harness per case keeps the previous case's emitter out of this one.
        TestSupport::Harness harness;
        ParticleSystem* ps = MakeEmitter("effect");
        ps->burstCount = c.burst;
        ps->maxParticles = c.cap;
        ps->lifetime = c.lifetime;
        // Shorter than each lifetime in the table, so it is the living particles that keep
        // isPlaying true later on.
        ps->duration = 0.1f;
        harness.Step();  // the system starts
        ps->Play();
        EXPECT_TRUE(ps->isPlaying()) << c.name;
        EXPECT_EQ(ps->particleCount(), 0) << c.name << ": the burst waits for the next step";
        harness.Step();
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
        // Alive up to just before the end of their lifetime, gone at it.
        int framesOfLife = static_cast<int>(std::lround(c.lifetime * 60));
        // At 60 steps per second a lifetime of 0.5 s is 30 frames: after 29 more steps the
        // particles are still there, and the 30th removes them.
        harness.Step(framesOfLife - 1);
        EXPECT_EQ(ps->particleCount(), c.expected) << c.name;
        EXPECT_TRUE(ps->isPlaying()) << c.name;
        harness.Step();
        EXPECT_EQ(ps->particleCount(), 0) << c.name;
        EXPECT_FALSE(ps->isPlaying()) << c.name;
    }
}

TEST(ParticleSystemTest, StreamEmitsAtItsRateForItsDurationOrUntilStopped) {
    TestSupport::Harness harness;
    ParticleSystem* ps = MakeEmitter("stream");
    ps->burstCount = 0;
    ps->emissionRate = 30;
    ps->duration = 1.0f;
    // Longer than the test runs, so no particle dies and the count equals the number emitted.
    ps->lifetime = 10;
    harness.Step();
    ps->Play();
    harness.RunFor(0.5);
    // 30 per second for 0.5 s gives 15; the tolerance of one allows for where a step boundary
    // falls.
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    EXPECT_TRUE(ps->isEmitting());
    // This brings the total to 1.5 s, yet emission ends at 1.0 s, so the count is 30 and not 45.
    harness.RunFor(1.0);
    EXPECT_NEAR(ps->particleCount(), 30, 1);  // the duration ended
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());  // its particles still live

    ParticleSystem* looping = MakeEmitter("looping");
    looping->burstCount = 5;
    looping->emissionRate = 0;
    looping->duration = 0.5f;
    looping->loop = true;
    looping->lifetime = 10;
    harness.Step();
    looping->Play();
    // The next burst would come at 1.5 s, so three bursts of 5 have been emitted by now.
    harness.RunFor(1.2);
    EXPECT_EQ(looping->particleCount(), 15);  // a burst at 0, 0.5 and 1.0 s
    // Unlike a system whose duration ran out, a stopped one reports not playing at once, even with
    // 15 particles alive.
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_FALSE(looping->isEmitting());
    harness.RunFor(1.0);
    EXPECT_EQ(looping->particleCount(), 15);  // no more bursts; the old particles live on
    looping->Clear();
    EXPECT_EQ(looping->particleCount(), 0);
}

TEST(ParticleSystemTest, PlayAllPlaysEveryActiveEmitterUnderTheObject) {
    TestSupport::Harness harness;
    Object* effect = Object::Create("BombEffect");
    ParticleSystem* own = effect->AddComponent<ParticleSystem>();
    own->playOnAwake = false;
    ParticleSystem* sparks = MakeEmitter("Sparks", effect);
    // Parented to Sparks rather than to the effect, so PlayAll has to reach below the direct
    // children.
    ParticleSystem* smoke = MakeEmitter("Smoke", sparks->gameObject());
    ParticleSystem* hidden = MakeEmitter("Hidden", effect);
    hidden->gameObject()->SetActive(false);
    ParticleSystem* elsewhere = MakeEmitter("Elsewhere");
    harness.Step();
    ParticleSystem::PlayAll(effect);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_FALSE(elsewhere->isPlaying());
    harness.Step();
    EXPECT_EQ(smoke->particleCount(), smoke->burstCount);
    // With true as the second argument the particles go too, and the count is zero without another
    // step.
    ParticleSystem::StopAll(effect, true);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_EQ(sparks->particleCount(), 0);
}

TEST(ParticleSystemTest, PooledEffectReplaysWhereItIsPlacedOnEachUse) {
    TestSupport::Harness harness;
    Object* effect = Object::Create("PieceBreak");
    auto* ps = effect->AddComponent<ParticleSystem>();  // plays when its object becomes active
    ps->burstCount = 8;
    ps->lifetime = 5;
    // Motionless particles stay where they were emitted, so the centre of the bounds below is the
    // emission point.
    ps->startSpeed = 0;
    harness.Step(2);
    EXPECT_EQ(ps->particleCount(), 8);
    // Back to the pool: inactive and empty.
    effect->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    // Taken again and placed on a piece in the same frame: the burst leaves from the piece.
    effect->SetActive(true);
    // Moved after activation on purpose: a burst emitted inside SetActive would leave from the old
    // position and the bounds would not centre on (3, -2).
    effect->transform().SetPosition({3, -2, 0});
    harness.Step();
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 8);
    Rect b = ps->bounds();
    EXPECT_NEAR(b.center().x, 3, 1e-4);
    EXPECT_NEAR(b.center().y, -2, 1e-4);
    // Playing again while playing changes nothing.
    ps->Play();
    // The first 8 particles live for 5 s, so a second burst would show up as 16.
    harness.Step();
    EXPECT_EQ(ps->particleCount(), 8);
}

TEST(ParticleSystemTest, SimulatesInGameTimeUnlessSetToRealTime) {
    TestSupport::Harness harness;
    ParticleSystem* game = MakeEmitter("game");
    ParticleSystem* real = MakeEmitter("real");
    real->useUnscaledTime = true;
    for (ParticleSystem* ps : {game, real}) {
        ps->burstCount = 4;
        ps->lifetime = 0.5f;
        ps->gravity = {0, -10};
        ps->startSpeed = 0;
    }
    harness.Step();
    game->Play();
    real->Play();
    // Both bursts must be out before the time scale drops to 0, or the game-time system would have
    // nothing to freeze.
    harness.Step();
    Time::SetTimeScale(0);
    harness.RunFor(1.0);
    EXPECT_EQ(game->particleCount(), 4);  // frozen with the game
    EXPECT_NEAR(game->bounds().center().y, 0, 1e-4);
    EXPECT_EQ(real->particleCount(), 0);  // lived out in real time
    Time::SetTimeScale(1);
    // A quarter second under gravity 10 falls about 0.5 * 10 * 0.25 * 0.25 = 0.31 units, past the
    // 0.2 asked for and still within the 0.5 s lifetime.
    harness.RunFor(0.25);
    EXPECT_LT(game->bounds().center().y, -0.2f);  // falling under gravity
}

TEST(ParticleSystemTest, ParticlesDrawWithTheirColourAndFadeOverTheirLife) {
    ProfileScope profile{SmallProfile()};
    TestSupport::Harness harness;
    auto renderer = MakeRenderer();
    ASSERT_TRUE(renderer);
    Camera* cam = MakeCamera(5, kBackground);
    ParticleSystem* ps = MakeEmitter("glow");
    ps->burstCount = 1;
    ps->startSpeed = 0;
    ps->startSize = 2;
    ps->lifetime = 1;
    ps->startColor = kRed;
    // White leaves the red unchanged, so only the alpha falls: 0.5 at half life, an even mix of
    // red and background.
    ps->colorOverLifetimeEnd = Color::White().WithAlpha(0);
    ps->sizeOverLifetimeEnd = 0.5f;
    harness.Step();
    ps->Play();
    harness.Step();
    Image fresh = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(fresh, *cam, {0, 0}), kRed, 0.05f));
    // The particle starts 2 units wide and reaches x = 1. At half life its size factor is 0.75,
    // its edge is at 0.75, and this same point shows background.
    EXPECT_TRUE(Near(AtWorld(fresh, *cam, {0.9f, 0}), kRed, 0.05f));
    harness.RunFor(0.5);
    Image half = DrawFrame(*renderer);
    EXPECT_TRUE(Near(AtWorld(half, *cam, {0, 0}), Color::Lerp(kBackground, kRed, 0.5f), 0.05f));
    EXPECT_TRUE(Near(AtWorld(half, *cam, {0.9f, 0}), kBackground));  // shrunk to 1.5 units wide
}

}  // namespace
