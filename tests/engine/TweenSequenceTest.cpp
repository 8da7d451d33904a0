// Sequences: placement on the timeline, callbacks, loops, easing of the whole, nesting and death
// of the targets inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// Builds sequences from short linear tweens, steps a World by hand and compares positions, scales,
// callback counts and handle states with values worked out from the timeline. The fixture owns the
// world that runs the objects and tweens; one test makes a further world per case and steps that
// instead. Nothing moves between steps unless a call such as Restart or Complete moves it, so each
// expected value follows from the sum of the steps so far. Handles are kept where a test asks
// later whether a tween or sequence is still alive.
class SequenceTest : public ::testing::Test {
protected:
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
    static Vec3 At(Object* o) { return o->transform().localPosition(); }
    // Linear easing keeps x proportional to time, so expected values are simple fractions: 10
    // units over 1 s stand at 5 after 0.5 s.
    Tween MoveX(Object* o, float x, float d) { return Tweens::LocalMoveX(o->transform(), x, d).SetEase(Ease::Linear); }

    World world;
};

TEST_F(SequenceTest, JoinRunsTogetherAndTheNextAppendWaitsForTheLonger) {
    Object* o = Object::Create("Icon");
    auto axis = [&](int which, float to, float d) {
        return Tweens::To(
                   o, [o, which] { return which == 1 ? At(o).y : At(o).z; },
                   [o, which](float v) {
                       // Reads the whole vector and writes it back with one component changed, so
                       // tweens running on the other axes in the same frame keep their values.
                       Vec3 p = At(o);
                       (which == 1 ? p.y : p.z) = v;
                       o->transform().SetLocalPosition(p);
                   },
                   to, d)
            .SetEase(Ease::Linear);
    };
    // Timeline: x runs 0 to 1 s, y is joined at 0 and runs to 2 s, z is appended after the longer
    // of the two and runs 2 to 3 s.
    Sequence seq = Tweens::CreateSequence().Append(MoveX(o, 10, 1)).Join(axis(1, 10, 2)).Append(axis(2, 10, 1));
    EXPECT_EQ(seq.Duration(), 3.0f);

    struct Row {
        float x, y, z;
    };
    const Row rows[] = {
        {5, 2.5f, 0},  // 0.5 s: both joined tweens run
        {10, 5, 0},    // 1.0 s
        {10, 7.5f, 0},  // 1.5 s: the appended one waits for the longer joined tween
        {10, 10, 0},   // 2.0 s
        {10, 10, 5},   // 2.5 s
        {10, 10, 10},  // 3.0 s
    };
    for (int i = 0; i < 6; ++i) {
        // Half seconds are exact in binary, so six steps add up to exactly 3 s and the last one
        // ends the sequence.
        world.Step(0.5f);
        const Vec3 p = At(o);
        EXPECT_NEAR(p.x, rows[i].x, 1e-4f) << "x at " << 0.5f * (i + 1);
        EXPECT_NEAR(p.y, rows[i].y, 1e-4f) << "y at " << 0.5f * (i + 1);
        EXPECT_NEAR(p.z, rows[i].z, 1e-4f) << "z at " << 0.5f * (i + 1);
    }
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, TweensInARowCarryOnFromWhereTheLastLeftTheTarget) {
    Object* o = Object::Create("Avatar");
    // Both targets are absolute. The second tween takes its start when its turn comes, so it runs
    // 5 to 10 and not 0 to 10.
    Sequence seq = Tweens::CreateSequence().Append(MoveX(o, 5, 1)).Append(MoveX(o, 10, 1));
    world.Step(0.5f);
    EXPECT_NEAR(At(o).x, 2.5f, 1e-4f);
    // This step crosses the seam at 1 s: the first tween has to reach 5 before the second reads
    // its start, giving 5 + 5 * 0.5 = 7.5 at 1.5 s.
    world.Step(1.0f);
    EXPECT_NEAR(At(o).x, 7.5f, 1e-4f);
    world.Step(0.5f);
    EXPECT_EQ(At(o).x, 10);
}

