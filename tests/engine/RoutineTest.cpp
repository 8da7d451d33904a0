// Routines: waits in game and real time, frames, conditions, nesting, and when they stop.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Time.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

// An empty component, needed only because a routine is started on a component and stops with it.
class Host : public Component {};

// Progress that a routine writes through a pointer, so the test can read it after the routine is
// gone. It must outlive the routine.
struct Trace {
    int reached = 0;
    // Negative until a wait finishes, so it cannot be taken for a time.
    double at = -1;
};

Routine WaitGame(Trace* t, double seconds) {
    t->reached = 1;
    co_await Wait::Seconds(seconds);
    t->reached = 2;
    // Noted in real time even though the wait is in game time.
    t->at = Time::unscaledTime();
}

Routine WaitReal(Trace* t, double seconds) {
    t->reached = 1;
    co_await Wait::RealSeconds(seconds);
    t->reached = 2;
    t->at = Time::unscaledTime();
}

// Adds one for each frame it is resumed in, so the count tells how many frames the routine lived
// through.
Routine Frames(Trace* t, int n) {
    for (int i = 0; i < n; ++i) {
        co_await Wait::NextFrame();
        t->reached++;
    }
}

// The nested routine adds 10 and its parent adds 100 and then 1000, so the total shows which parts
// have run.
Routine Inner(Trace* t) {
    co_await Wait::NextFrame();
    t->reached += 10;
}

Routine Outer(Trace* t) {
    co_await Inner(t);
    t->reached += 100;
    co_await Inner(t);
    t->reached += 1000;
}

Routine Conditional(Trace* t, bool* flag) {
    // The pointer is copied into the condition, so each check reads the flag as it is then. The
    // flag has to live as long as the wait.
    co_await Wait::Until([flag] { return *flag; });
    t->reached = 2;
}

Routine Throws(Trace* t) {
    t->reached = 1;
    co_await Wait::NextFrame();
    throw std::runtime_error("boom in a routine");
}

class RoutineTest : public ::testing::Test {
protected:
    // Declared before the host because members are built in order, and the host's object needs the
    // harness's world to exist.
    TestSupport::Harness h;
    Host* host = Object::Create("Host")->AddComponent<Host>();
};

