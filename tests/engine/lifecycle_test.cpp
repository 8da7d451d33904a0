// The object lifecycle in the frame's phases, as game code relies on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Template.h"
#include "support/Harness.h"

using namespace Engine;

namespace {

// Drives the engine one frame at a time and compares the component callbacks that ran, in their
// exact order, with a written list. Probe components append "name:callback" strings through a
// shared pointer, which the fixture aims at its own vector for the length of a test. Take hands
// over what has gathered and empties the vector, so a comparison covers just what happened since
// the Take before it. The usual course of a test is to build objects, step the harness and take;
// others check references, events, lookups, transforms and delayed calls on the same fixture.
std::vector<std::string>* g_events = nullptr;

// Drops the event when no test is listening. TearDown clears the pointer before the fixture's
// members go, and events, declared after h, is destroyed before it; a callback fired while h shuts
// down would otherwise write into a dead vector.
void Record(const Component* c, const char* what) {
    if (g_events) g_events->push_back(c->name() + ":" + what);
}

// A subclass that overrides one of these callbacks has to call the Probe version itself, or that
// callback vanishes from the log.
class Probe : public Component {
public:
    void Awake() override { Record(this, "Awake"); }
    void OnEnable() override { Record(this, "OnEnable"); }
    void Start() override { Record(this, "Start"); }
    void Update() override { Record(this, "Update"); }
    void LateUpdate() override { Record(this, "LateUpdate"); }
    void OnDisable() override { Record(this, "OnDisable"); }
    void OnDestroy() override { Record(this, "OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    // Copies and then clears the same vector instead of replacing it, so the address held in
    // g_events stays good.
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
    TestSupport::Harness h;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, OneObjectThroughItsWholeLife) {
    struct Step {
        const char* what;
        std::function<void(Object*)> act;
        Events expected;
    };
    Object* a = Object::Create("A");
    a->AddComponent<Probe>();
    // The steps share one object, so each expectation builds on the state left by those before it
    // and the order cannot change. The first action is empty because AddComponent has already
    // logged Awake and OnEnable by itself. Near the end, Destroy alone logs nothing: the next
    // frame still runs Update and LateUpdate before OnDisable and OnDestroy.
    std::vector<Step> steps = {
        {"made", [](Object*) {}, {"A:Awake", "A:OnEnable"}},
        {"first frame", [&](Object*) { h.Step(); }, {"A:Start", "A:Update", "A:LateUpdate"}},
        {"second frame", [&](Object*) { h.Step(); }, {"A:Update", "A:LateUpdate"}},
        {"deactivated", [](Object* o) { o->SetActive(false); }, {"A:OnDisable"}},
        {"inactive frame", [&](Object*) { h.Step(); }, {}},
        {"reactivated, no second Start", [&](Object* o) { o->SetActive(true); h.Step(); },
         {"A:OnEnable", "A:Update", "A:LateUpdate"}},
        {"component disabled", [](Object* o) { o->GetComponent<Probe>()->SetEnabled(false); }, {"A:OnDisable"}},
        {"component enabled", [](Object* o) { o->GetComponent<Probe>()->SetEnabled(true); }, {"A:OnEnable"}},
        {"destroy waits for the end of the frame", [](Object* o) { Destroy(o); }, {}},
        {"end of frame", [&](Object*) { h.Step(); }, {"A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}},
    };
    for (auto& s : steps) {
        s.act(a);
        EXPECT_EQ(Take(), s.expected) << "step: " << s.what;
    }
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextFrameBeforeItsUpdate) {
    class Spawner : public Component {
    public:
        void Update() override {
            // Without the flag the second frame would make another object and log a second
            // Late:Awake.
            if (!made) {
                made = true;
                Object::Create("Late")->AddComponent<Probe>();
            }
        }
        bool made = false;
    };
    Object::Create("Spawner")->AddComponent<Spawner>();
    h.Step();
    // The new component is awake and enabled at once, but neither Start nor LateUpdate reaches it
    // in the frame that made it.
    EXPECT_EQ(Take(), (Events{"Late:Awake", "Late:OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Events{"Late:Start", "Late:Update", "Late:LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    for (const char* n : {"First", "Second", "Third"}) Object::Create(n)->AddComponent<Probe>();
    h.Step();
    // Throws away the first frame, whose log also holds the three Start calls.
    Take();
    h.Step();
    // The phases are not interleaved by object: the last Update comes before the first LateUpdate.
    EXPECT_EQ(Take(), (Events{"First:Update", "Second:Update", "Third:Update", "First:LateUpdate",
                              "Second:LateUpdate", "Third:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysSceneObjectsAndKeepsPersistentOnes) {
    SceneManager::Register("One", 0, [] {
        Object* kept = Object::Create("Kept");
        kept->AddComponent<Probe>();
        // Only the parent is marked; the child stays through the load because it hangs under it.
        DontDestroyOnLoad(kept);
        Object* child = Object::Create("KeptChild", kept);
        child->AddComponent<Probe>();
        Object::Create("Scene1")->AddComponent<Probe>();
    });
    SceneManager::Register("Two", 1, [] { Object::Create("Scene2")->AddComponent<Probe>(); });
    h.world().LoadSceneNow("One");
    // Awake and OnEnable of a scene's objects run when the whole scene is built.
    EXPECT_EQ(Take(), (Events{"Kept:Awake", "Kept:OnEnable", "KeptChild:Awake", "KeptChild:OnEnable",
                              "Scene1:Awake", "Scene1:OnEnable"}));
    // Uses up the first frame, so the Start calls do not show in the next comparison.
    h.Step();
    Take();

    // Only asks for the load; the active scene's name does not change until the frame below has
    // run.
    SceneManager::LoadScene("Two");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "One") << "the load waits for the end of the frame";
    h.Step();
    // The old scene gets its whole frame first, then Scene1 is torn down, and only then is Scene2
    // built. The kept objects see neither OnDisable nor a second Awake.
    EXPECT_EQ(Take(), (Events{"Kept:Update", "KeptChild:Update", "Scene1:Update", "Kept:LateUpdate",
                              "KeptChild:LateUpdate", "Scene1:LateUpdate", "Scene1:OnDisable", "Scene1:OnDestroy",
                              "Scene2:Awake", "Scene2:OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Two");
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
    h.Step();
    // Scene2's Start comes before the Update of the older kept objects: pending starts are run
    // ahead of the first Update of the frame.
    EXPECT_EQ(Take(), (Events{"Scene2:Start", "Kept:Update", "KeptChild:Update", "Scene2:Update", "Kept:LateUpdate",
                              "KeptChild:LateUpdate", "Scene2:LateUpdate"}));
    EXPECT_NE(Object::FindByName("Kept/KeptChild"), nullptr);
}

TEST_F(LifecycleTest, TemplateBuilderSetsFieldsBeforeAwake) {
    class Configured : public Component {
    public:
        int value = 0;
        // Three outcomes can be told apart: -1 if Awake never ran, 0 if it ran inside AddComponent
        // before the builder set the field, and 7 if it waited for the builder.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    ASSERT_TRUE(Templates::Register("Thing", [](Object* parent) {
                    Object* o = Object::Create("Thing", parent);
                    // The value is set after AddComponent returns. Outside a builder Awake would
                    // already have run by then, as the first test shows, so Instantiate has to
                    // hold it back.
                    o->AddComponent<Configured>()->value = 7;
                    return o;
                }).ok());
    EXPECT_FALSE(Templates::Register("Thing", [](Object* p) { return Object::Create("x", p); }).ok())
        << "a second template of one name is an error";
    // The refused registration above leaves the first builder in place: the object made here
    // carries Configured, which the second builder does not add.
    Object* made = Instantiate("Thing");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<Configured>()->seenInAwake, 7);
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    Object* parent = Object::Create("Parent");
    parent->SetActive(false);
    Object* child = Object::Create("Child", parent);
    // The child's own flag was never switched off, but its parent is inactive, so adding the
    // component wakes nothing.
    child->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // A whole frame does not start or update it either.
    h.Step();
    EXPECT_TRUE(Take().empty());
    // Activating the parent is enough to wake the child. No Start is logged yet, since that needs
    // a frame.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"Child:Awake", "Child:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsGoneAfterTheFrame) {
    Object* o = Object::Create("Doomed");
    Probe* p = o->AddComponent<Probe>();
    Object* child = Object::Create("DoomedChild", o);
    Ref<Object> ref(o);
    Ref<Probe> compRef(p);
    Ref<Object> childRef(child);
    // Only the parent is destroyed; the component and the child must go with it, which is what the
    // two other references check.
    Destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(ref.IsDestroyed());
    // Going through a dead reference throws, where the raw pointer p would reach into a destroyed
    // component.
    EXPECT_THROW(compRef->SetEnabled(false), MissingReferenceError);
}

TEST_F(LifecycleTest, DeadOwnersListenerIsNeverCalled) {
    Event<int> changed;
    int staticCalls = 0, ownedCalls = 0;
    Object* screen = Object::Create("Screen");
    Probe* owner = screen->AddComponent<Probe>();
    // This listener has no owner, so the destruction of the screen does not touch it and it hears
    // both calls.
    changed.Subscribe([&](int) { ++staticCalls; });
    ListenerToken t = changed.Subscribe(owner, [&](int) { ++ownedCalls; });
    changed.Invoke(1);
    Destroy(screen);
    // Destroy is only queued until the end of the frame; without this step the owned listener
    // would be called a second time.
    h.Step();
    changed.Invoke(2);
    EXPECT_EQ(staticCalls, 2);
    EXPECT_EQ(ownedCalls, 1);
    EXPECT_FALSE(changed.IsSubscribed(t));
}

TEST_F(LifecycleTest, ListenersByOwnerAndToken) {
    Event<> e;
    Object* o = Object::Create("O");
    Probe* a = o->AddComponent<Probe>();
    Probe* b = o->AddComponent<Probe>();
    int calls = 0;
    // The amounts 1, 10 and 100 make the sum show which listeners ran: 111 would be all of them,
    // 100 is b's alone.
    e.Subscribe(a, [&] { calls += 1; });
    e.Subscribe(a, [&] { calls += 10; });
    ListenerToken tb = e.Subscribe(b, [&] { calls += 100; });
    e.UnsubscribeOwner(a);
    e.Invoke();
    EXPECT_EQ(calls, 100);
    // True because the token was still subscribed. With a's two listeners gone already, this
    // removes the last one.
    EXPECT_TRUE(e.Unsubscribe(tb));
    EXPECT_FALSE(e.HasListeners());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("test exception please ignore"); }
    };
    // Made before Good, so in update order the throw comes first and would cost Good its Update if
    // it ended the phase.
    Object::Create("Bad")->AddComponent<Thrower>();
    Object::Create("Good")->AddComponent<Probe>();
    h.Step();
    h.Step();
    EXPECT_TRUE(h.Logged("test exception please ignore"));
    // Two frames with one throw in each, so at least two errors.
    EXPECT_GE(h.ErrorCount(), 2);
    // Counts straight from the log, without Take, because only Good's updates matter here and not
    // the order of the rest.
    int goodUpdates = 0;
    for (auto& e : events) goodUpdates += e == "Good:Update";
    EXPECT_EQ(goodUpdates, 2);
}

TEST_F(LifecycleTest, GetComponentFindsSubclassesInChildrenAndParents) {
    class Base : public Component {};
    class Derived : public Base {};
    Object* root = Object::Create("Root");
    Object* mid = Object::Create("Mid", root);
    Object* leaf = Object::Create("Leaf", mid);
    Derived* d = leaf->AddComponent<Derived>();
    root->AddComponent<Probe>();
    // The lookup goes by base class: asking for Base returns the Derived that was added.
    EXPECT_EQ(leaf->GetComponent<Base>(), d);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    // Switching off the middle object makes the leaf inactive too, so the default searches below
    // pass over it and only those given true find it.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Base>(true), d);
    // The search climbs past Mid, which has no Probe, up to the root.
    EXPECT_EQ(leaf->GetComponentInParent<Probe>(true), root->GetComponent<Probe>());
    EXPECT_EQ(FindObjectOfType<Base>(), nullptr) << "inactive objects are not found";
    EXPECT_EQ(FindObjectOfType<Base>(true), d);
    mid->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Derived>(), d);
    // A bare name is found at any depth and a path is read from a root object, while Find on an
    // object starts at its children, so its path leaves out "Root".
    EXPECT_EQ(Object::FindByName("Leaf"), leaf);
    EXPECT_EQ(Object::FindByName("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(root->Find("Mid/Leaf"), leaf);
}

TEST_F(LifecycleTest, TransformsComposeThroughRotatedScaledParents) {
    Object* parent = Object::Create("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    Object* child = Object::Create("C", parent);
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale is applied first, then rotation, then the offset: (1, 0) becomes (2, 0), turned by 90
    // degrees (0, 2), and moved by the parent (10, 2).
    Vec3 w = child->transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // The same steps backwards: (10, -4) less the parent's position is (0, -4), turned back by 90
    // degrees (-4, 0), and halved (-2, 0).
    child->transform().SetPosition({10, -4, 0});
    EXPECT_NEAR(child->transform().localPosition().x, -2, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().y, 0, 1e-4);

    // Re-parenting keeps the world position by default, the local values on request.
    Object* other = Object::Create("O");
    child->SetParent(other);
    EXPECT_NEAR(child->transform().position().x, 10, 1e-4);
    EXPECT_NEAR(child->transform().position().y, -4, 1e-4);
    // The child never had a rotation of its own; the 90 degrees came from the old parent and must
    // be taken over into its local values to keep the world pose.
    EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-4);
    // Under the unmoved "O" the local position equals the world one, (10, -4). With false these
    // numbers stay as they are under P, so the child jumps in the world.
    child->SetParent(parent, false);
    EXPECT_NEAR(child->transform().localPosition().x, 10, 1e-4);
    EXPECT_EQ(child->GetSiblingIndex(), 0);
}

TEST_F(LifecycleTest, InvokeRunsInGameTimeAndStopsWithItsObject) {
    Object* o = Object::Create("Caller");
    Probe* p = o->AddComponent<Probe>();
    int once = 0, repeated = 0;
    p->Invoke([&] { ++once; }, 0.5f, "once");
    p->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.1f);
    EXPECT_TRUE(p->IsInvoking("once"));
    // Stops short of 0.5 so that the single call is clearly still to come.
    h.RunFor(0.45);
    EXPECT_EQ(once, 0);
    // Now at 0.55: the single call has run, and the repeating one at 0.1, 0.2, 0.3, 0.4 and 0.5.
    // Stopping between two calls keeps the count from hanging on the length of a frame.
    h.RunFor(0.1);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 5);
    Time::SetTimeScale(0);
    h.RunFor(1.0);
    EXPECT_EQ(repeated, 5) << "game time stands still";
    // Must go back to 1 before the last check, or the count would stay at 5 merely because time
    // stands still.
    Time::SetTimeScale(1);
    // Off and on again at once: being active afterwards does not bring the calls back. Had they
    // survived, the next second would add about ten.
    o->SetActive(false);
    o->SetActive(true);
    h.RunFor(1.0);
    EXPECT_EQ(repeated, 5) << "deactivation cancels delayed calls";
}

TEST_F(LifecycleTest, ListenersAddedOrRemovedDuringADispatch) {
    Event<int> e;
    Events calls;
    auto note = [&](const char* who, int v) { calls.push_back(who + std::to_string(v)); };
    // Captured by reference, because a listener's token exists only after Subscribe has returned.
    // Zero stands for no token yet, which the check on added relies on.
    ListenerToken self = 0, later = 0, added = 0;
    self = e.Subscribe([&](int v) {
        note("self", v);
        e.Unsubscribe(self);  // takes itself out: this call ends normally, there is no next one
    });
    e.Subscribe([&](int v) {
        note("adder", v);
        // Adds once only; a second dispatch would otherwise subscribe one more listener.
        if (!added) added = e.Subscribe([&](int w) { note("added", w); });
        // Runs in each dispatch, so the second time it is given a token that is already gone, and
        // that must do no harm.
        e.Unsubscribe(later);
    });
    later = e.Subscribe([&](int v) { note("later", v); });
    e.Subscribe([&](int v) { note("last", v); });

    e.Invoke(1);
    EXPECT_EQ(calls, (Events{"self1", "adder1", "last1"})) << "a removed listener is skipped, an added one waits";
    calls.clear();
    e.Invoke(2);
    // The listener added in the first dispatch now runs, and runs last, since it was subscribed
    // last.
    EXPECT_EQ(calls, (Events{"adder2", "last2", "added2"}));

    // By owner: its listeners still to come in this dispatch are skipped; a destroyed owner's
    // listener is still called until the destruction at the end of the frame.
    Event<> owned;
    Object* screen = Object::Create("Screen");
    Probe* owner = screen->AddComponent<Probe>();
    int ownerCalls = 0, survivorCalls = 0;
    // Has no owner itself, so it stays subscribed, and it comes first, so the owner's listener is
    // removed before its turn.
    owned.Subscribe([&] { owned.UnsubscribeOwner(owner); });
    owned.Subscribe(owner, [&] { ++ownerCalls; });
    owned.Invoke();
    EXPECT_EQ(ownerCalls, 0);
    Object* other = Object::Create("Other");
    Probe* survivor = other->AddComponent<Probe>();
    // Holds a Ref and not a raw pointer because it is called once more after the object has been
    // destroyed.
    owned.Subscribe([target = Ref<Object>(other)] {
        if (target) Destroy(target.get());
    });
    owned.Subscribe(survivor, [&] { ++survivorCalls; });
    owned.Invoke();
    EXPECT_EQ(survivorCalls, 1) << "Destroy waits for the end of the frame";
    // Carries out the queued destruction, and the survivor's listener goes with its owner.
    h.Step();
    owned.Invoke();
    EXPECT_EQ(survivorCalls, 1);
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
    class Killer : public Probe {
    public:
        std::vector<Object*> targets;
        void Update() override {
            // Keeps this object's Update in the log, which the comparison below expects.
            Probe::Update();
            for (Object* t : targets) Destroy(t);
            targets.clear();
        }
    };
    Object* first = Object::Create("First");
    first->AddComponent<Probe>();
    Object* killer = Object::Create("Killer");
    Killer* k = killer->AddComponent<Killer>();
    Object* later = Object::Create("Later");
    later->AddComponent<Probe>();
    Object* kept = Object::Create("Kept");
    kept->AddComponent<Probe>();
    h.Step();
    Take();
    // One already updated, itself, and one still to come in this frame's update.
    k->targets = {first, killer, later};
    h.Step();
    // All three doomed objects finish the frame, LateUpdate included. Afterwards they go one by
    // one, each with its OnDisable directly followed by its OnDestroy, in the order in which
    // Destroy was called.
    EXPECT_EQ(Take(), (Events{"First:Update", "Killer:Update", "Later:Update", "Kept:Update", "First:LateUpdate",
                              "Killer:LateUpdate", "Later:LateUpdate", "Kept:LateUpdate", "First:OnDisable",
                              "First:OnDestroy", "Killer:OnDisable", "Killer:OnDestroy", "Later:OnDisable",
                              "Later:OnDestroy"}));
    h.Step();
    EXPECT_EQ(Take(), (Events{"Kept:Update", "Kept:LateUpdate"}));
    EXPECT_EQ(Object::FindByName("Later"), nullptr);
}

TEST_F(LifecycleTest, ASceneLoadAskedAtOnceDuringAFrameWaitsForTheEndOfIt) {
    class Asker : public Probe {
    public:
        void Update() override {
            Probe::Update();
            // Asked from inside an Update, a load at once would destroy the very object whose code
            // is running, and Late's turn would be lost.
            if (!asked) World::current()->LoadSceneNow("Two");
            asked = true;
        }
        bool asked = false;
    };
    SceneManager::Register("One", 0, [] {
        Object::Create("Early")->AddComponent<Probe>();
        Object::Create("Asker")->AddComponent<Asker>();
        Object::Create("Late")->AddComponent<Probe>();
    });
    SceneManager::Register("Two", 1, [] { Object::Create("Scene2")->AddComponent<Probe>(); });
    // A scene whose builder asks for another at once: the other waits for the end of a frame.
    SceneManager::Register("Three", 2, [] {
        Object::Create("Scene3")->AddComponent<Probe>();
        World::current()->LoadSceneNow("Two");
    });

    h.world().LoadSceneNow("One");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "One") << "between frames the load is at once";
    Take();
    // Leaves only the next frame's lines to be searched for the note about the deferral.
    Log::ClearCaptured();
    h.Step();
    EXPECT_EQ(Take(), (Events{"Early:Start", "Asker:Start", "Late:Start", "Early:Update", "Asker:Update",
                              "Late:Update", "Early:LateUpdate", "Asker:LateUpdate", "Late:LateUpdate",
                              "Early:OnDisable", "Early:OnDestroy", "Asker:OnDisable", "Asker:OnDestroy",
                              "Late:OnDisable", "Late:OnDestroy", "Scene2:Awake", "Scene2:OnEnable"}))
        << "the frame runs whole, the load comes in phase 10";
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Two");
    int lines = 0;
    for (const auto& line : Log::Captured()) lines += line.text.find("at the end of the frame") != std::string::npos;
    EXPECT_EQ(lines, 1) << "the deferral is noted once";

    // Asked between frames, so Three is built at once; its builder's own request is what stays
    // pending.
    h.world().LoadSceneNow("Three");
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Three");
    EXPECT_TRUE(SceneManager::IsLoadPending());
    Take();
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "Two");
    EXPECT_NE(Object::FindByName("Scene2"), nullptr);
    EXPECT_EQ(Object::FindByName("Scene3"), nullptr);
}

TEST_F(LifecycleTest, ObjectsMadeOrMovedDuringATreesDestructionGoWithIt) {
    // Static because a member function of a local class cannot use the ordinary local variables of
    // the function around it.
    static Ref<Object> made;
    class Spawner : public Probe {
    public:
        void OnDestroy() override {
            Probe::OnDestroy();
            // The parent here is Root, which is already being destroyed, so the new object lands
            // in a tree on its way out.
            made = Object::Create("Made", gameObject()->parent());
            made->AddComponent<Probe>();
        }
    };
    class Mover : public Probe {
    public:
        void OnDestroy() override {
            Probe::OnDestroy();
            gameObject()->SetParent(nullptr);  // out of the tree being destroyed, to the root list
        }
    };
    Object* root = Object::Create("Root");
    Object* spawner = Object::Create("Spawner", root);
    spawner->AddComponent<Spawner>();
    Object::Create("Mover", root)->AddComponent<Mover>();
    h.Step();
    // Taken after a frame, when the tree stands complete. Root, Spawner and Mover make the three
    // that must be missing later; Made comes and goes in between and does not change the sum.
    const size_t before = h.world().objectCount();
    Take();
    Destroy(root);
    h.Step();
    // Within one tree OnDisable goes to the objects that were there first, and only then does
    // OnDestroy begin. Made still gets Awake and OnEnable, and its own OnDisable and OnDestroy
    // follow after Mover's.
    EXPECT_EQ(Take(), (Events{"Spawner:Update", "Mover:Update", "Spawner:LateUpdate", "Mover:LateUpdate",
                              "Spawner:OnDisable", "Mover:OnDisable", "Spawner:OnDestroy", "Made:Awake",
                              "Made:OnEnable", "Mover:OnDestroy", "Made:OnDisable", "Made:OnDestroy"}));
    EXPECT_FALSE(made) << "made under the dying tree, destroyed with it";
    EXPECT_EQ(h.world().objectCount(), before - 3);
    for (Object* r : h.world().roots()) EXPECT_TRUE(r->IsAlive()) << "no dead object left in the root list";
    EXPECT_EQ(Object::FindByName("Mover"), nullptr);
    // One more frame shows that the Start still owed to Made is not delivered.
    h.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, PartsOfADyingTreeDestroyedByItsNoticesAreFreedOnce) {
    // A panel whose OnDisable destroys the icons it made, destroyed together with them.
    class Panel : public Probe {
    public:
        Ref<Object> icon;
        void OnDisable() override {
            Probe::OnDisable();
            // The icon is already going down with the tree at this point, so it is named for
            // destruction twice.
            if (icon) Destroy(icon.get());
        }
    };
    Object* root = Object::Create("Root");
    Object* panel = Object::Create("Panel", root);
    auto* p = panel->AddComponent<Panel>();
    p->icon = Object::Create("Icon", panel);
    p->icon->AddComponent<Probe>();
    h.Step();
    const size_t before = h.world().objectCount();
    Take();
    Destroy(root);
    h.Step();
    // A second frame, so that a destruction queued from OnDisable during the first one has its
    // turn as well.
    h.Step();
    // Root, Panel and Icon, each counted off once; freeing the icon twice would show here.
    EXPECT_EQ(h.world().objectCount(), before - 3);
    EXPECT_EQ(Object::FindByName("Icon"), nullptr);
}

// A scene of many roots ends in creation order, as one root after another would, and its work
// goes with it at once: routines read as stopped, delayed calls and queued starts never run, and a
// destruction queued before the load does not reach the freed objects. (The cost, linear in the
// number of objects, is measured in bench/bench_world.cpp.)
TEST_F(LifecycleTest, AScenesRootsGoInCreationOrderAndTheirWorkWithThem) {
    class Busy : public Probe {
    public:
        Routine Forever() {
            // Never ends by itself, so the routine count can only drop because the component is
            // destroyed.
            for (;;) co_await Wait::NextFrame();
        }
        void Start() override {
            Probe::Start();
            StartCoroutine(Forever());
            Invoke([this] { Record(this, "invoked"); }, 0.5f);
        }
    };
    class Looker : public Probe {
    public:
        void OnDestroy() override {
            Probe::OnDestroy();
            // Asked in the middle of the teardown: if roots go one after another, Busy, made
            // earlier, is gone and Later is still there.
            Record(this, Object::FindByName("Later") ? "sees Later" : "misses Later");
            Record(this, Object::FindByName("Busy") ? "sees Busy" : "misses Busy");
        }
    };
    SceneManager::Register("Many", 0, [] {
        DontDestroyOnLoad(Object::Create("KeptFirst"));
        Object::Create("Busy")->AddComponent<Busy>();
        Object::Create("Looker")->AddComponent<Looker>();
        Object::Create("Later")->AddComponent<Probe>();
        DontDestroyOnLoad(Object::Create("KeptLast"));
        for (int i = 0; i < 50; ++i) Object::Create("Filler");
    });
    SceneManager::Register("Empty", 1, [] { Object::Create("Next"); });
    h.world().LoadSceneNow("Many");
    h.Step();
    // Busy's endless routine is running, which gives the zero after the load its meaning.
    ASSERT_EQ(h.world().routineCount(), 1u);
    Object::Create("Unstarted")->AddComponent<Probe>();  // its Start is queued for the next frame
    Destroy(Object::FindByName("Filler"));                // queued for the end of a frame
    Take();

    // Between frames, so the load is immediate and overtakes both the queued Start and the queued
    // destruction.
    h.world().LoadSceneNow("Empty");
    // Unstarted is disabled and destroyed without ever having had a Start. The fillers carry no
    // Probe and leave no trace.
    EXPECT_EQ(Take(), (Events{"Busy:OnDisable", "Busy:OnDestroy", "Looker:OnDisable", "Looker:OnDestroy",
                              "Looker:sees Later", "Looker:misses Busy", "Later:OnDisable", "Later:OnDestroy",
                              "Unstarted:OnDisable", "Unstarted:OnDestroy"}));
    EXPECT_EQ(h.world().routineCount(), 0u) << "the routine of a destroyed component stops at once";
    std::vector<std::string> roots;
    for (Object* r : h.world().roots()) roots.push_back(r->name());
    // The kept roots hold their order although everything between them went, and the new scene's
    // root is added behind them.
    EXPECT_EQ(roots, (std::vector<std::string>{"KeptFirst", "KeptLast", "Next"}));
    // Longer than Busy's delay of 0.5, so a delayed call that had survived would show up as
    // "invoked".
    h.RunFor(1.0);
    EXPECT_TRUE(Take().empty()) << "no Start, Update or delayed call of what went";
}

}  // namespace