TEST_F(SequenceTest, FlyInWithSettingsAtOnceHoldsAndCallbacks) {
    // Move to the origin and scale to 0 at once; scale to 3; hold; clear the text; fly to the
    // target while shrinking.
    Object* prize = Object::Create("Prize");
    prize->transform().SetLocalPosition({4, 4, 0});
    std::string text = "250";
    std::vector<float> calledAt;
    // Timeline: both settings at 0 s, scale up 0 to 0.5 s, hold to 2 s, callback at 2 s, then the
    // move to 2.5 s joined by the shrink to 3 s. The inserted callback sits at 0.25 s and
    // lengthens nothing.
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::LocalMove(prize->transform(), {0, 0, 0}, 0))
                       .Join(Tweens::Scale(prize->transform(), 0.0f, 0))
                       .Append(Tweens::Scale(prize->transform(), 3.0f, 0.5f).SetEase(Ease::Linear))
                       .AppendInterval(1.5f)
                       .AppendCallback([&] {
                           text.clear();
                           calledAt.push_back(static_cast<float>(Time::time()));
                       })
                       .Append(Tweens::LocalMove(prize->transform(), {2, -6, 0}, 0.5f).SetEase(Ease::Linear))
                       .Join(Tweens::Scale(prize->transform(), 0.0f, 1.0f).SetEase(Ease::Linear))
                       .InsertCallback(0.25f, [&] { calledAt.push_back(static_cast<float>(Time::time())); });
    EXPECT_EQ(seq.Duration(), 3.0f);

    world.Step(0.25f);
    EXPECT_EQ(At(prize), Vec3::Zero());
    // Halfway through the scale up: 3 * 0.25 / 0.5 = 1.5. This holds only if the zero-length scale
    // ran first, as the object starts at scale 1.
    EXPECT_NEAR(prize->transform().localScale().x, 1.5f, 1e-4f);
    // A callback whose time equals the end of the step runs in that step.
    ASSERT_EQ(calledAt.size(), 1u);
    world.Step(1.5f);  // 1.75 s: holding
    EXPECT_EQ(prize->transform().localScale().x, 3.0f);
    EXPECT_EQ(text, "250");
    world.Step(0.5f);  // 2.25 s
    EXPECT_TRUE(text.empty());
    ASSERT_EQ(calledAt.size(), 2u);
    // The move is 0.25 s into its 0.5 s, so x is 2 * 0.5 = 1; the shrink is a quarter done, so the
    // scale is 3 * 0.75 = 2.25.
    EXPECT_NEAR(At(prize).x, 1.0f, 1e-4f);
    EXPECT_NEAR(prize->transform().localScale().x, 2.25f, 1e-4f);
    // Ends at 3.25 s, past the end of the timeline; the overshoot must leave the exact end values.
    world.Step(1.0f);
    EXPECT_EQ(At(prize), (Vec3{2, -6, 0}));
    EXPECT_EQ(prize->transform().localScale(), Vec3::Zero());
    EXPECT_EQ(calledAt.size(), 2u) << "each callback once";
}

TEST_F(SequenceTest, PrependIntervalAndDelayShiftTheTimeline) {
    Object* o = Object::Create("Avatar");
    int started = 0, updates = 0;
    Sequence seq = Tweens::CreateSequence().Append(MoveX(o, 8, 0.8f)).PrependInterval(0.5f);
    seq.SetDelay(0.25f).OnStart([&] { ++started; }).OnUpdate([&] { ++updates; });
    // The interval counts in the duration, 0.5 + 0.8 = 1.3, but the sequence's own delay of 0.25 s
    // does not.
    EXPECT_NEAR(seq.Duration(), 1.3f, 1e-6f);
    world.Step(0.5f);  // 0.25 s into the timeline
    // The start is reported once the delay is over, although the prepended interval still holds
    // the move back until 0.5 s.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(At(o).x, 0);
    world.Step(0.65f);  // 0.9 s: 0.4 s into the move
    // 8 * 0.4 / 0.8 = 4.
    EXPECT_NEAR(At(o).x, 4, 1e-4f);
    EXPECT_EQ(updates, 2) << "a sequence reports every step once it has started";
}