TEST_F(RoutineTest, RealTimeWaitFinishesWhileTheTimeScaleIsZeroAndGameTimeWaitDoesNot) {
    Trace game, real;
    Time::SetTimeScale(0);
    host->StartCoroutine(WaitGame(&game, 0.5));
    host->StartCoroutine(WaitReal(&real, 0.5));
    EXPECT_EQ(game.reached, 1) << "a routine runs at once up to its first wait";
    h.RunFor(2.0);
    EXPECT_EQ(real.reached, 2);
    // A wait ends on a frame, so it may be late by up to one frame of 1/60 s, plus a little for
    // rounding.
    EXPECT_NEAR(real.at, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_EQ(game.reached, 1);
    Time::SetTimeScale(1);
    // The game-time wait kept its full 0.5 s while time stood still, and 0.6 s at normal speed
    // covers it.
    h.RunFor(0.6);
    EXPECT_EQ(game.reached, 2);
}

TEST_F(RoutineTest, WaitsTable) {
    struct Case {
        const char* name;
        double seconds;
        int framesAtDt60;  // frames after which the wait is over
    };
    // The waits come to seconds * 60 frames: 0.1 gives 6 and 0.5 gives 30. A wait of zero still
    // gives up the current run and goes on in the next frame.
    for (Case c : {Case{"zero waits a frame", 0.0, 1}, Case{"a tenth", 0.1, 6}, Case{"half", 0.5, 30}}) {
        Trace t;
        host->StartCoroutine(WaitReal(&t, c.seconds));
        int frames = 0;
        // The cap keeps a wait that does not finish from hanging the test; the count then fails
        // the check below.
        while (t.reached != 2 && frames < 1000) {
            h.Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesAtDt60) << c.name;
    }
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    Trace t;
    host->StartCoroutine(Outer(&t));
    EXPECT_EQ(t.reached, 0);
    // In one frame the inner routine adds 10 and returns, and the parent goes on at once, adds 100
    // and starts the second inner one, which waits: 110. The next frame adds 10 and 1000 in the
    // same way, making 1120.
    h.Step();
    EXPECT_EQ(t.reached, 110);
    h.Step();
    EXPECT_EQ(t.reached, 1120);
}

TEST_F(RoutineTest, ConditionAndFrameWaits) {
    Trace cond, frames;
    bool flag = false;
    host->StartCoroutine(Conditional(&cond, &flag));
    host->StartCoroutine(Frames(&frames, 3));
    h.Step(2);
    EXPECT_EQ(cond.reached, 0);
    EXPECT_EQ(frames.reached, 2);
    // The condition is checked once a frame, so the change is noticed in the next step and not at
    // the assignment.
    flag = true;
    h.Step();
    EXPECT_EQ(cond.reached, 2);
    EXPECT_EQ(frames.reached, 3);
}

TEST_F(RoutineTest, StopsByHandleByDeactivationAndByDestruction) {
    Trace byHandle, byDeactivation, byDestruction;
    RoutineHandle handle = host->StartCoroutine(Frames(&byHandle, 100));
    Object* other = Object::Create("Other");
    Host* otherHost = other->AddComponent<Host>();
    otherHost->StartCoroutine(Frames(&byDeactivation, 100));
    Object* third = Object::Create("Third");
    third->AddComponent<Host>()->StartCoroutine(Frames(&byDestruction, 100));
    h.Step();
    EXPECT_TRUE(handle.IsRunning());
    // Stopping by handle takes effect within the call, as the handle shows straight away.
    host->StopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    other->SetActive(false);
    // Destruction is completed at the end of the next frame, so this routine counts to 2 while the
    // other two stay at 1.
    Destroy(third);
    h.Step(5);
    EXPECT_EQ(byHandle.reached, 1);
    EXPECT_EQ(byDeactivation.reached, 1);
    EXPECT_EQ(byDestruction.reached, 2) << "a destroyed owner's routine runs to the end of that frame";
    other->SetActive(true);
    h.Step(3);
    EXPECT_EQ(byDeactivation.reached, 1) << "reactivation does not resume a stopped routine";
    EXPECT_EQ(h.world().routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
    Trace t;
    host->gameObject()->SetActive(false);
    // The routine's body does not run until it is started. The refusal gives back an empty handle
    // and leaves even the part before the first wait undone.
    RoutineHandle handle = host->StartCoroutine(WaitReal(&t, 0.1));
    EXPECT_FALSE(handle);
    EXPECT_EQ(t.reached, 0);
    EXPECT_TRUE(h.Logged("is inactive"));
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndStopsOnlyThatRoutine) {
    Trace bad, good;
    // The throwing routine is started first, so the other one has to go on after a failure earlier
    // in the list.
    host->StartCoroutine(Throws(&bad));
    host->StartCoroutine(Frames(&good, 3));
    h.Step(3);
    EXPECT_TRUE(h.Logged("boom in a routine"));
    EXPECT_EQ(good.reached, 3);
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
    Trace first, second;
    RoutineHandle inner = host->StartCoroutine(Frames(&first, 3));
    struct Waiter {
        // A static function rather than a capturing lambda: its parameters are copied into the
        // routine, while a lambda's captures would stay in the lambda object and could be gone on
        // resuming.
        static Routine Run(RoutineHandle h, Trace* t) {
            co_await Wait::For(h);
            t->reached = 7;
        }
    };
    host->StartCoroutine(Waiter::Run(inner, &second));
    h.Step(3);
    EXPECT_EQ(first.reached, 3);
    // The awaited routine returns in the third frame. One more step leaves room for the waiter to
    // go on in that frame or in the one after.
    h.Step();
    EXPECT_EQ(second.reached, 7);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateInTheSameFrame) {
    std::vector<std::string> order;
    class Late : public Component {
    public:
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late"); }
    };
    Object* o = Object::Create("L");
    o->AddComponent<Late>()->order = &order;
    struct R {
        static Routine Run(std::vector<std::string>* order) {
            co_await Wait::EndOfFrame();
            order->push_back("end");
        }
    };
    h.Step();
    // Started between two frames, so the end it waits for is that of the second step. That is why
    // both "late" entries come before "end".
    host->StartCoroutine(R::Run(&order));
    h.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "late", "end"}));
}

