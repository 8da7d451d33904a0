// World::SecondsUntilDue: how long the window's loop may sleep before the world has something
// to do, from each kind of scheduled work.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

// Owns the routines that the cases schedule. They are static and take their arguments by value, so
// they need nothing from the component once started.
class Host : public Component {
public:
    static Routine WaitGame(double s) { co_await Wait::Seconds(s); }
    static Routine WaitReal(double s) { co_await Wait::RealSeconds(s); }
    static Routine WaitFrame() { co_await Wait::NextFrame(); }
    // The condition stays false, so the routine waits forever. Such polling has no time at which
    // it falls due, so it does not shorten the sleep.
    static Routine WaitUntilNever() { co_await Wait::Until([] { return false; }); }
};

TEST(SecondsUntilDueTest, FollowsTheEarliestScheduledWork) {
    // Infinity is the answer when no amount of waiting alone would bring work.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(Host&)> schedule;
        double expected;
    };
    const Case cases[] = {
        {"nothing scheduled", [](Host&) {}, kNever},
        {"a routine polling a condition", [](Host& h) { h.StartCoroutine(Host::WaitUntilNever()); }, kNever},
        {"a game-time wait", [](Host& h) { h.StartCoroutine(Host::WaitGame(2)); }, 2},
        {"a game-time wait at half speed",
         [](Host& h) {
             // The answer is in real seconds: 2 game seconds at half speed take 2 / 0.5 = 4.
             Time::SetTimeScale(0.5f);
             h.StartCoroutine(Host::WaitGame(2));
         },
         4},
        {"a game-time wait with time stopped",
         [](Host& h) {
             // Game time stands still, so this wait gets no nearer and counts as no work at all.
             Time::SetTimeScale(0);
             h.StartCoroutine(Host::WaitGame(2));
         },
         kNever},
        {"a real-time wait with time stopped",
         [](Host& h) {
             Time::SetTimeScale(0);
             h.StartCoroutine(Host::WaitReal(0.3));
         },
         0.3},
        {"the earliest of several",
         [](Host& h) {
             // The later wait is started first, so the answer has to be the smallest time and not
             // the first one found.
             h.StartCoroutine(Host::WaitReal(0.7));
             h.StartCoroutine(Host::WaitGame(0.4));
         },
         0.4},
        {"a routine waiting a frame", [](Host& h) { h.StartCoroutine(Host::WaitFrame()); }, 0},
        {"a delayed call", [](Host& h) { h.Invoke([] {}, 1.5f); }, 1.5},
        {"a delayed destruction", [](Host&) { Destroy(Object::Create("later"), 0.25f); }, 0.25},
        {"a component yet to start", [](Host&) { Object::Create("fresh")->AddComponent<Host>(); }, 0},
        {"input waiting", [](Host&) { Input::InjectKey(KeyCode::Space, true); }, 0},
        {"a layer's own source", [](Host&) { World::current()->AddDueSource([] { return 0.05; }); }, 0.05},
    };
    // Each case has a harness of its own, so work scheduled by one cannot be the earliest in the
    // next.
    for (const Case& c : cases) {
        TestSupport::Harness harness;
        auto* host = Object::Create("host")->AddComponent<Host>();
        // A component that has yet to start is itself due at once. Without this step the host
        // would make the answer 0 in every case.
        harness.Step();  // the host starts
        c.schedule(*host);
        const double due = harness.world().SecondsUntilDue();
        // Infinity is tested apart because infinity minus infinity is not a number, and a nearness
        // check on it would fail.
        if (std::isinf(c.expected))
            EXPECT_TRUE(std::isinf(due)) << c.name << ": " << due;
        else
            EXPECT_NEAR(due, c.expected, 1e-6) << c.name;
        // The scale is set through a static call, so it is put back to 1 before the next case.
        Time::SetTimeScale(1);
    }
}

TEST(SecondsUntilDueTest, CountsDownAsTimePasses) {
    TestSupport::Harness harness;
    auto* host = Object::Create("host")->AddComponent<Host>();
    harness.Step();
    host->StartCoroutine(Host::WaitReal(1));
    harness.RunFor(0.25);
    EXPECT_NEAR(harness.world().SecondsUntilDue(), 0.75, 1e-3);
    // Moves the clock without running a frame: 0.25 + 0.8 = 1.05 s is past the wait of 1 s, and
    // the answer stops at 0 instead of going to -0.05.
    harness.AdvanceRealTime(0.8);
    EXPECT_EQ(harness.world().SecondsUntilDue(), 0) << "overdue is due now";
    // The routine resumes in this frame and returns, which leaves nothing scheduled.
    harness.Step();
    EXPECT_EQ(harness.world().SecondsUntilDue(), std::numeric_limits<double>::infinity());
}

}  // namespace