TEST_F(SequenceTest, LoopTypesOfAWholeSequence) {
    struct Case {
        LoopType type;
        const char* name;
        float at[8];  // x at 0.5, 1.0, ..., 4.0 s
    };
    // Two tweens in a row: x 0 -> 5 over 1 s (relative +5), then +5 over 1 s.
    const Case cases[] = {
        {LoopType::Restart, "Restart", {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        {LoopType::Yoyo, "Yoyo", {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
        {LoopType::Incremental, "Incremental", {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20}},
    };
    for (const Case& c : cases) {
        // A world for each case, so that no object or tween of an earlier case is left in the one
        // being stepped. Objects created from here on belong to it.
        World w;
        Object* o = Object::Create("Reel");
        int steps = 0, completed = 0, callbacks = 0;
        Sequence seq = Tweens::CreateSequence()
                           .Append(MoveX(o, 5, 1).SetRelative())
                           .AppendCallback([&] { ++callbacks; })
                           .Append(MoveX(o, 5, 1).SetRelative())
                           .SetLoops(2, c.type)
                           .OnStepComplete([&] { ++steps; })
                           .OnComplete([&] { ++completed; });
        for (int i = 0; i < 8; ++i) {
            w.Step(0.5f);
            if (!(c.type == LoopType::Restart && i == 3)) {  // 2.0 s shows the start of the second pass
                EXPECT_NEAR(At(o).x, c.at[i], 1e-4f) << c.name << " at " << 0.5f * (i + 1) << " s";
            }
        }
        EXPECT_EQ(At(o).x, c.at[7]) << c.name << " ends exactly";
        // The last pass reports its own step as well as the completion.
        EXPECT_EQ(steps, 2) << c.name;
        EXPECT_EQ(completed, 1) << c.name;
        // The middle callback runs on every pass that goes forwards.
        EXPECT_EQ(callbacks, c.type == LoopType::Yoyo ? 1 : 2) << c.name;
        EXPECT_FALSE(seq.IsActive()) << c.name;
    }
}

TEST_F(SequenceTest, RestartingAnIncrementalSequenceGoesBackToItsFirstStart) {
    Object* o = Object::Create("Strip");
    Sequence seq = Tweens::CreateSequence()
                       .Append(MoveX(o, 5, 1).SetRelative())
                       .Append(MoveX(o, 5, 1).SetRelative())
                       .SetLoops(3, LoopType::Incremental);
    // One and a half passes of 2 s each: 10 from the first and 5 from half of the second.
    world.Step(3.0f);
    EXPECT_NEAR(At(o).x, 15, 1e-4f);
    // Must also drop the offset gathered by the passes already made; otherwise x would go back to
    // 10, where the second pass began.
    seq.Restart();
    EXPECT_EQ(At(o).x, 0);
    world.Step(2.0f);
    EXPECT_NEAR(At(o).x, 10, 1e-4f);
    // Six seconds since the restart make three whole passes of 10 units each.
    world.Step(4.0f);
    EXPECT_EQ(At(o).x, 30);
}

TEST_F(SequenceTest, LongFramesCrossPassesWithoutLosingCallbacks) {
    Object* o = Object::Create("Lamp");
    int callbacks = 0, steps = 0;
    // The callback sits at the very end of a pass, so it has to run before the timeline wraps
    // round to the next one.
    Sequence seq = Tweens::CreateSequence()
                       .Append(MoveX(o, 1, 0.1f))
                       .AppendCallback([&] { ++callbacks; })
                       .SetLoops(-1)
                       .OnStepComplete([&] { ++steps; });
    // 0.35 / 0.1 leaves the fourth pass half done, hence x = 0.5 with three callbacks behind it.
    world.Step(0.35f);  // three and a half passes in one frame
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_NEAR(At(o).x, 0.5f, 1e-4f);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTest, EaseOnTheWholeTimeline) {
    Object* o = Object::Create("Bar");
    // The ease bends the time of the whole timeline: at 0.5 s InQuad gives 0.5 * 0.5 = 0.25, and
    // the linear move inside then stands at 2.5. No handle is kept, and the sequence runs all the
    // same.
    Tweens::CreateSequence().Append(MoveX(o, 10, 1)).SetEase(Ease::InQuad);
    world.Step(0.5f);
    EXPECT_NEAR(At(o).x, 2.5f, 1e-4f);
    world.Step(0.5f);
    EXPECT_EQ(At(o).x, 10);
}

TEST_F(SequenceTest, RealTimeSequenceRunsWhilePaused) {
    Object* o = Object::Create("Popup");
    Tweens::CreateSequence().Append(MoveX(o, 10, 1)).SetRealTime();
    Object* b = Object::Create("Board");
    Tweens::CreateSequence().Append(MoveX(b, 10, 1));
    Time::SetTimeScale(0);
    world.Step(0.5f);
    EXPECT_NEAR(At(o).x, 5, 1e-4f);
    EXPECT_EQ(At(b).x, 0);
}

TEST_F(SequenceTest, NestedSequencesAndTweenDelaysCountInTheTimeline) {
    Object* o = Object::Create("Icon");
    Sequence inner = Tweens::CreateSequence().Append(MoveX(o, 4, 1)).Append(MoveX(o, 0, 1));
    // The winning icon: a 1.5 s wait before the move, joined by a shrink after 0.1 s.
    Sequence outer = Tweens::CreateSequence()
                         .Append(inner)
                         .Append(MoveX(o, 6, 0.3f).SetDelay(1.5f))
                         .Join(Tweens::Scale(o->transform(), 0.0f, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f));
    // The inner sequence takes 2 s; the move adds 1.5 + 0.3 = 1.8 s with its delay, and the
    // shrink's 0.1 + 0.2 s fits inside that.
    EXPECT_NEAR(outer.Duration(), 3.8f, 1e-5f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsPlaying()) << "plays with its sequence";
    world.Step(0.5f);
    EXPECT_NEAR(At(o).x, 2, 1e-4f);
    world.Step(1.0f);  // 1.5 s
    // The same x as a second ago, but on the way back: the inner sequence's second tween is
    // halfway from 4 to 0.
    EXPECT_NEAR(At(o).x, 2, 1e-4f);
    world.Step(0.7f);  // 2.2 s: the shrink runs, the move still waits
    EXPECT_NEAR(At(o).x, 0, 1e-4f);
    // The shrink started at 2.1 s and is halfway through its 0.2 s.
    EXPECT_NEAR(o->transform().localScale().x, 0.5f, 1e-4f);
    world.Step(1.45f);  // 3.65 s
    // The move started at 2 + 1.5 = 3.5 s, so it is 0.15 s into its 0.3 s.
    EXPECT_NEAR(At(o).x, 3, 1e-4f);
    world.Step(0.5f);
    EXPECT_EQ(At(o).x, 6);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, DeadTargetInsideASequenceLeavesTheRestRunning) {
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    int completed = 0;
    Tween onA = MoveX(a, 10, 1);
    Sequence seq = Tweens::CreateSequence().Append(onA).Join(MoveX(b, 10, 1)).OnComplete([&] { ++completed; });
    world.Step(0.25f);
    // The object goes at the end of a frame, so the handle is checked after one more step.
    Destroy(a);
    world.Step(0.25f);
    EXPECT_FALSE(onA.IsActive());
    world.Step(0.5f);
    EXPECT_EQ(At(b).x, 10);
    // The tween lost with its target does not keep the sequence from completing at 1 s.
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceKillsWhatIsInsideAndKillByObjectReachesInside) {
    Object* a = Object::Create("A");
    Object* b = Object::Create("B");
    Tween onA = MoveX(a, 10, 1), onB = MoveX(b, 10, 1);
    Sequence seq = Tweens::CreateSequence().Append(onA).Append(onB);
    world.Step(0.5f);
    // Finds the tween inside the sequence; the sequence has no target of its own and lives on.
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_FALSE(onA.IsActive());
    EXPECT_TRUE(seq.IsActive());
    world.Step(1.0f);
    // The killed tween's second still counts: at 1.5 s the second tween, placed at 1 s, is half
    // done.
    EXPECT_NEAR(At(b).x, 5, 1e-4f);
    seq.Kill();
    EXPECT_FALSE(onB.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);

    // Completing a sequence by hand completes what is inside.
    Object* c = Object::Create("C");
    Sequence done = Tweens::CreateSequence().Append(MoveX(c, 3, 1)).Append(MoveX(c, 9, 1));
    world.Step(0.1f);
    done.Complete();
    // The tweens must be completed in timeline order, or the first one's 3 would be left standing.
    EXPECT_EQ(At(c).x, 9);
}

TEST_F(SequenceTest, SequencesRefuseChangesOnceStartedAndTweensAlreadyRunning) {
    Object* o = Object::Create("Piece");
    Log::StartCapture();
    Tween running = MoveX(o, 3, 1);
    world.Step(0.1f);
    // The step above started this tween on its own, so it is refused and the sequence stays empty
    // with a duration of 0.
    Sequence seq = Tweens::CreateSequence().Append(running);
    EXPECT_TRUE(Log::CapturedContains("cannot be added to a sequence"));
    EXPECT_EQ(seq.Duration(), 0.0f);

    Sequence started = Tweens::CreateSequence().Append(MoveX(o, 5, 1));
    world.Step(0.1f);
    // Drops the earlier message so that the next check can only be met by the new refusal.
    Log::ClearCaptured();
    started.Append(MoveX(o, 9, 1)).AppendCallback([] {});
    EXPECT_TRUE(Log::CapturedContains("once it has started"));
    EXPECT_EQ(started.Duration(), 1.0f);
    Log::StopCapture();
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsItThere) {
    Object* o = Object::Create("Piece");
    int after = 0;
    // Declared before it is built so that the callback can capture it by reference; the handle is
    // assigned by the time the first step runs the callback.
    Sequence seq;
    seq = Tweens::CreateSequence()
              .AppendCallback([&] { seq.Kill(); })
              .AppendCallback([&] { ++after; })
              .Append(MoveX(o, 5, 1));
    // Both callbacks lie at 0 s and the move follows at once, so this one step would reach all
    // three if the kill did not cut it short.
    world.Step(0.5f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(after, 0);
    EXPECT_EQ(At(o).x, 0);
}

TEST_F(SequenceTest, SequenceBoundToATargetDiesWithIt) {
    Object* owner = Object::Create("Popup");
    int called = 0;
    Sequence seq = Tweens::CreateSequence(owner).AppendInterval(1).AppendCallback([&] { ++called; });
    world.Step(0.5f);
    Destroy(owner);
    // Another second takes the time to 1.5 s, past the callback at 1 s that would have run had the
    // owner lived.
    Frames(60);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(called, 0);
}

}  // namespace
