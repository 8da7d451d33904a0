#pragma once
// The world runs the frame loop. One frame, in this order:
//   1 Input sampled        2 UI event system     3 Start (creation order)
//   4 Update               5 Routines, then delayed calls (and network completions)
//   6 Tweens               7 LateUpdate          8 Drawing (when something visible changed)
//   9 End-of-frame routines                      10 Deferred destruction, then a pending scene load
// Time advances at the start of the frame. Every callback is guarded: an exception is logged at
// error level and the frame goes on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace Engine {

class TweenManager;

enum class Phase { Idle, Input, UIEvents, Start, Update, Routines, Tweens, LateUpdate, Draw, EndOfFrame, Cleanup };

struct WorldOptions {
    bool headless = true;
};

using HookId = uint64_t;

class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world that the static facades (Time, Input, Object::Create, ...) talk to.
    static World* current();

    // Runs one frame of dt seconds of real time.
    void Step(float dt);
    // Runs frames of dt until the given real time has passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f);
    Phase phase() const { return phase_; }
    bool headless() const { return options_.headless; }

    // Moves real time on without running a frame (the next frame's real-time waits see it).
    void AdvanceRealTime(double seconds);

    // Phase hooks for the layers above the engine core (UI events, network, drawing).
    HookId AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // How long the world can wait for its next frame before something is due, in seconds of real
    // time: 0 when the next frame has work (a routine waiting a frame, a component to start, input
    // or a scene load waiting), the time to the earliest timed wait, delayed call or delayed
    // destruction otherwise (game-time waits scaled by the time scale), infinity when nothing is
    // scheduled. Routines polling a condition count as unscheduled: a loop that idles still steps
    // them at its idle rate. The window's loop sleeps this long when nothing is moving.
    double SecondsUntilDue() const;
    // Lets a layer above add what it waits for (a network request in flight answers 0).
    HookId AddDueSource(std::function<double()> secondsUntilDue);
    void RemoveDueSource(HookId id);

    // Something visible changed; the drawing phase reads and clears it.
    void MarkVisualChange() { visualDirty_ = true; }
    bool visualDirty() const { return visualDirty_; }
    void ClearVisualChange() { visualDirty_ = false; }

    // Application notices.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    TweenManager& tweens() { return *tweens_; }

    // Loads a scene at once when called between frames (at boot, or by a tool driving the world
    // frame by frame). Called inside a frame, or from a scene load in progress, it logs one line
    // and loads at the end of the frame (phase 10), as SceneManager::LoadScene does.
    void LoadSceneNow(const std::string& name);

    // Diagnostics.
    size_t objectCount() const { return objects_.size(); }
    size_t componentCount() const;
    size_t routineCount() const;
    // Routines of one component that are still running (tools that wait for a component to go
    // idle, such as the autoplay bot waiting for the board to settle, read it).
    size_t routineCountOf(const Component* owner) const;
    const std::vector<Object*>& roots() const { return roots_; }

private:
    friend class Object;
    friend class Component;
    friend class Time;
    friend class Input;
    friend class SceneManager;
    friend class BuildScope;
    friend struct RoutineState;
    friend struct RoutineHandle;
    friend struct Routine::promise_type;
    friend struct Wait::Awaiter;
    friend void Destroy(Object*);
    friend void Destroy(Component*);
    friend void Destroy(Object*, float);
    friend void DontDestroyOnLoad(Object*);
    friend const std::vector<Component*>& detail::AllComponents();
    friend bool detail::InBuildScope();

    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
        double time = 0, unscaledTime = 0, pendingRealTime = 0;
        uint64_t frameCount = 0;
    };
    struct InputState {
        std::vector<PointerEvent> queued, frame;
        std::vector<std::pair<KeyCode, bool>> queuedKeys;
        std::string queuedText, text;
        Vec2 position, scroll;
        bool held[3] = {}, down[3] = {}, up[3] = {};
        bool keyHeld[static_cast<int>(KeyCode::Count)] = {};
        bool keyDown[static_cast<int>(KeyCode::Count)] = {};
        bool keyUp[static_cast<int>(KeyCode::Count)] = {};
    };
    struct Invocation {
        uint64_t id;
        Component* owner;
        std::shared_ptr<Lifeline> life;
        std::function<void()> call;
        double due;
        float rate;
        bool repeating;
        uint64_t setFrame;
        std::string name;
        bool cancelled = false;
    };
    struct SceneEntry {
        std::string name;
        int index;
        SceneBuilder builder;
    };
    struct Hook {
        HookId id;
        Phase phase;
        std::function<void()> fn;
    };

    // Object model.
    Object* NewObject(std::string name, Object* parent);
    void Register(Component* c);
    void Awaken(Component* c);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void OnHierarchyActiveChanged(Object* o, bool wasActive);
    void RefreshActive(Object* o);
    void EndBuildScope();
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void DestroyObjectNow(Object* o);
    // Destroys roots one after the other, as DestroyObjectNow would, at a cost linear in their
    // number: the root list is arranged first so that each one leaves it from its end.
    void DestroyRootsNow(const std::vector<Object*>& roots);
    // Moves these roots to the end of the root list, the first of them last, keeping the order
    // of the others; what looks at the list meanwhile sees every root it held.
    void ArrangeRootsForRemoval(const std::vector<Object*>& roots);
    void ForgetComponent(Component* c);
    void CompactComponents();
    void DestroyComponentNow(Component* c);
    void RunDeferredDestruction();
    void RunPendingSceneLoad();
    void RunSceneLoad(const std::string& name);
    void StopRoutinesOf(const Component* c);
    void StopInvokesOf(const Component* c);

    // Frame phases.
    void SampleInput();
    void RunStarts();
    void RunUpdates(bool late);
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void RunHooks(Phase p);

    // Routines.
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(uint64_t id);
    bool RoutineRunning(uint64_t id) const;
    void ResumeRoutine(RoutineState& s);

    WorldOptions options_;
    World* previous_ = nullptr;
    Phase phase_ = Phase::Idle;
    TimeState time_;
    InputState input_;
    std::unique_ptr<TweenManager> tweens_;

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    size_t nextOrder_ = 1;
    // Queued work holds the lifeline of what it names: an entry whose target was destroyed
    // meanwhile is skipped when its turn comes, so destroying something never searches a queue.
    template <class T>
    struct Queued {
        T* target;
        std::shared_ptr<Lifeline> life;
    };
    std::vector<Queued<Component>> startQueue_;
    std::vector<Queued<Component>> awakeQueue_;
    int buildDepth_ = 0;
    std::vector<Queued<Object>> destroyQueue_;
    std::vector<Queued<Component>> destroyComponentQueue_;
    struct DelayedDestroy {
        std::shared_ptr<Lifeline> life;
        Object* object;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    bool tearingDown_ = false;

    std::vector<std::unique_ptr<RoutineState>> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<Invocation> invokes_;
    uint64_t nextInvokeId_ = 1;

    std::vector<SceneEntry> scenes_;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
    bool loadPending_ = false;
    // Above 0 while a scene load or the application notices run (LoadSceneNow waits then).
    int busy_ = 0;
    struct Busy {
        explicit Busy(World& w) : world(w) { ++world.busy_; }
        ~Busy() { --world.busy_; }
        World& world;
    };
    std::string pendingScene_;
    Event<std::string> sceneLoaded_;

    std::vector<Hook> hooks_;
    HookId nextHookId_ = 1;
    std::vector<std::pair<HookId, std::function<double()>>> dueSources_;
    bool visualDirty_ = true;
    bool quitRequested_ = false;
};

}  // namespace Engine
