// The window's frame loop on a simulated clock: busy frames at the frame rate while something
// moves, idle frames a tenth of a second apart when nothing does, timed waits still ending on
// time while idle, input waking it at once, and the paused application standing still.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/window/FrameLoop.h"
#include "support/Harness.h"
#include "tests/render/RenderScene.h"

using namespace Engine;
using namespace RenderTest;

namespace {

// A window system on a simulated clock: waits and sleeps move the clock; events arrive at set
// times; each frame costs a millisecond.
class FakeHost final : public FrameHost {
public:
    struct Arrival {
        double at;
        std::function<void(World&)> deliver;
    };
    double now = 100;
    bool paused = false, shown = true, synced = false;
    std::deque<Arrival> arrivals;
    int waits = 0;
    double slept = 0;

    double Now() override { return now += 0.0; }
    int PumpEvents(World& world) override {
        int n = 0;
        while (!arrivals.empty() && arrivals.front().at <= now) {
            arrivals.front().deliver(world);
            arrivals.pop_front();
            ++n;
        }
        now += 0.001;  // the frame's own work
        return n;
    }
    int WaitEvents(World& world, double seconds) override {
        ++waits;
        double until = now + seconds;
        if (!arrivals.empty() && arrivals.front().at < until) until = std::max(now, arrivals.front().at);
        now = until;
        int n = 0;
        while (!arrivals.empty() && arrivals.front().at <= now) {
            arrivals.front().deliver(world);
            arrivals.pop_front();
            ++n;
        }
        return n;
    }
    void Sleep(double seconds) override {
        now += seconds;
        slept += seconds;
    }
    bool applicationPaused() const override { return paused; }
    bool visible() const override { return shown; }
    bool vsync() const override { return synced; }
    double refreshRate() const override { return 144; }
};

struct LoopTest : ::testing::Test {
    ProfileScope profile{SmallProfile()};
    TestSupport::Harness harness;
    World world{WorldOptions{.headless = false}};
    DrawPhase drawing{world, [](const DrawList&) { return Ok(); }};
    FakeHost host;
    FrameLoop loop{world, &drawing, host};

