// Tweens on their own: timing, loops, settings, shortcuts, target death and the weak handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// A user-interface style component with a value of its own, tweened through the generic To.
class Group : public Component {
public:
    // Starts opaque, so a fade to 0 over 1 s stands at 0.5 after half a second. Nothing but the
    // tween's setter writes it in these tests.
    float alpha = 1;
};

// Fades the group's alpha from its value at the start to the given one. The component itself is
// passed as the target, so the tween ends with the component even when the object that carries it
// lives on.
Tween Fade(Group& group, float alpha, float duration) {
    // The lambdas outlive this call, so they copy a pointer instead of capturing the reference
    // parameter.
    Group* g = &group;
    return Tweens::To(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

// Gives each test a new world and the same random seed. Tests make objects and tweens, step the
// world by hand and compare the result with values worked out from the ease, the duration and the
// time stepped.
class TweenTest : public ::testing::Test {
protected:
    // Keeps tests that draw random numbers, such as shakes, repeatable from run to run and
    // independent of the tests run before them.
    void SetUp() override { Random::InitState(1234); }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    // The local x. The objects made here are given no parent, so it equals the world x as well.
    float X(Object* o) const { return o->transform().localPosition().x; }

    World world;
};

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyWithOneCompletion) {
    Object* piece = Object::Create("Piece");
    Object* other = Object::Create("Other");
    int completed = 0;
    Tween fall = Tweens::Move(piece->transform(), {10, -4, 0}, 1.0f).SetEase(Ease::InQuad).OnComplete([&] {
        ++completed;
    });
    Tweens::MoveX(other->transform(), 8, 1.0f);  // the default ease is OutQuad

    world.Step(0.25f);
    // InQuad squares the share of time: 0.25 * 0.25 = 0.0625, giving x = 10 * 0.0625 = 0.625 and y
    // = -4 * 0.0625 = -0.25.
    EXPECT_NEAR(piece->transform().position().x, 0.625f, 1e-5f);
    EXPECT_NEAR(piece->transform().position().y, -0.25f, 1e-5f);
    world.Step(0.25f);
    EXPECT_NEAR(piece->transform().position().x, 2.5f, 1e-5f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, and 8 * 0.75 = 6.
    EXPECT_NEAR(other->transform().position().x, 6.0f, 1e-5f);
    EXPECT_TRUE(fall.IsActive());
    EXPECT_NEAR(fall.Elapsed(), 0.5f, 1e-6f);
    EXPECT_EQ(fall.Duration(), 1.0f);

    world.Step(0.5f);
    // Compared without tolerance: the last step has to set the given end value itself, not one
    // rounded on the way.
    EXPECT_EQ(piece->transform().position(), (Vec3{10, -4, 0}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(fall.IsActive());
    // Further frames must neither move the piece nor report a second completion.
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopTypesOverTwoPasses) {
    struct Case {
        LoopType type;
        const char* name;
        float at[8];  // x at 0.25, 0.5, ..., 2.0 s
    };
    const Case cases[] = {
        {LoopType::Restart, "Restart", {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        {LoopType::Yoyo, "Yoyo", {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
        {LoopType::Incremental, "Incremental", {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}},
    };
    for (const Case& c : cases) {
        // A world for each case, so that only this case's object and tween are stepped.
        World w;
        Object* o = Object::Create("Lamp");
        int steps = 0, completed = 0;
        Tween t = Tweens::LocalMoveX(o->transform(), 10, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completed; });
        for (int i = 0; i < 8; ++i) {
            w.Step(0.25f);
            // At 1.0 s a restarting tween shows the start of its second pass.
            if (!(c.type == LoopType::Restart && i == 3)) {
                EXPECT_NEAR(X(o), c.at[i], 1e-4f) << c.name << " at " << 0.25f * (i + 1) << " s";
            }
            if (i == 3) {
                // The end of the first pass is reported in the very frame that reaches it, at 1 s.
                EXPECT_EQ(steps, 1) << c.name;
            }
            if (i == 4) {
                // At 1.25 s one pass is behind and the second is a quarter done.
                EXPECT_EQ(t.CompletedLoops(), 1) << c.name;
            }
        }
        EXPECT_EQ(X(o), c.at[7]) << c.name << " ends exactly";
        // Both passes report a step, the last one together with the completion.
        EXPECT_EQ(steps, 2) << c.name;
        EXPECT_EQ(completed, 1) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedByHand) {
    Object* o = Object::Create("Pulse");
    int completed = 0;
    Tween pulse = Tweens::Scale(o->transform(), 1.15f, 0.5f)
                      .SetEase(Ease::InOutQuad)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnComplete([&] { ++completed; });
    // Endless loops have no finite length, so code that uses Duration() has to expect infinity.
    EXPECT_TRUE(std::isinf(pulse.Duration()));
    Frames(600);
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_EQ(completed, 0);
    // 600 frames are 10 s, or 20 passes of 0.5 s. The summed frame times may fall just short of
    // the last boundary, hence at least 19.
    EXPECT_GE(pulse.CompletedLoops(), 19);

    world.Step(0.1f);  // 10.1 s: the 21st pass runs forwards
    // With Yoyo the odd passes run towards 1.15 and the even ones back to 1, so the extra 0.1 s
    // above decides which value completing leaves.
    pulse.Complete();
    EXPECT_FALSE(pulse.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(o->transform().localScale().x, 1.15f, 1e-6f) << "completed at the end of the present pass";
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenTheTweenStarts) {
    Object* o = Object::Create("Avatar");
    int started = 0;
    Tweens::LocalMoveX(o->transform(), 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    world.Step(0.25f);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(X(o), 0);
    o->transform().SetLocalPosition({4, 0, 0});  // moved during the delay
    // 0.75 s in all, less the 0.5 s delay.
    world.Step(0.5f);                             // 0.25 s into the tween
    EXPECT_EQ(started, 1);
    // The start is 4, read after the delay, so 6 units remain and a quarter of them is done: 5.5.
    // A start read at creation would give 2.5.
    EXPECT_NEAR(X(o), 4 + 6 * 0.25f, 1e-5f);
    world.Step(1.0f);
    EXPECT_EQ(X(o), 10);
}

TEST_F(TweenTest, RelativeAndFromValues) {
    Object* a = Object::Create("Relative");
    a->transform().SetLocalPosition({2, 0, 0});
    // Relative, so the end is 2 + 5 = 7 and not 5.
    Tweens::LocalMoveX(a->transform(), 5, 1.0f).SetRelative();

    Object* b = Object::Create("FromEnd");
    // From() swaps the ends: the tween runs from 10 back to 0, where the object stood.
    Tweens::LocalMoveX(b->transform(), 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).From();
    EXPECT_EQ(X(b), 10) << "From() jumps to the end value at once, before the delay";

    Object* c = Object::Create("FromGiven");
    c->transform().SetLocalScale({1, 1, 1});
    // Starts at the given value and keeps the end passed to Scale, so it grows from 0 to 1.
    Tweens::Scale(c->transform(), 1.0f, 1.0f).SetEase(Ease::Linear).From(Vec3{0, 0, 0});
    EXPECT_EQ(c->transform().localScale(), Vec3::Zero()) << "From(value) jumps to the value at once";

    Log::StartCapture();
    // The float does not fit a tween of Vec3 values, so it is refused with a logged message.
    Tween wrongType = Tweens::Scale(c->transform(), 2.0f, 1.0f).From(3.0f);  // a Vec3 tween
    EXPECT_TRUE(Log::CapturedContains("start value must be of the type"));
    Log::StopCapture();
    // Killed at once, since it would otherwise write the same scale as the tween above.
    wrongType.Kill();

    world.Step(0.5f);
    EXPECT_NEAR(X(b), 10, 1e-5f) << "still in its delay";
    EXPECT_NEAR(c->transform().localScale().x, 0.5f, 1e-5f);
    world.Step(0.75f);
    // 1.25 s less the 0.5 s delay leaves 0.75 of the way from 10 to 0, which is 2.5.
    EXPECT_NEAR(X(b), 2.5f, 1e-5f);
    // At 2.25 s all three are past their ends, so the end values can be compared exactly.
    world.Step(1.0f);
    EXPECT_EQ(X(a), 7);
    EXPECT_EQ(X(b), 0);
    EXPECT_EQ(c->transform().localScale(), Vec3::One());
}

TEST_F(TweenTest, RealTimeTweenRunsWhileTheTimeScaleIsZero) {
    Object* popup = Object::Create("Popup");
    Object* board = Object::Create("Board");
    Tween real = Tweens::LocalMoveX(popup->transform(), 10, 1.0f).SetEase(Ease::Linear).SetRealTime();
    Tween game = Tweens::LocalMoveX(board->transform(), 10, 1.0f).SetEase(Ease::Linear);
    // Set after both tweens were made: the scale is applied step by step, not fixed at creation.
    Time::SetTimeScale(0);
    world.Step(0.5f);
    EXPECT_NEAR(X(popup), 5, 1e-5f);
    EXPECT_EQ(X(board), 0);
    Time::SetTimeScale(0.5f);
    world.Step(0.5f);
    // Two steps of 0.5 s unscaled make up the full second.
    EXPECT_EQ(X(popup), 10);
    // Game time has gained 0 in the first step and 0.5 * 0.5 = 0.25 s in the second, so x is 2.5.
    EXPECT_NEAR(X(board), 2.5f, 1e-5f) << "game time runs at the time scale";
    EXPECT_FALSE(real.IsActive());
    EXPECT_TRUE(game.IsActive());
}

TEST_F(TweenTest, RotationToAbsoluteAnglesTurnsAsNumbers) {
    Object* wheel = Object::Create("Wheel");
    wheel->transform().SetLocalEulerAngles({0, 0, 350});
    // The angles are blended as plain numbers from 350 to 1070, which is 720 degrees in 2 s or 180
    // in each half second.
    Tweens::Rotate(wheel->transform(), {0, 0, 720 + 350}, 2.0f).SetEase(Ease::Linear);
    world.Step(0.5f);
    EXPECT_NEAR(wheel->transform().eulerAngles().z, 350 + 180, 1e-3f);
    world.Step(0.5f);
    EXPECT_NEAR(wheel->transform().eulerAngles().z, 350 + 360, 1e-3f) << "no shortest way round";
    world.Step(1.0f);
    // The angle reads back as 1070 and is not wrapped to 350, so a later tween would start from
    // 1070.
    EXPECT_EQ(wheel->transform().eulerAngles().z, 1070);

    // Going down takes the long way too: 10 -> -350 turns a whole circle backwards.
    Object* dial = Object::Create("Dial");
    dial->transform().SetLocalEulerAngles({0, 0, 10});
    Tweens::LocalRotate(dial->transform(), {0, 0, -350}, 1.0f).SetEase(Ease::Linear);
    world.Step(0.5f);
    // Half of the 360 degrees down from 10: 10 - 180 = -170.
    EXPECT_NEAR(dial->transform().localEulerAngles().z, -170, 1e-3f);
}

TEST_F(TweenTest, ShakeStaysOnItsAxesWithinStrengthAndEndsExactlyAtTheStart) {
    Object* holder = Object::Create("NumberHolder");
    holder->transform().SetLocalPosition({3, 4, 1});
    // Strength 10 along x only, 10 oscillations per second, fading out.
    Tween shake = Tweens::ShakePosition(holder->transform(), 1.0f, Vec3{10, 0, 0}, 10, 90, true);
    // Offsets of x from the start, one for each frame.
    std::vector<float> xs;
    // 240 frames over 1 s give 24 samples for each of the 10 oscillations, enough to catch every
    // change of direction.
    for (int i = 0; i < 240; ++i) {
        world.Step(1.0f / 240);
        const Vec3 p = holder->transform().localPosition();
        // Leaves out the last frame, which puts the holder back on its start, so 239 samples
        // remain.
        if (i < 239) xs.push_back(p.x - 3);
        ASSERT_EQ(p.y, 4) << "y does not move";
        ASSERT_EQ(p.z, 1) << "z does not move";
        // The strength is a limit on the offset; the small allowance covers rounding at x near 3.
        ASSERT_LE(std::fabs(p.x - 3), 10.0f + 1e-4f);
    }
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(holder->transform().localPosition(), (Vec3{3, 4, 1})) << "ends exactly on the start";

    // One change of direction per swing: 10 oscillations of two swings each.
    int turns = 0;
    // Two neighbouring differences of opposite sign mark a turning point. Three samples are
    // needed, so the loop begins at the third.
    for (size_t i = 2; i < xs.size(); ++i)
        if ((xs[i] - xs[i - 1]) * (xs[i - 1] - xs[i - 2]) < 0) ++turns;
    EXPECT_EQ(turns, 20);
    // Fading out: the first tenth swings wider than the last.
    auto widest = [&](size_t from, size_t to) {
        float m = 0;
        // The range is half open, and the sign is dropped since swings go both ways.
        for (size_t i = from; i < to; ++i) m = std::max(m, std::fabs(xs[i]));
        return m;
    };
    // The first 24 samples cover the first 0.1 s, one whole oscillation before much has faded.
    EXPECT_GT(widest(0, 24), 8.0f);
    // The last 24 samples, 215 to 238, cover the final tenth.
    EXPECT_LT(widest(215, 239), 2.0f);
}

TEST_F(TweenTest, ShakeRandomnessBoundsTheTurnAndRotationShakesAboutZ) {
    // With no randomness a plane shake goes back and forth along one line.
    Object* a = Object::Create("Line");
    // A single number as strength shakes in the x-y plane; randomness is 0 and the fade is off, so
    // the swings stay wide to the end.
    Tweens::ShakePosition(a->transform(), 1.0f, 5.0f, 4, 0, false);
    std::vector<Vec3> seen;
    // Stops one frame short of the full second, before the shake returns the object to its start.
    for (int i = 0; i < 59; ++i) {
        world.Step(1.0f / 60);
        seen.push_back(a->transform().localPosition());
    }
    // Takes the line's direction from the sample furthest out, where rounding disturbs it least.
    // The object started at the origin, so a position is also its offset.
    const Vec3 dir = std::max_element(seen.begin(), seen.end(), [](Vec3 l, Vec3 r) {
                         return l.Length() < r.Length();
                     })->Normalized();
    // The cross product with a unit vector is the distance from the line through the origin; it is
    // 0 for samples on either side of the start.
    for (const Vec3& p : seen) EXPECT_NEAR(std::fabs(p.x * dir.y - p.y * dir.x), 0.0f, 1e-3f);

    Object* b = Object::Create("Timer");
    b->transform().SetLocalEulerAngles({0, 0, 30});
    Tweens::ShakeRotation(b->transform(), 0.5f, 20.0f);
    world.Step(0.1f);
    // Given a single strength, the rotation shake leaves x alone and turns about z.
    EXPECT_EQ(b->transform().localEulerAngles().x, 0);
    EXPECT_NE(b->transform().localEulerAngles().z, 30);
    // Adds about 0.67 s to the 0.1 s, well past the 0.5 s duration, so the starting angles must be
    // back exactly.
    Frames(40);
    EXPECT_EQ(b->transform().localEulerAngles(), (Vec3{0, 0, 30}));
}

TEST_F(TweenTest, PunchSwingsPastTheStartByItsElasticityAndReturns) {
    struct Case {
        float elasticity;
        bool goesBelow;
    };
    // Elasticity is how far the swing back may pass the start: 1 for as far as the punch itself, 0
    // for not at all.
    for (Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        Object* o = Object::Create("Star");
        Tweens::PunchScale(o->transform(), {0.5f, 0.5f, 0}, 1.0f, 5, c.elasticity);
        float highest = 1, lowest = 1;
        // 119 of the 120 frames, so the extremes are taken while the punch still runs; the last
        // frame is stepped on its own below.
        for (int i = 0; i < 119; ++i) {
            world.Step(1.0f / 120);
            highest = std::max(highest, o->transform().localScale().x);
            lowest = std::min(lowest, o->transform().localScale().x);
        }
        // The peak is 1 + 0.5. The tolerance allows for frames that fall beside the peak.
        EXPECT_NEAR(highest, 1.5f, 0.02f) << "elasticity " << c.elasticity;
        if (c.goesBelow) {
            // A full swing back would reach 1 - 0.5 = 0.5; some fading by then is allowed for.
            EXPECT_LT(lowest, 0.6f) << "elasticity " << c.elasticity;
        } else {
            EXPECT_GE(lowest, 1.0f) << "elasticity " << c.elasticity;
        }
        world.Step(1.0f / 120);
        EXPECT_EQ(o->transform().localScale(), Vec3::One()) << "elasticity " << c.elasticity;
    }
}

TEST_F(TweenTest, JumpHopsToTheEnd) {
    Object* avatar = Object::Create("Avatar");
    avatar->transform().SetPosition({0, 1, 0});
    // Two hops of height 2 in 1 s, each 0.5 s long. They start from y = 1, so the peaks are at 1 +
    // 2 = 3.
    Tweens::Jump(avatar->transform(), {10, 1, 0}, 2.0f, 2, 1.0f);
    const float expectedY[] = {3, 1, 3};  // peaks of the hops at 0.25 and 0.75 s, ground at 0.5 s
    for (int i = 0; i < 3; ++i) {
        world.Step(0.25f);
        // x moves evenly whatever the hops do: 2.5 units for each quarter second.
        EXPECT_NEAR(avatar->transform().position().x, 2.5f * (i + 1), 1e-4f) << "at " << 0.25f * (i + 1);
        EXPECT_NEAR(avatar->transform().position().y, expectedY[i], 1e-4f) << "at " << 0.25f * (i + 1);
    }
    world.Step(0.25f);
    // The second hop lands exactly on the given end point.
    EXPECT_EQ(avatar->transform().position(), (Vec3{10, 1, 0}));
}

TEST_F(TweenTest, DeadTargetKillsItsTweenSilently) {
    Object* piece = Object::Create("Piece");
    // A weak reference that turns false when the object is destroyed. The raw pointer cannot tell,
    // so the setter asks this one before it touches the piece.
    Ref<Object> ref(piece);
    int setsAfterDeath = 0, completed = 0, killed = 0;
    // The piece is passed as the target, which is what ties the tween's life to it; the captures
    // alone would not.
    Tween t = Tweens::To(
                  piece,
                  [piece] { return piece->transform().localPosition().x; },
                  [piece, ref, &setsAfterDeath](float x) {
                      if (!ref) {
                          ++setsAfterDeath;
                          return;
                      }
                      piece->transform().SetLocalPosition({x, 0, 0});
                  },
                  10, 1.0f)
                  .OnComplete([&] { ++completed; })
                  .OnKill([&] { ++killed; });
    Frames(10);
    Destroy(piece);
    Frames(1);  // destroyed at the end of this frame
    EXPECT_FALSE(ref);
    // Two more seconds, twice the tween's length, so a tween that had survived would have set
    // values and completed by now.
    Frames(120);
    EXPECT_EQ(setsAfterDeath, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
    // Unlike a kill by hand or a normal end, this way out skips OnKill too, so cleanup placed
    // there does not run when the target dies.
    EXPECT_EQ(killed, 0) << "a target's death calls nothing";
    EXPECT_EQ(world.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ComponentTargetsDieWithTheirComponentAndGenericShortcutsWork) {
    Object* panel = Object::Create("Panel");
    Group* group = panel->AddComponent<Group>();
    Tween fade = Fade(*group, 0, 1.0f).SetEase(Ease::Linear);
    Tween move = Tweens::LocalMoveX(panel->transform(), 5, 1.0f);
    world.Step(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-5f);
    // Destroys only the component. The move targets the transform of the same object and must not
    // be taken along.
    Destroy(group);
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
    // About 0.53 s of its 1 s has gone, so it cannot have ended by itself.
    EXPECT_TRUE(move.IsActive()) << "the object lives on";
}

TEST_F(TweenTest, KillByObjectTakesItsComponentsAndCanComplete) {
    Object* piece = Object::Create("Piece");
    Group* group = piece->AddComponent<Group>();
    Object* other = Object::Create("Other");
    int completed = 0;
    Tweens::LocalMoveX(piece->transform(), 5, 1.0f).OnComplete([&] { ++completed; });
    Fade(*group, 0, 1.0f).OnComplete([&] { ++completed; });
    Tween untouched = Tweens::LocalMoveX(other->transform(), 5, 1.0f);
    world.Step(0.25f);

    // Counts both the tween on the transform and the one on the Group component, as both belong to
    // the piece. With true as the second argument each jumps to its end and calls OnComplete.
    EXPECT_EQ(Tweens::Kill(piece, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(X(piece), 5) << "completed to the end value";
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(untouched.IsActive());

    Tweens::LocalMoveX(piece->transform(), 0, 1.0f).OnComplete([&] { ++completed; });
    // Killed without completing and before its first step, so x keeps the 5 left by the kill
    // above.
    EXPECT_EQ(Tweens::Kill(piece), 1);
    world.Step(1.0f);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(X(piece), 5) << "a killed tween stops where it is";
    // No object matches null, so nothing is killed.
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, KillByIdAndKillAll) {
    Object* o = Object::Create("Buttons");
    // Two tweens share the number 7 and one carries a text id; the move further down has no id, so
    // only KillAll reaches it here.
    Tween a = Tweens::Scale(o->transform(), 1.15f, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId(7);
    Tween b = Tweens::Scale(o->transform(), 1.15f, 0.5f).SetId(std::string("hintPulse"));
    Tween c = Tweens::Scale(o->transform(), 1.15f, 0.5f).SetId(7);
    Tween d = Tweens::LocalMoveX(o->transform(), 1, 5.0f);
    EXPECT_EQ(Tweens::Kill(7), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(c.IsActive());
    // The id was set from a std::string and is found by a literal, so ids are compared by their
    // text.
    EXPECT_EQ(Tweens::Kill("hintPulse"), 1);
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
    // Only the move is left, so KillAll counts 1.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    EXPECT_EQ(Tweens::KillAll(), 1);
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesToEndedTweensDoNothingEvenWhenTheirSlotIsReused) {
    Object* o = Object::Create("Piece");
    Tween old = Tweens::LocalMoveX(o->transform(), 1, 0.1f);
    // About 0.17 s, enough to end the 0.1 s tween and free its place for the next one.
    Frames(10);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = Tweens::LocalMoveX(o->transform(), 5, 1.0f).SetEase(Ease::Linear);
    // Each call below goes through the handle of the ended tween. None may reach the new tween,
    // even if it sits in the same slot.
    old.Kill();
    old.Pause();
    old.Complete();
    old.Goto(0.5f);
    old.SetLoops(3).SetEase(Ease::InBack).OnComplete([] { FAIL() << "an ended tween's callback"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.IsPlaying());
    // A dead handle answers 0 instead of the new tween's time.
    EXPECT_EQ(old.Elapsed(), 0);
    EXPECT_TRUE(fresh.IsActive());
    world.Step(0.5f);
    // The new tween started from the 1 left by the old one and is halfway to 5, which is 3. The
    // calls to pause, seek and change the ease have left no trace.
    EXPECT_NEAR(X(o), 1 + 4 * 0.5f, 1e-5f) << "the new tween is untouched";
    // Runs the new tween to its end; the failing callback would fire here if it had been attached
    // to the wrong tween.
    world.Step(0.5f);

    // A handle made without a tween behaves like one whose tween has ended: calls on it do
    // nothing.
    Tween none;
    EXPECT_FALSE(none.IsActive());
    none.Kill();
    none.Restart();
}

TEST_F(TweenTest, PausePlayGotoRestartAndComplete) {
    Object* o = Object::Create("Bar");
    int completed = 0, started = 0;
    // 10 units in 2 s, so x is five times the running time in seconds.
    Tween t = Tweens::LocalMoveX(o->transform(), 10, 2.0f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { ++started; })
                  .OnComplete([&] { ++completed; });
    world.Step(0.5f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    world.Step(0.5f);
    // The paused half second does not count: x stays at 0.5 * 5 = 2.5.
    EXPECT_NEAR(X(o), 2.5f, 1e-5f);
    t.Play();
    world.Step(0.5f);
    EXPECT_NEAR(X(o), 5, 1e-5f);

    // Sets the value at once, without waiting for a step: 1.5 * 5 = 7.5.
    t.Goto(1.5f);
    EXPECT_NEAR(X(o), 7.5f, 1e-5f);
    EXPECT_FALSE(t.IsPlaying()) << "Goto pauses";
    world.Step(0.5f);
    EXPECT_NEAR(X(o), 7.5f, 1e-5f);
    // With true the tween plays on from the new time, so the next step ends at 0.5 + 0.5 = 1 s and
    // x = 5.
    t.Goto(0.5f, true);
    world.Step(0.5f);
    EXPECT_NEAR(X(o), 5, 1e-5f);

    t.Restart();
    EXPECT_EQ(X(o), 0) << "back to the start at once";
    EXPECT_EQ(t.Elapsed(), 0);
    // Runs without a call to Play: a restart sets the tween going again.
    world.Step(0.5f);
    EXPECT_NEAR(X(o), 2.5f, 1e-5f);
    EXPECT_EQ(started, 1) << "a restart does not start it again";

    t.Complete();
    EXPECT_EQ(X(o), 10);
    EXPECT_EQ(completed, 1);
    // The tween ended with the first call, so the handle is dead and OnComplete is not called
    // twice.
    t.Complete();
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, CallbacksRunInOrderAndWhatTheyThrowIsLogged) {
    Object* o = Object::Create("Coin");
    std::vector<std::string> calls;
    // Capturing lets the test read the messages that the throwing callback causes.
    Log::StartCapture();
    Tween t = Tweens::LocalMoveX(o->transform(), 10, 0.5f)
                  .SetLoops(2)
                  .OnStart([&] { calls.push_back("start"); })
                  .OnUpdate([&] {
                      // Records a run of updates as one entry, so the expected list does not
                      // depend on the number of frames.
                      if (calls.empty() || calls.back() != "update") calls.push_back("update");
                      // Thrown on each update, after the entry is recorded. It must neither stop
                      // the tween nor keep the later callbacks from running.
                      throw std::runtime_error("update failed");
                  })
                  .OnStepComplete([&] { calls.push_back("step"); })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    // Two passes of 0.5 s are 60 frames; one more covers rounding in the summed frame times.
    Frames(61);
    Log::StopCapture();
    // OnKill comes last even when the tween ends by itself, after both the last step and the
    // completion.
    const std::vector<std::string> expected = {"start", "update", "step", "update", "step", "complete", "kill"};
    EXPECT_EQ(calls, expected);
    // The captured text can still be read after the capture has stopped.
    EXPECT_TRUE(Log::CapturedContains("exception in tween OnUpdate: update failed"));
    EXPECT_EQ(X(o), 10) << "the tween went on";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ThrowingSetterKillsItsTweenAndTheFrameGoesOn) {
    Object* o = Object::Create("Broken");
    int sets = 0;
    Log::StartCapture();
    Tween broken = Tweens::To(
        o, [] { return 0.0f; },
        [&](float) {
            // Counted before the throw, so the count is the number of attempts.
            ++sets;
            throw MissingReferenceError("reference to a destroyed or missing object");
        },
        1, 1.0f);
    // Made after the broken tween and on the same object, to show that one tween's exception does
    // not end the stepping of the others.
    Tween fine = Tweens::LocalMoveX(o->transform(), 3, 0.5f);
    // 40 frames are about 0.67 s: past the good tween's 0.5 s, but short of the broken one's full
    // second.
    Frames(40);
    Log::StopCapture();
    // The first exception kills the tween, so the setter is not tried again on later frames. An
    // exception in OnUpdate, by contrast, leaves its tween running.
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(Log::CapturedContains("exception in tween setter"));
    EXPECT_EQ(X(o), 3);
}

TEST_F(TweenTest, ValueTweensHandTheirValueAndEndWithTheirOwner) {
    Object* owner = Object::Create("Overlay");
    std::vector<float> alphas;
    Color last;
    // There is no getter: both ends are given, and the callback receives each value. The owner
    // only decides how long the tween lives.
    Tweens::Value(owner, 0.0f, 1.0f, 0.4f, [&](float a) { alphas.push_back(a); }).SetEase(Ease::Linear);
    Tweens::Value(owner, Color::Clear(), Color::White(), 0.4f, [&](Color c) { last = c; }).SetEase(Ease::Linear);
    world.Step(0.1f);
    world.Step(0.1f);
    // 0.2 s of 0.4 s: alpha is halfway between the clear colour's 0 and white's 1.
    EXPECT_NEAR(last.a, 0.5f, 1e-5f);
    Frames(30);
    // Asserted, not expected, since the lines below index the list. Two steps and at least one
    // later frame give three entries.
    ASSERT_GE(alphas.size(), 3u);
    // The first step hands over 0.1 / 0.4 = 0.25; the start value 0 is not reported on its own.
    EXPECT_NEAR(alphas[0], 0.25f, 1e-5f);
    EXPECT_EQ(alphas.back(), 1.0f);
    EXPECT_EQ(last, Color::White());

    int calls = 0;
    Tween bound = Tweens::Value(owner, Vec2{0, 0}, Vec2{1, 1}, 1.0f, [&](Vec2) { ++calls; });
    Destroy(owner);
    Frames(1);
    // The owner is destroyed at the end of the frame above, so that frame may still have called
    // the callback. Counting from here leaves it out.
    const int atDeath = calls;
    Frames(10);
    EXPECT_EQ(calls, atDeath);
    EXPECT_FALSE(bound.IsActive());
}

TEST_F(TweenTest, TweensMadeByCallbacksStartOnTheNextFrame) {
    Object* o = Object::Create("Chain");
    // Lives outside the callback so that the tween made there can be checked after the step.
    Tween second;
    Tweens::LocalMoveX(o->transform(), 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tweens::LocalMoveX(o->transform(), 2, 0.5f).SetEase(Ease::Linear);
    });
    world.Step(0.5f);
    EXPECT_EQ(X(o), 1);
    EXPECT_TRUE(second.IsActive());
    // Made while the world was stepping, the new tween must not use up any of that same frame.
    EXPECT_EQ(second.Elapsed(), 0);
    world.Step(0.25f);
    // Half of 0.5 s, starting from the 1 where the first tween ended: 1 + 1 * 0.5.
    EXPECT_NEAR(X(o), 1.5f, 1e-5f);
}

TEST_F(TweenTest, ZeroDurationTweenSetsAtOnceOnItsFirstStep) {
    Object* o = Object::Create("Icon");
    int completed = 0;
    Tweens::Scale(o->transform(), 0.0f, 0.0f).OnComplete([&] { ++completed; });
    // A pass without length uses up no time, so looping until the frame's time is spent would not
    // finish. The tween has to end after setting its value.
    Tween endless = Tweens::LocalMoveX(o->transform(), 4, 0.0f).SetLoops(-1);
    // Even a zero-length tween waits for a step before it writes its end value and completes.
    world.Step(1.0f / 60);
    EXPECT_EQ(o->transform().localScale(), Vec3::Zero());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(X(o), 4);
    EXPECT_FALSE(endless.IsActive()) << "a pass of no length ends however many loops it has";
}

}  // namespace