// A component with member routines that touch `this` on every step: resumed after its death,
// they would read freed memory.
class Counter : public Component {
public:
    int steps = 0;
    // Points outside the component, so the count can still be read after the component is
    // destroyed.
    int* seen = nullptr;
    Routine Count() {
        while (true) {
            co_await Wait::NextFrame();
            ++steps;
            ++*seen;
        }
    }
    Routine CountFor(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await Wait::NextFrame();
            ++steps;
        }
    }
};

// A free routine handed a component by reference is tied to it too; one given a pointer is not.
Routine Watch(Counter& counter, int* seen) {
    // Runs until its component dies; nothing in the loop ends it.
    while (true) {
        co_await Wait::NextFrame();
        *seen = ++counter.steps;
    }
}
// The pointer alone ties nothing to the counter. Awaiting its member routine does, but only until
// that routine returns, and the rest of the body does not touch the counter.
Routine AfterCounting(Counter* counter, int* after) {
    co_await counter->CountFor(4);
    ++*after;
    co_await Wait::NextFrame();
    ++*after;
}

TEST_F(RoutineTest, AMemberRoutineStopsWithItsComponentWhoeverStartedIt) {
    struct Case {
        const char* name;
        std::function<void(Counter*, int*)> start;
    };
    // The host starts both routines and outlives the counter, so it cannot be the host's end that
    // stops them.
    const Case cases[] = {
        {"a member routine started by another component", [&](Counter* c, int*) { host->StartCoroutine(c->Count()); }},
        {"a free routine given the component", [&](Counter* c, int* seen) { host->StartCoroutine(Watch(*c, seen)); }},
    };
    for (const Case& c : cases) {
        int seen = 0;
        Object* o = Object::Create("Counter");
        Counter* counter = o->AddComponent<Counter>();
        counter->seen = &seen;
        c.start(counter, &seen);
        h.Step(2);
        EXPECT_EQ(seen, 2) << c.name;
        // The object stays alive until the end of the next frame, so that frame brings the count
        // from 2 to 3 and later ones add nothing.
        Destroy(o);
        h.Step();
        EXPECT_EQ(seen, 3) << c.name << ": it runs to the end of the frame of the destruction";
        h.Step(3);
        EXPECT_EQ(seen, 3) << c.name << ": and never again";
        EXPECT_EQ(h.world().routineCount(), 0u) << c.name;
        EXPECT_TRUE(host->IsAlive()) << c.name;
    }
}

TEST_F(RoutineTest, ANestedMemberRoutineTiesItsParentOnlyWhileItRuns) {
    struct Case {
        const char* name;
        int destroyAfterFrames;
        int expectedAfter;
    };
    // CountFor(4) returns in the fourth frame, where the parent adds its first 1 and waits again.
    // Destroying the counter then lets the next frame add the second, making 2. Destroyed after
    // one frame, the parent stops inside the await with 0.
    const Case cases[] = {
        {"destroyed while the nested routine runs: everything stops", 1, 0},
        {"destroyed once it has returned: the parent goes on", 4, 2},
    };
    for (const Case& c : cases) {
        int after = 0;
        Object* o = Object::Create("Counter");
        Counter* counter = o->AddComponent<Counter>();
        host->StartCoroutine(AfterCounting(counter, &after));
        h.Step(c.destroyAfterFrames);
        Destroy(o);
        h.Step(5);
        EXPECT_EQ(after, c.expectedAfter) << c.name;
        EXPECT_EQ(h.world().routineCount(), 0u) << c.name;
    }
}

}  // namespace