    LoopTest() {
        MakeCamera(5, kBackground);
        MakeSprite("piece", SolidTexture("red", kRed), {0, 0});
    }
    // Turns until the simulated clock has moved on by the given seconds.
    void RunFor(double seconds) {
        double end = host.now + seconds;
        while (host.now < end) ASSERT_TRUE(loop.Turn());
    }
};

// Moves its object every frame, so every frame has something to draw.
class Mover : public Component {
protected:
    void Update() override { transform().SetLocalPosition({static_cast<float>(Time::time()), 0, 0}); }
};

// Starts a real-time wait in its next frame (game code starts waits inside frames) and notes
// when it began and ended.
class RealTimeWaiter : public Component {
public:
    double seconds = 0;
    double startedAt = -1, resumedAt = -1;

protected:
    void Update() override {
        if (seconds <= 0 || startedAt >= 0) return;
        startedAt = Time::unscaledTime();
        StartCoroutine(WaitThenNote(this, seconds));
    }

private:
    static Routine WaitThenNote(RealTimeWaiter* self, double seconds) {
        co_await Wait::RealSeconds(seconds);
        self->resumedAt = Time::unscaledTime();
    }
};

TEST_F(LoopTest, AStillSceneIdlesDownToFourFramesASecondAndAMovingOneRunsAtTheFrameRate) {
    RunFor(1.25);
    EXPECT_TRUE(loop.idle());
    EXPECT_NEAR(static_cast<double>(loop.frames()), 15 + 10, 2) << "the quiet frames, then ten a second";
    RunFor(8.75);
    EXPECT_NEAR(static_cast<double>(loop.frames()), 25 + 35, 3) << "after a still second, four a second";
    EXPECT_EQ(drawing.framesDrawn(), 1u);
    // The world's clock stands at its last frame: at most one idle wait behind.
    EXPECT_NEAR(Time::unscaledTime(), 10, 0.26) << "idle frames carry the real time that passed";

    Object::Create("mover")->AddComponent<Mover>();
    uint64_t before = loop.frames();
    RunFor(2);
    EXPECT_FALSE(loop.idle());
    EXPECT_NEAR(static_cast<double>(loop.frames() - before), 120, 3) << "60 frames a second, capped";
}

TEST_F(LoopTest, WithVsyncTheLoopRunsAtTheDisplaysRate) {
    host.synced = true;
    Object::Create("mover")->AddComponent<Mover>();
    RunFor(1);
    EXPECT_NEAR(static_cast<double>(loop.frames()), 144, 3);
}

TEST_F(LoopTest, TimedWaitsEndOnTimeWhileIdle) {
    RunFor(2);
    ASSERT_TRUE(loop.idle());
    struct Case {
        const char* name;
        double seconds;
    };
    for (const Case& c : {Case{"a tenth of a second", 0.1}, Case{"a third of a second", 0.33}, Case{"two seconds", 2}}) {
        RunFor(1.5);
        ASSERT_TRUE(loop.idle());
        auto* waiter = Object::Create("waiter")->AddComponent<RealTimeWaiter>();
        waiter->seconds = c.seconds;
        RunFor(c.seconds + 0.8);
        ASSERT_GE(waiter->resumedAt, 0) << c.name;
        // Due within the frame that passes the end (plus the millisecond rounding of waits).
        EXPECT_NEAR(waiter->resumedAt - waiter->startedAt, c.seconds, 0.01) << c.name;
    }
}

TEST_F(LoopTest, InputWakesAnIdleLoopAtOnce) {
    RunFor(2);
    ASSERT_TRUE(loop.idle());
    const double pressAt = host.now + 0.037;
    host.arrivals.push_back({pressAt, [](World&) {
                                 Input::InjectPointer({PointerEventType::Press, {10, 10}, 0, {}});
                             }});
    const uint64_t before = loop.frames();
    double frameAt = 0;
    while (!Input::GetMouseButtonDown(0)) {
        frameAt = host.now;
        ASSERT_TRUE(loop.Turn());
        ASSERT_LT(host.now, pressAt + 0.5);
    }
    EXPECT_LT(frameAt - pressAt, 0.002) << "the press is seen in the frame right after it";
    EXPECT_LE(loop.frames() - before, 2u);
    EXPECT_FALSE(loop.idle());
}

TEST_F(LoopTest, APausedApplicationStandsStillAndResumesWithRealTimeMovedOn) {
    RunFor(1);
    auto* waiter = Object::Create("waiter")->AddComponent<RealTimeWaiter>();
    waiter->seconds = 3;
    RunFor(0.1);
    ASSERT_GE(waiter->startedAt, 0);
    const double gameTime = Time::time(), realTime = Time::unscaledTime();
    const uint64_t frames = loop.frames();
    host.paused = true;
    RunFor(5);
    EXPECT_TRUE(loop.paused());
    EXPECT_EQ(loop.frames(), frames) << "no frames while paused";
    EXPECT_LT(host.waits, 200) << "the paused loop sleeps in event waits";
    host.paused = false;
    ASSERT_TRUE(loop.Turn());
    EXPECT_NEAR(Time::time() - gameTime, 0, 0.02) << "game time does not run while paused";
    EXPECT_NEAR(Time::unscaledTime() - realTime, 5, 0.05) << "real time does";
    EXPECT_GE(waiter->resumedAt, 0) << "a real-time wait that ran out during the pause ends at once";
}

TEST_F(LoopTest, QuitEndsTheLoop) {
    host.arrivals.push_back({host.now + 0.5, [](World& w) { w.RequestQuit(); }});
    loop.Run(-1);
    EXPECT_TRUE(world.quitRequested());
    EXPECT_NEAR(host.now, 100.5, 0.1);
}

}  // namespace
