/*
 * Runs a tree of objects and their components frame by frame, together with routines, delayed
 * calls, input, scenes and destruction. Step moves the clocks and then goes through the phases in
 * a fixed order, ending with cleanup, where queued destruction comes before a pending scene load.
 * Static calls from game code find their world through g_current. Inside a build scope Awake is
 * held back until the outermost scope closes, and OnEnable then queues Start for the next Start
 * phase. Component callbacks run inside Guarded, and queues keep a lifeline beside each raw
 * pointer, because one callback may destroy what is still waiting.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <unordered_set>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace Engine {

namespace {
// The world that static calls act on. A new world puts itself here and its destructor puts the
// earlier one back; Step also switches to its own world while it runs.
World* g_current = nullptr;
std::atomic<uint64_t> g_nextInstanceId{1};
// Slack for time comparisons, since float steps do not add up exactly: 100 steps of 0.01f come to
// about 0.99999998, and a timer due at 1.0 would otherwise fire a frame late.
constexpr double kTimeEpsilon = 1e-5;

// Takes everything queued (the queue starts empty again, for what the calls add) and calls f on
// each component still alive when its turn comes; a call may destroy the ones after it.
template <class Queue, class F>
void DrainLive(Queue& queue, F f) {
    Queue batch;
    batch.swap(queue);
    for (auto& entry : batch)
        if (entry.life->alive) f(entry.target);
}

// Removes one element, looking from the end, where the element being removed usually is.
void EraseOne(std::vector<Object*>& list, Object* o) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == o) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Runs one callback of game code; whatever it throws is logged and the frame goes on.
template <class F>
void Guarded(const char* what, const std::string& who, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(Log::Join("exception in ", what, " of '", who, "': ", e.what()));
    } catch (...) {
        Log::Error(Log::Join("unknown exception in ", what, " of '", who, "'"));
    }
}
}  // namespace

// ---- routine bookkeeping ----

struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    std::shared_ptr<Lifeline> ownerLife;
    Routine root;
    // The innermost coroutine, which is the one to resume: the root at first, then whichever
    // nested routine is being awaited.
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::None;
    // A moment on the game clock or the real clock, depending on `kind`.
    double until = 0;
    // The frame in which the wait was made. RunRoutines wants a later frame before it resumes
    // anything but an end-of-frame wait.
    uint64_t setFrame = 0;
    std::function<bool()> predicate;
    uint64_t waitRoutine = 0;
    // The components whose member routines are on the stack (the root's, then nested ones'):
    // when one of them is gone, the routine stops.
    std::vector<std::shared_ptr<Lifeline>> tied;
    // `finished` lets RunRoutines free the state. A routine that is executing cannot be freed
    // under its own feet, so stopping it only sets `stopRequested`, and ResumeRoutine turns that
    // into `finished` once control is back.
    bool finished = false;
    bool stopRequested = false;
    bool running = false;
};

// Runs when a routine reaches its end. A nested one passes control straight to the routine that
// awaited it; a root, or a routine asked to stop, returns control to ResumeRoutine through the
// no-op coroutine.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // Undoes the push made when this routine was awaited. A root has no continuation, so its own
    // entry stays in the list.
    if (p.continuation && p.state && p.self && !p.state->tied.empty()) p.state->tied.pop_back();
    if (p.continuation && !(p.state && p.state->stopRequested)) {
        if (p.state) p.state->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// An exception in a nested routine ends the whole stack: it is logged here, and the stop request
// keeps FinalAwaiter from resuming the parent.
void Routine::promise_type::unhandled_exception() {
    // The owner pointer is followed only while its lifeline says alive, since the owner may be
    // gone by now.
    std::string who = state && state->ownerLife && state->ownerLife->alive ? state->owner->name() : "?";
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(Log::Join("exception in routine of '", who, "': ", e.what()));
    } catch (...) {
        Log::Error(Log::Join("unknown exception in routine of '", who, "'"));
    }
    if (state) state->stopRequested = true;
}

// Awaiting a routine makes it part of the same stack: it shares the parent's state, remembers the
// parent as its continuation and becomes the one to resume. Returning its handle starts it at
// once.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) {
        child.state->current = handle_;
        if (child.self) child.state->tied.push_back(child.self);
    }
    return handle_;
}

// Only records what is being waited for. The test is made later by RunRoutines, so even a wait of
// zero seconds made in frame 10 goes on in frame 11 at the earliest.
void Wait::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    RoutineState* s = h.promise().state;
    World* w = World::current();
    if (!s || !w) return;
    s->kind = kind;
    s->setFrame = w->time_.frameCount;
    s->predicate = predicate;
    s->waitRoutine = routine;
    // At game time 2.0 a wait of 0.5 gives 2.5. Game waits stretch with the time scale and real
    // waits do not.
    if (kind == WaitKind::GameSeconds) s->until = w->time_.time + seconds;
    if (kind == WaitKind::RealSeconds) s->until = w->time_.unscaledTime + seconds;
}

namespace {
// One dead component anywhere on the stack is enough, because a nested member routine would go on
// using it.
bool TiedTargetGone(const RoutineState& s) {
    for (const auto& life : s.tied)
        if (!life->alive) return true;
    return false;
}
}  // namespace

bool RoutineHandle::IsRunning() const {
    World* w = World::current();
    return w && id && w->RoutineRunning(id);
}

// ---- engine objects ----

EngineObject::EngineObject() : lifeline_(std::make_shared<Lifeline>()), id_(g_nextInstanceId++) {}
// The lifeline is shared, so holders of a copy can still read this flag after the object's memory
// is gone.
EngineObject::~EngineObject() { lifeline_->alive = false; }

namespace detail {
ListenerToken NextListenerToken() {
    static std::atomic<ListenerToken> next{1};
    return next++;
}
void RunGuarded(const std::function<void()>& call, const char* what) { Guarded(what, "listener", call); }

// The list can contain null entries: ForgetComponent blanks a slot, and the gap stays until
// CompactComponents runs.
const std::vector<Component*>& AllComponents() {
    static const std::vector<Component*> none;
    return g_current ? g_current->components_ : none;
}
bool InBuildScope() { return g_current && g_current->buildDepth_ > 0; }
}  // namespace detail

Object::Object(std::string name) : name_(std::move(name)), transform_(std::make_unique<Transform>(this)) {}
Object::~Object() = default;

Object* Object::Create(std::string name, Object* parent) {
    World* w = World::current();
    if (!w) return nullptr;
    return w->NewObject(std::move(name), parent);
}

// Local position, angles and scale are copied before the old transform is freed. A pointer to the
// old transform taken earlier is dangling afterwards.
void Object::AdoptTransform(std::unique_ptr<Transform> t) {
    t->SetLocalPosition(transform_->localPosition());
    t->SetLocalEulerAngles(transform_->localEulerAngles());
    t->SetLocalScale(transform_->localScale());
    transform_ = std::move(t);
    transform_->OnParentChanged();
}

// The component is owned and registered before any callback, so its own Awake can already find it
// on the object. Needs a current world.
Component* Object::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    World* w = World::current();
    w->Register(raw);
    // Three cases: inside a build scope Awake is queued, on an active object it runs now, and on
    // an inactive object nothing happens until RefreshActive first finds the object active.
    if (w->buildDepth_ > 0)
        w->awakeQueue_.push_back({raw, raw->lifeline()});
    else if (activeInHierarchy_)
        w->Awaken(raw);
    return raw;
}

Object* Object::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// An object counts as its own child here. SetParent relies on that to refuse making an object its
// own parent.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Only the root's flag counts, so a child takes on the persistence of whatever tree it is moved
// into.
bool Object::persistent() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

// Changes only this object's own flag. Under an inactive parent nothing visible follows, and
// RefreshActive works out what does change further down.
void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (World* w = World::current()) w->RefreshActive(this);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    World* w = World::current();
    if (newParent == parent_ || !w) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error(Log::Join("cannot make '", name_, "' a child of its own descendant '", newParent->name_, "'"));
        return;
    }
    // World values and the root's properties have to be read before relinking, because they depend
    // on the old parent.
    Vec3 worldPos = transform_->position();
    Vec3 worldEuler = transform_->eulerAngles();
    Vec3 worldScale = transform_->lossyScale();
    bool wasPersistent = persistent();
    int wasScene = root()->scene_;

    if (parent_)
        EraseOne(parent_->children_, this);
    else
        EraseOne(w->roots_, this);
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        // A child leaving a tree becomes a root itself, so it takes over the flags of its old
        // root. Taken out of a persistent tree, it still survives a scene load.
        w->roots_.push_back(this);
        persistent_ = wasPersistent;
        scene_ = wasScene;
    }
    if (worldPositionStays) {
        Transform& t = *transform_;
        Transform* p = t.parent();
        Vec3 ps = p ? p->lossyScale() : Vec3::One();
        // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5. With a parent
        // scale near zero the world value is kept, as dividing would blow up.
        auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        t.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
        t.SetEulerAngles(worldEuler);
        t.SetPosition(worldPos);
    }
    transform_->OnParentChanged();
    // The new parent may differ in activity, so this can run Awake, OnEnable or OnDisable. It
    // comes last so that these callbacks see the finished move.
    w->RefreshActive(this);
    w->MarkVisualChange();
}

int Object::GetSiblingIndex() const {
    const std::vector<Object*>& list = parent_ ? parent_->children_ : World::current()->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The index refers to the list without this object: moving A in [A, B, C] to 1 gives [B, A, C].
// Values out of range go to the nearest end.
void Object::SetSiblingIndex(int index) {
    World* w = World::current();
    std::vector<Object*>& list = parent_ ? parent_->children_ : w->roots_;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    w->MarkVisualChange();
}

// Walks down one name per step, inactive children included. Empty parts are skipped, so "a//b"
// equals "a/b" and an empty path returns the object itself.
Object* Object::Find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (Object* child : at->children_) {
            // A child already queued for destruction is passed over, so a replacement with the
            // same name is found within the same frame.
            if (child->name_ == part && !child->destroyQueued_) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Object*>(at);
}

namespace {
// Depth first, parent before children. An inactive object hides its whole subtree.
Object* FindActiveByName(Object* o, std::string_view name) {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (Object* c : o->children())
        if (Object* f = FindActiveByName(c, name)) return f;
    return nullptr;
}
void CollectTagged(Object* o, std::string_view tag, std::vector<Object*>& out) {
    if (!o->activeInHierarchy()) return;
    if (o->CompareTag(tag)) out.push_back(o);
    for (Object* c : o->children()) CollectTagged(c, tag, out);
}
}  // namespace

Object* Object::FindByName(std::string_view nameOrPath) {
    World* w = World::current();
    if (!w) return nullptr;
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "/Menu" becomes "Menu" with no slash left, which asks for the root itself and not for an
        // object of that name at some depth.
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        size_t slash = nameOrPath.find('/');
        std::string_view first = nameOrPath.substr(0, slash);
        for (Object* r : w->roots()) {
            if (r->name() != first || !r->activeInHierarchy()) continue;
            Object* f = slash == std::string_view::npos ? r : r->Find(nameOrPath.substr(slash + 1));
            // Find accepts inactive objects, so activity is checked on the result. On a miss the
            // loop goes on, since several roots may share a name.
            if (f && f->activeInHierarchy()) return f;
        }
        return nullptr;
    }
    for (Object* r : w->roots())
        if (Object* f = FindActiveByName(r, nameOrPath)) return f;
    return nullptr;
}

Object* Object::FindWithTag(std::string_view tag) {
    auto all = FindObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Object::FindObjectsWithTag(std::string_view tag) {
    std::vector<Object*> out;
    if (World* w = World::current())
        for (Object* r : w->roots()) CollectTagged(r, tag, out);
    return out;
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    World* w = World::current();
    // Before Awake, or under an inactive object, only the flag changes. Awaken and RefreshActive
    // read it when the object becomes active.
    if (!w || !awoken_ || !object_->activeInHierarchy()) return;
    if (enabled)
        w->CallEnable(this);
    else
        w->CallDisable(this);
    w->MarkVisualChange();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    World* w = World::current();
    return w ? w->StartRoutine(this, std::move(routine)) : RoutineHandle{};
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (World* w = World::current(); w && handle.id) w->StopRoutine(handle.id);
}

void Component::StopAllCoroutines() {
    if (World* w = World::current()) w->StopRoutinesOf(this);
}

// Due on the game clock, so a time scale of 0 holds the call back. The stored frame number makes a
// call with zero delay wait for the next frame.
void Component::Invoke(std::function<void()> call, float delay, std::string name) {
    World* w = World::current();
    if (!w) return;
    w->invokes_.push_back({w->nextInvokeId_++, this, lifeline(), std::move(call), w->time_.time + delay, 0.f,
                           false, w->time_.frameCount, std::move(name)});
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float rate, std::string name) {
    World* w = World::current();
    if (!w) return;
    w->invokes_.push_back({w->nextInvokeId_++, this, lifeline(), std::move(call), w->time_.time + delay, rate,
                           true, w->time_.frameCount, std::move(name)});
}

void Component::CancelInvoke() {
    if (World* w = World::current()) w->StopInvokesOf(this);
}

// Entries are only marked, because RunInvokes may be walking the list; it removes them at the end
// of its pass.
void Component::CancelInvoke(const std::string& name) {
    World* w = World::current();
    if (!w) return;
    for (auto& inv : w->invokes_)
        if (inv.owner == this && inv.name == name) inv.cancelled = true;
}

bool Component::IsInvoking(const std::string& name) const {
    World* w = World::current();
    if (!w) return false;
    for (const auto& inv : w->invokes_)
        if (inv.owner == this && inv.life->alive && !inv.cancelled && inv.name == name) return true;
    return false;
}

bool Component::IsInvoking() const {
    World* w = World::current();
    if (!w) return false;
    for (const auto& inv : w->invokes_)
        if (inv.owner == this && inv.life->alive && !inv.cancelled) return true;
    return false;
}

// Destruction waits for the cleanup phase, so the object stays usable for the rest of the frame.
void Destroy(Object* object) {
    if (World* w = World::current(); w && object) w->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (World* w = World::current(); w && component) w->QueueDestroy(component);
}

void Destroy(Object* object, float delaySeconds) {
    World* w = World::current();
    if (!w || !object) return;
    // Without a positive delay this is an ordinary queued destroy. Otherwise the object is not
    // marked as queued until its time comes, so Find still returns it.
    if (delaySeconds <= 0) return w->QueueDestroy(object);
    w->delayedDestroys_.push_back({object->lifeline(), object, w->time_.time + delaySeconds});
}

void DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // The mark goes on the root, because a scene load looks only at roots when it decides what
    // stays.
    object->root()->persistent_ = true;
}

// ---- templates ----

namespace {
// Created on first use, so templates can be registered during static initialisation. The registry
// belongs to the process and not to one world.
std::map<std::string, TemplateBuilder>& TemplateRegistry() {
    static std::map<std::string, TemplateBuilder> registry;
    return registry;
}
}  // namespace

// A second registration under the same name is refused and the first builder stays; Replace is the
// call that overwrites.
Result<void> Templates::Register(const std::string& name, TemplateBuilder builder) {
    auto& reg = TemplateRegistry();
    if (reg.count(name)) return Err("template \"" + name + "\" is registered twice");
    reg[name] = std::move(builder);
    return Ok();
}
void Templates::Replace(const std::string& name, TemplateBuilder builder) { TemplateRegistry()[name] = std::move(builder); }
Template Templates::Find(const std::string& name) {
    auto& reg = TemplateRegistry();
    auto it = reg.find(name);
    return it == reg.end() ? Template{} : Template{name, it->second};
}
bool Templates::Exists(const std::string& name) { return TemplateRegistry().count(name) > 0; }
void Templates::Clear() { TemplateRegistry().clear(); }

Object* Instantiate(const Template& templ, Object* parent) {
    if (!templ.build || !World::current()) return nullptr;
    // Awake of everything the builder makes is held until this scope closes on return, so it has
    // run before the caller gets the pointer, unless an outer scope is still open.
    BuildScope scope;
    Object* made = nullptr;
    Guarded("template builder", templ.name, [&] { made = templ.build(parent); });
    return made;
}

Object* Instantiate(const std::string& templateName, Object* parent) {
    Template t = Templates::Find(templateName);
    if (!t) {
        Log::Error("no template named \"" + templateName + "\"");
        return nullptr;
    }
    return Instantiate(t, parent);
}

BuildScope::BuildScope() {
    if (World* w = World::current()) w->buildDepth_++;
}
BuildScope::~BuildScope() {
    if (World* w = World::current()) w->EndBuildScope();
}

// ---- scenes ----

void SceneManager::Register(const std::string& name, int buildIndex, SceneBuilder builder) {
    World* w = World::current();
    if (!w) return;
    // A scene with the same name or the same index is replaced, which keeps both lookups
    // unambiguous.
    std::erase_if(w->scenes_, [&](const World::SceneEntry& e) { return e.name == name || e.index == buildIndex; });
    w->scenes_.push_back({name, buildIndex, std::move(builder)});
}

bool SceneManager::Exists(const std::string& name) {
    World* w = World::current();
    if (!w) return false;
    for (auto& e : w->scenes_)
        if (e.name == name) return true;
    return false;
}

bool SceneManager::Exists(int buildIndex) { return !SceneNameAt(buildIndex).empty(); }

std::string SceneManager::SceneNameAt(int buildIndex) {
    World* w = World::current();
    if (!w) return {};
    for (auto& e : w->scenes_)
        if (e.index == buildIndex) return e.name;
    return {};
}

void SceneManager::LoadScene(const std::string& name) {
    World* w = World::current();
    if (!w) return;
    if (!Exists(name)) {
        Log::Error("no scene named \"" + name + "\" to load");
        return;
    }
    // Only a request: the load happens in the cleanup phase. A later request in the same frame
    // overwrites this one.
    w->loadPending_ = true;
    w->pendingScene_ = name;
}

void SceneManager::LoadScene(int buildIndex) {
    std::string name = SceneNameAt(buildIndex);
    if (name.empty()) {
        Log::Error(Log::Join("no scene with build index ", buildIndex, " to load"));
        return;
    }
    LoadScene(name);
}

const std::string& SceneManager::GetActiveSceneName() {
    static const std::string none;
    World* w = World::current();
    return w ? w->activeSceneName_ : none;
}

int SceneManager::GetActiveSceneIndex() {
    World* w = World::current();
    return w ? w->activeSceneIndex_ : -1;
}

bool SceneManager::IsLoadPending() {
    World* w = World::current();
    return w && w->loadPending_;
}

Event<std::string>& SceneManager::sceneLoaded() {
    static Event<std::string> orphan;
    World* w = World::current();
    return w ? w->sceneLoaded_ : orphan;
}

// ---- time ----

float Time::deltaTime() { return g_current ? g_current->time_.deltaTime : 0.f; }
float Time::unscaledDeltaTime() { return g_current ? g_current->time_.unscaledDeltaTime : 0.f; }
double Time::time() { return g_current ? g_current->time_.time : 0.0; }
double Time::unscaledTime() { return g_current ? g_current->time_.unscaledTime : 0.0; }
float Time::timeScale() { return g_current ? g_current->time_.timeScale : 1.f; }
// Takes effect with the next Step, as the current frame's deltaTime has been worked out already.
// Negative scales become 0.
void Time::SetTimeScale(float scale) {
    if (g_current) g_current->time_.timeScale = std::max(0.0f, scale);
}
uint64_t Time::frameCount() { return g_current ? g_current->time_.frameCount : 0; }

// ---- input ----

namespace {
bool ValidButton(int b) { return b >= 0 && b < 3; }
int KeyIndex(KeyCode k) { return static_cast<int>(k); }
}  // namespace

bool Input::GetMouseButtonDown(int b) { return g_current && ValidButton(b) && g_current->input_.down[b]; }
bool Input::GetMouseButton(int b) { return g_current && ValidButton(b) && g_current->input_.held[b]; }
bool Input::GetMouseButtonUp(int b) { return g_current && ValidButton(b) && g_current->input_.up[b]; }
Vec2 Input::mousePosition() { return g_current ? g_current->input_.position : Vec2{}; }
Vec2 Input::mouseScrollDelta() { return g_current ? g_current->input_.scroll : Vec2{}; }
bool Input::GetKeyDown(KeyCode k) { return g_current && g_current->input_.keyDown[KeyIndex(k)]; }
bool Input::GetKey(KeyCode k) { return g_current && g_current->input_.keyHeld[KeyIndex(k)]; }
bool Input::GetKeyUp(KeyCode k) { return g_current && g_current->input_.keyUp[KeyIndex(k)]; }
// Mouse buttons count as well as keys.
bool Input::anyKeyDown() {
    if (!g_current) return false;
    for (bool d : g_current->input_.keyDown)
        if (d) return true;
    for (bool d : g_current->input_.down)
        if (d) return true;
    return false;
}
const std::string& Input::inputString() {
    static const std::string none;
    return g_current ? g_current->input_.text : none;
}
const std::vector<PointerEvent>& Input::frameEvents() {
    static const std::vector<PointerEvent> none;
    return g_current ? g_current->input_.frame : none;
}
// Queued until the next SampleInput, so the input state does not change in the middle of a frame.
void Input::InjectPointer(const PointerEvent& e) {
    if (g_current) g_current->input_.queued.push_back(e);
}
void Input::InjectKey(KeyCode key, bool down) {
    // The key becomes an array index in SampleInput, so None and Count are turned away here.
    if (g_current && key != KeyCode::None && key != KeyCode::Count) g_current->input_.queuedKeys.emplace_back(key, down);
}
void Input::InjectText(const std::string& utf8) {
    if (g_current) g_current->input_.queuedText += utf8;
}

// ---- the world ----

World::World(WorldOptions options) : options_(options), previous_(g_current), tweens_(std::make_unique<TweenManager>()) {
    g_current = this;
}

World::~World() {
    // The destroy notices below call static functions, which have to find this world and not
    // another.
    g_current = this;
    tearingDown_ = true;
    // OnDestroy may create new roots, hence the repeated passes with a limit. Each pass works on a
    // copy, since destroying changes roots_.
    Busy busy(*this);
    // Everything goes, with its disable and destroy notices, as at the end of a run.
    for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) DestroyRootsNow(std::vector<Object*>(roots_));
    routines_.clear();
    invokes_.clear();
    tweens_->Clear();
    objects_.clear();
    g_current = previous_;
}

World* World::current() { return g_current; }

Object* World::NewObject(std::string name, Object* parent) {
    auto owned = std::unique_ptr<Object>(new Object(std::move(name)));
    Object* o = owned.get();
    // The slot is the object's index in objects_, which lets DestroyObjectNow find it without a
    // search.
    o->slot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        o->transform_->OnParentChanged();
    } else {
        // Only roots carry a scene index. NewObject takes it from the active scene, so a load has
        // to set that before its builder runs.
        o->scene_ = activeSceneIndex_;
        roots_.push_back(o);
    }
    MarkVisualChange();
    return o;
}

size_t World::componentCount() const {
    size_t n = 0;
    for (Component* c : components_) n += c ? 1 : 0;
    return n;
}

size_t World::routineCount() const {
    size_t n = 0;
    for (const auto& r : routines_) n += r->finished || !r->ownerLife->alive ? 0 : 1;
    return n;
}

size_t World::routineCountOf(const Component* owner) const {
    size_t n = 0;
    for (const auto& r : routines_)
        n += r->owner == owner && r->ownerLife->alive && !r->finished && !r->stopRequested && !TiedTargetGone(*r) ? 1
                                                                                                                : 0;
    return n;
}

void World::Register(Component* c) {
    c->order_ = nextOrder_++;
    c->slot_ = components_.size();
    components_.push_back(c);
}

// The slot is blanked and not erased: RunUpdates may be walking the list by index, and a shift
// would make it skip a component.
void World::ForgetComponent(Component* c) {
    if (c->slot_ < components_.size() && components_[c->slot_] == c) components_[c->slot_] = nullptr;
}

// Closes the gaps and keeps the order, so updates still run in order of registration. In [A, null,
// C] the slot of C changes from 2 to 1.
void World::CompactComponents() {
    std::erase(components_, nullptr);
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
}

void World::Awaken(Component* c) {
    if (c->awoken_ || !c->IsAlive()) return;
    // Set before the call, so that an Awake which switches its own object off and on is not
    // entered twice.
    c->awoken_ = true;
    Guarded("Awake", c->object_->name(), [&] { c->Awake(); });
    // Awake may have disabled the component or its object, so everything is checked again.
    if (c->IsAlive() && c->enabled_ && c->object_->activeInHierarchy_) CallEnable(c);
}

void World::CallEnable(Component* c) {
    if (c->enabledCalled_) return;
    // This flag pairs the notices: OnEnable cannot come twice without an OnDisable between them,
    // and OnDisable comes only after an OnEnable.
    c->enabledCalled_ = true;
    Guarded("OnEnable", c->object_->name(), [&] { c->OnEnable(); });
    // Switching a component off and on before its Start must not queue it twice, and one that has
    // started is not queued again.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back({c, c->lifeline()});
    }
}

void World::CallDisable(Component* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    Guarded("OnDisable", c->object_->name(), [&] { c->OnDisable(); });
}

// Works in two steps: first the flags of the whole subtree are brought up to date, then the
// callbacks run. A callback that looks at another object in the subtree therefore sees its new
// state.
void World::RefreshActive(Object* root) {
    struct Change {
        Object* object;
        bool nowActive;
    };
    std::vector<Change> changes;
    auto walk = [&](auto& self, Object* o, bool parentActive) -> void {
        bool now = parentActive && o->activeSelf_;
        if (now != o->activeInHierarchy_) {
            o->activeInHierarchy_ = now;
            changes.push_back({o, now});
        }
        for (Object* c : o->children_) self(self, c, now);
    };
    // A root is treated as if it had an active parent.
    walk(walk, root, root->parent_ ? root->parent_->activeInHierarchy_ : true);
    if (changes.empty()) return;
    MarkVisualChange();
    for (const Change& ch : changes) {
        Object* o = ch.object;
        // An earlier callback may have switched this object again. The nested call has dealt with
        // that change, so the outdated one is dropped.
        if (!o->IsAlive() || o->activeInHierarchy_ != ch.nowActive) continue;
        // A copy of the pointers, since a callback may add components and move the object's own
        // list.
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!c->IsAlive() || o->activeInHierarchy_ != ch.nowActive) continue;
            if (ch.nowActive) {
                // A component created on an inactive object gets its Awake here, the first time
                // the object becomes active.
                if (!c->awoken_) {
                    if (buildDepth_ > 0)
                        awakeQueue_.push_back({c, c->lifeline()});
                    else
                        Awaken(c);
                } else if (c->enabled_) {
                    CallEnable(c);
                }
            } else {
                CallDisable(c);
                // Deactivating an object ends its routines and delayed calls for good. Disabling
                // only the component through SetEnabled leaves them running.
                StopRoutinesOf(c);
                StopInvokesOf(c);
            }
        }
    }
}

void World::EndBuildScope() {
    // Only the outermost scope goes on. The depth is already 0 here, so a component attached by
    // one of these Awakes is woken directly.
    if (--buildDepth_ > 0) return;
    // Awake and OnEnable of everything the build made, in creation order. A build started by one
    // of these calls wakes its own objects before this loop goes on.
    DrainLive(awakeQueue_, [&](Component* c) {
        // Objects that are inactive at this point are left for RefreshActive, and a component
        // woken in the meantime is skipped.
        if (!c->awoken_ && c->object_->activeInHierarchy_) Awaken(c);
    });
}

void World::QueueDestroy(Object* o) {
    // Repeated requests for the same object collapse into one entry.
    if (o->destroyQueued_ || !o->IsAlive()) return;
    o->destroyQueued_ = true;
    destroyQueue_.push_back({o, o->lifeline()});
}

void World::QueueDestroy(Component* c) {
    if (c->destroyQueued_ || !c->IsAlive()) return;
    c->destroyQueued_ = true;
    destroyComponentQueue_.push_back({c, c->lifeline()});
}

// Moves the leaving roots to the end in reverse, because EraseOne searches from the end. With [A,
// B, C, D] and A and C leaving, the list becomes [B, D, C, A], so A and then C are found at once.
void World::ArrangeRootsForRemoval(const std::vector<Object*>& roots) {
    if (roots.size() < 2) return;
    std::unordered_set<const Object*> leaving(roots.begin(), roots.end());
    std::vector<Object*> arranged;
    arranged.reserve(roots_.size());
    for (Object* r : roots_)
        if (!leaving.count(r)) arranged.push_back(r);
    // Erasing from the set succeeds once per root, so a root listed twice is placed only once.
    for (size_t i = roots.size(); i-- > 0;)
        if (!roots[i]->parent_ && leaving.erase(roots[i])) arranged.push_back(roots[i]);
    // Unless the list held each of them exactly once, it is left as it was.
    if (arranged.size() == roots_.size()) roots_.swap(arranged);
}

void World::DestroyRootsNow(const std::vector<Object*>& roots) {
    // Destroying one root can take another with it, if a notice moved that one into the tree. The
    // lifelines are fetched first, while all of the roots still exist.
    std::vector<std::shared_ptr<Lifeline>> lives;
    lives.reserve(roots.size());
    for (Object* r : roots) lives.push_back(r->lifeline());
    ArrangeRootsForRemoval(roots);
    for (size_t i = 0; i < roots.size(); ++i)
        if (lives[i]->alive) DestroyObjectNow(roots[i]);
}

// Destroys a tree in stages: collect the members, send the notices, unlink the tree from the
// world, cut the lifelines, free the memory. No member is freed before all notices are out, so
// callbacks can still reach their relatives.
void World::DestroyObjectNow(Object* root) {
    // The tree, depth first. `inTree` tells its members from the rest of the world.
    std::vector<Object*> nodes;
    std::unordered_set<const Object*> inTree;
    auto collect = [&](auto& self, Object* o) -> void {
        if (!inTree.insert(o).second) return;
        nodes.push_back(o);
        for (Object* c : o->children_) self(self, c);
    };
    collect(collect, root);

    // Notices first, while everything in the tree still exists. A notice may make objects under
    // the tree (or move objects into it): they go with it, with notices of their own, so that
    // nothing is left holding a parent that is about to be freed.
    size_t notified = 0;
    for (int pass = 0; pass < 16 && notified < nodes.size(); ++pass) {
        const size_t end = nodes.size();
        std::vector<Component*> comps;
        for (size_t i = notified; i < end; ++i)
            for (auto& c : nodes[i]->components_) comps.push_back(c.get());
        // All OnDisable calls of a pass come before its first OnDestroy.
        for (Component* c : comps) CallDisable(c);
        // A component that had no Awake gets no OnDestroy either.
        for (Component* c : comps)
            if (c->awoken_) Guarded("OnDestroy", c->object_->name(), [&] { c->OnDestroy(); });
        notified = end;
        // Looks again at all the nodes so far, since a notice may have added a child anywhere.
        // inTree keeps known members from being collected twice.
        for (size_t i = 0; i < end; ++i) {
            std::vector<Object*> children = nodes[i]->children_;
            for (Object* child : children) collect(collect, child);
        }
    }

    // Detach the tree from whatever holds it: the root's parent (which may be going too) or the
    // root list, and the new parent of any member a notice moved out of the tree.
    for (Object* o : nodes) {
        if (o->parent_ && inTree.count(o->parent_)) continue;
        if (o->parent_)
            EraseOne(o->parent_->children_, o);
        else
            EraseOne(roots_, o);
        o->parent_ = nullptr;
    }

    // With their lifelines cut, the components' routines and delayed calls read as stopped and
    // are dropped at their next turn, and the queues skip them: nothing else is searched here.
    for (Object* o : nodes) {
        for (auto& c : o->components_) {
            ForgetComponent(c.get());
            c->CutLifeline();
        }
        o->CutLifeline();
    }
    for (Object* o : nodes) {
        o->children_.clear();
        size_t slot = o->slot_;
        if (slot < objects_.size() && objects_[slot].get() == o) {
            // Taken out first and freed at the end of this block, when objects_ is consistent
            // again. The last entry fills the hole: removing A from [A, B, C] leaves [C, B] with C
            // at slot 0.
            std::unique_ptr<Object> dying = std::move(objects_[slot]);
            if (slot != objects_.size() - 1) {
                objects_[slot] = std::move(objects_.back());
                objects_[slot]->slot_ = slot;
            }
            objects_.pop_back();
        }
    }
    MarkVisualChange();
}

// The notices come first, while the component is still registered and owned. Erasing it from the
// object's list frees it, so the pointer is used only for comparison there and not afterwards.
void World::DestroyComponentNow(Component* c) {
    Object* o = c->object_;
    CallDisable(c);
    if (c->awoken_) Guarded("OnDestroy", o->name(), [&] { c->OnDestroy(); });
    StopRoutinesOf(c);
    StopInvokesOf(c);
    ForgetComponent(c);
    c->CutLifeline();
    std::erase_if(o->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    MarkVisualChange();
}

void World::RunDeferredDestruction() {
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> keep;
        for (auto& d : delayedDestroys_) {
            // An object destroyed by other means before its time is simply dropped from the list.
            if (!d.life->alive) continue;
            if (time_.time + kTimeEpsilon >= d.due)
                QueueDestroy(d.object);
            else
                keep.push_back(d);
        }
        delayedDestroys_.swap(keep);
    }
    // Destroy notices can queue more destruction, which the next pass picks up. After 16 passes
    // the rest waits for the next frame.
    for (int pass = 0; pass < 16 && (!destroyQueue_.empty() || !destroyComponentQueue_.empty()); ++pass) {
        // Single components go before whole objects. One that belongs to an object in the other
        // queue is therefore removed on its own first.
        DrainLive(destroyComponentQueue_, [&](Component* c) { DestroyComponentNow(c); });
        std::vector<Queued<Object>> objs;
        objs.swap(destroyQueue_);
        // Roots leave the root list from its end; members of trees that survive leave their
        // parent's list one by one.
        std::vector<Object*> roots;
        for (const auto& entry : objs)
            if (entry.life->alive && !entry.target->parent_) roots.push_back(entry.target);
        ArrangeRootsForRemoval(roots);
        // The lifeline is checked again because a parent earlier in the list takes its queued
        // children along.
        for (const auto& entry : objs)
            if (entry.life->alive) DestroyObjectNow(entry.target);
    }
    // Slots move here, which is possible because the update loops of this frame are over.
    CompactComponents();
}

void World::LoadSceneNow(const std::string& name) {
    if (phase_ == Phase::Idle && busy_ == 0) return RunSceneLoad(name);
    // Inside a frame (or a load, or the application notices) a load at once would free objects
    // whose code is running, the caller's among them, and shrink the lists being walked: it
    // waits for phase 10 like a load through the scene manager.
    if (!SceneManager::Exists(name)) {
        Log::Error("no scene named \"" + name + "\" to load");
        return;
    }
    Log::Info("scene \"" + name + "\" asked to load at once during a frame; it loads at the end of the frame");
    loadPending_ = true;
    pendingScene_ = name;
}

void World::RunSceneLoad(const std::string& name) {
    const SceneEntry* entry = nullptr;
    for (auto& e : scenes_)
        if (e.name == name) entry = &e;
    if (!entry) {
        Log::Error("no scene named \"" + name + "\" to load");
        return;
    }
    // A copy, since destroy notices or the builder may register scenes and move the list that
    // `entry` points into.
    SceneEntry scene = *entry;
    // Held through the whole load, so that a LoadSceneNow made by a notice or by the builder is
    // postponed and not nested.
    Busy busy(*this);
    std::vector<Object*> roots;
    for (Object* r : roots_)
        if (!r->persistent_) roots.push_back(r);
    DestroyRootsNow(roots);
    CompactComponents();
    // Set before the builder runs, because NewObject stamps new roots with the active index.
    activeSceneName_ = scene.name;
    activeSceneIndex_ = scene.index;
    {
        // The scope closes before sceneLoaded is raised, so listeners find the new active objects
        // awake and enabled. Their Start comes only in the next Start phase.
        BuildScope scope;
        Guarded("scene builder", scene.name, [&] { scene.builder(); });
    }
    sceneLoaded_.Invoke(scene.name);
}

void World::RunPendingSceneLoad() {
    if (!loadPending_) return;
    // Cleared, and the name copied, before loading. A load requested by the new scene's own Awake
    // is then kept for the next frame and not lost.
    loadPending_ = false;
    const std::string name = pendingScene_;
    RunSceneLoad(name);
}

// ---- routines ----

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->IsAlive()) return {};
    if (!owner->object_->activeInHierarchy_) {
        Log::Error(Log::Join("routine not started: '", owner->name(), "' is inactive"));
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    // The coroutines hold this raw pointer. It stays valid when routines_ grows, because the list
    // owns the states through unique_ptr.
    RoutineState* s = state.get();
    s->id = nextRoutineId_++;
    s->owner = owner;
    s->ownerLife = owner->lifeline();
    s->root = std::move(routine);
    s->root.handle().promise().state = s;
    if (const auto& self = s->root.handle().promise().self) s->tied.push_back(self);
    s->current = s->root.handle();
    routines_.push_back(std::move(state));
    // The first stretch runs right here, inside the StartCoroutine call, up to the first wait.
    ResumeRoutine(*s);
    return RoutineHandle{s->id};
}

void World::ResumeRoutine(RoutineState& s) {
    s.kind = WaitKind::None;
    s.running = true;
    s.current.resume();
    s.running = false;
    // Only the root reaching its end finishes the routine; a nested one that ends passes control
    // on to its parent.
    if (s.root.done() || s.stopRequested) s.finished = true;
}

void World::StopRoutine(uint64_t id) {
    for (auto& r : routines_) {
        if (r->id != id) continue;
        if (r->running)
            r->stopRequested = true;
        else
            r->finished = true;
    }
}

bool World::RoutineRunning(uint64_t id) const {
    for (const auto& r : routines_)
        if (r->id == id) return !r->finished && !r->stopRequested && r->ownerLife->alive && !TiedTargetGone(*r);
    // Ids that have been swept out of the list read as not running, which is how a wait on a
    // routine that ended long ago comes to an end.
    return false;
}

void World::StopRoutinesOf(const Component* c) {
    for (auto& r : routines_) {
        if (r->owner != c || r->finished) continue;
        if (r->running)
            r->stopRequested = true;
        else
            r->finished = true;
    }
}

void World::StopInvokesOf(const Component* c) {
    for (auto& inv : invokes_)
        if (inv.owner == c) inv.cancelled = true;
}

// Called twice a frame. The first call handles every kind of wait but end of frame, and the second
// handles only that one.
void World::RunRoutines(bool endOfFrame) {
    const uint64_t frame = time_.frameCount;
    // The count is fixed before the walk. Routines started during it have already run their first
    // stretch and get their next turn in a later call.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished) continue;
        // An inactive owner ends the routine; it does not pause it, so reactivating the object
        // will not bring it back.
        if (!s->ownerLife->alive || !s->owner->object_->activeInHierarchy_ || TiedTargetGone(*s)) {
            s->finished = true;
            continue;
        }
        bool ready = false;
        if (endOfFrame) {
            // No frame check here: a routine that began this wait during Update goes on in the
            // same frame. If it waits for the end of frame again, the loop has passed it and it
            // resumes next frame.
            ready = s->kind == WaitKind::EndOfFrame;
        } else if (s->setFrame < frame) {
            switch (s->kind) {
                case WaitKind::None:
                case WaitKind::NextFrame: ready = true; break;
                case WaitKind::GameSeconds: ready = time_.time + kTimeEpsilon >= s->until; break;
                case WaitKind::RealSeconds: ready = time_.unscaledTime + kTimeEpsilon >= s->until; break;
                case WaitKind::Until:
                case WaitKind::While: {
                    // `failed` is cleared only after the condition has returned. If it throws,
                    // Guarded logs it and the routine ends, which avoids the same error in each
                    // following frame.
                    bool value = false, failed = true;
                    Guarded("routine condition", s->owner->name(), [&] {
                        value = s->predicate ? s->predicate() : true;
                        failed = false;
                    });
                    if (failed) {
                        s->finished = true;
                        continue;
                    }
                    ready = s->kind == WaitKind::Until ? value : !value;
                    break;
                }
                // A routine earlier in the list that ended in this pass releases its waiter at
                // once; one later in the list does so a frame later.
                case WaitKind::Routine: ready = !RoutineRunning(s->waitRoutine); break;
                case WaitKind::EndOfFrame: break;
            }
        }
        if (ready) ResumeRoutine(*s);
    }
    // Drop finished routines; their frames are destroyed outside the list.
    std::vector<std::unique_ptr<RoutineState>> done;
    // Freeing a coroutine runs the destructors of its locals, and these may start or stop
    // routines. The states are moved out first, so the list is whole again when that happens.
    for (auto& r : routines_)
        if (r->finished && !r->running) done.push_back(std::move(r));
    std::erase(routines_, nullptr);
    done.clear();
}

void World::RunInvokes() {
    const uint64_t frame = time_.frameCount;
    // Calls added while this loop runs lie beyond the count and wait for a later frame. The loop
    // works by index because the list may move as it grows.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled || !invokes_[i].life->alive) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (invokes_[i].setFrame >= frame || time_.time + kTimeEpsilon < invokes_[i].due) continue;
        // Copy what the call needs: the call may add invocations and move the list.
        std::function<void()> call = invokes_[i].call;
        std::string who = invokes_[i].owner->name();
        // Both changes come before the call, so a CancelInvoke made inside it is not undone. The
        // next time counts from the due time and not from now: due 1.0 at a rate of 0.5 gives 1.5
        // however late the frame was. A long frame is caught up by one call per frame.
        if (invokes_[i].repeating)
            invokes_[i].due += std::max(invokes_[i].rate, 0.0f);
        else
            invokes_[i].cancelled = true;
        Guarded("invoked call", who, call);
    }
    std::erase_if(invokes_, [](const Invocation& inv) { return inv.cancelled || !inv.life->alive; });
}

// ---- the frame ----

HookId World::AddHook(Phase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void World::RemoveHook(HookId id) {
    std::erase_if(hooks_, [&](const Hook& h) { return h.id == id; });
}

void World::RunHooks(Phase p) {
    // Hooks may add or remove hooks, so copies are run. One removed by an earlier hook of the same
    // phase still runs this time.
    std::vector<Hook> snapshot;
    for (auto& h : hooks_)
        if (h.phase == p) snapshot.push_back(h);
    for (auto& h : snapshot) Guarded("frame hook", "world", h.fn);
}

HookId World::AddDueSource(std::function<double()> secondsUntilDue) {
    // Due sources and hooks draw from one counter, so an id from one list does not match an entry
    // in the other.
    dueSources_.emplace_back(nextHookId_, std::move(secondsUntilDue));
    return nextHookId_++;
}

void World::RemoveDueSource(HookId id) {
    std::erase_if(dueSources_, [&](const auto& entry) { return entry.first == id; });
}

// Real seconds until a timer or queued work needs a frame: 0 when something is waiting already,
// infinity when nothing is scheduled.
double World::SecondsUntilDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!startQueue_.empty() || loadPending_ || !destroyQueue_.empty() || !destroyComponentQueue_.empty() ||
        !input_.queued.empty() || !input_.queuedKeys.empty() || !input_.queuedText.empty())
        return 0;
    double due = kNever;
    // Game time runs at the time scale; at 0 a game-time wait never comes due.
    auto inGameTime = [&](double at) {
        if (time_.timeScale <= 0) return kNever;
        // At time 4, a call due at 6 with a time scale of 0.5 is 4 real seconds away.
        return std::max(0.0, (at - time_.time) / time_.timeScale);
    };
    for (const auto& r : routines_) {
        if (r->finished || !r->ownerLife->alive) continue;
        switch (r->kind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
            case WaitKind::EndOfFrame: return 0;
            case WaitKind::GameSeconds: due = std::min(due, inGameTime(r->until)); break;
            case WaitKind::RealSeconds: due = std::min(due, std::max(0.0, r->until - time_.unscaledTime)); break;
            case WaitKind::Routine:
                // While the awaited routine still runs, its own entry in this loop supplies the
                // time.
                if (!RoutineRunning(r->waitRoutine)) return 0;
                break;
            case WaitKind::Until:
            // Conditions have no known time, so they do not shorten the result.
            case WaitKind::While: break;
        }
    }
    for (const Invocation& inv : invokes_)
        if (!inv.cancelled && inv.life->alive) due = std::min(due, inGameTime(inv.due));
    for (const auto& d : delayedDestroys_) due = std::min(due, inGameTime(d.due));
    for (const auto& entry : dueSources_) {
        const std::function<double()>& source = entry.second;
        // A source that throws leaves this at infinity and so does not affect the result.
        double more = kNever;
        Guarded("due source", "world", [&] { more = source(); });
        due = std::min(due, std::max(0.0, more));
    }
    return due;
}

void World::AdvanceRealTime(double seconds) {
    // Moves the real clock only. Game time, the frame count and the frame deltas stay as they are.
    if (seconds > 0) time_.unscaledTime += seconds;
}

void World::SampleInput() {
    InputState& in = input_;
    // The down and up flags last one frame, so they are cleared before the new events are read,
    // while the held state carries over.
    for (int b = 0; b < 3; ++b) in.down[b] = in.up[b] = false;
    std::fill(std::begin(in.keyDown), std::end(in.keyDown), false);
    std::fill(std::begin(in.keyUp), std::end(in.keyUp), false);
    // After the swap, events injected during this frame gather in the empty queue and are seen in
    // the next one.
    in.frame.swap(in.queued);
    in.queued.clear();
    in.scroll = {};
    for (const PointerEvent& e : in.frame) {
        in.position = e.position;
        // A button outside 0 to 2 is treated as button 0, which keeps the index within the arrays.
        int b = ValidButton(e.button) ? e.button : 0;
        switch (e.type) {
            case PointerEventType::Press:
                in.held[b] = true;
                // A press and a release within one batch leave both `down` and `up` set and `held`
                // false, so a quick click is not missed.
                in.down[b] = true;
                break;
            case PointerEventType::Release:
                in.held[b] = false;
                in.up[b] = true;
                break;
            case PointerEventType::Scroll: in.scroll += e.scroll; break;
            case PointerEventType::Move: break;
        }
    }
    for (auto [key, down] : in.queuedKeys) {
        int k = KeyIndex(key);
        if (down) {
            // Repeated down events for a key that is already held do not count as new presses.
            if (!in.keyHeld[k]) in.keyDown[k] = true;
            in.keyHeld[k] = true;
        } else {
            in.keyHeld[k] = false;
            in.keyUp[k] = true;
        }
    }
    in.queuedKeys.clear();
    in.text.swap(in.queuedText);
    in.queuedText.clear();
}

void World::RunStarts() {
    DrainLive(startQueue_, [&](Component* c) {
        // Cleared before the checks, so a component skipped here because it is disabled can be
        // queued again by its next OnEnable.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledCalled_ || !c->object_->activeInHierarchy_) return;
        c->started_ = true;
        Guarded("Start", c->object_->name(), [&] { c->Start(); });
    });
}

void World::RunUpdates(bool late) {
    // Components added by an Update lie beyond this count, and destroyed ones show up as null.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->enabled_ || !c->object_->activeInHierarchy_ || !c->IsAlive()) continue;
        if (late)
            Guarded("LateUpdate", c->object_->name(), [&] { c->LateUpdate(); });
        else
            Guarded("Update", c->object_->name(), [&] { c->Update(); });
    }
}

void World::Step(float dt) {
    // Remembered because Step may be called while another world is current, which gets its place
    // back at the end.
    World* outer = g_current;
    g_current = this;
    if (dt < 0) dt = 0;

    // Raised before anything else, so that waits and delayed calls made in the last frame now
    // count as older than this one.
    time_.frameCount++;
    time_.unscaledDeltaTime = dt;
    // A dt of 0.02 at a scale of 0.5 moves game time by 0.01 and real time by 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;
    Clock::Advance(dt);

    phase_ = Phase::Input;
    SampleInput();
    RunHooks(Phase::Input);
    phase_ = Phase::UIEvents;
    RunHooks(Phase::UIEvents);
    phase_ = Phase::Start;
    RunStarts();
    phase_ = Phase::Update;
    RunUpdates(false);
    phase_ = Phase::Routines;
    // Routines go before delayed calls, and both come after Update and before the tweens.
    // LateUpdate therefore sees the result of all three.
    RunRoutines(false);
    RunInvokes();
    RunHooks(Phase::Routines);
    phase_ = Phase::Tweens;
    tweens_->Advance(time_.deltaTime, time_.unscaledDeltaTime);
    RunHooks(Phase::Tweens);
    phase_ = Phase::LateUpdate;
    RunUpdates(true);
    phase_ = Phase::Draw;
    // Without a display only the draw hooks are skipped; the rest of the frame is the same.
    if (!options_.headless) RunHooks(Phase::Draw);
    phase_ = Phase::EndOfFrame;
    RunRoutines(true);
    phase_ = Phase::Cleanup;
    // Queued objects are destroyed while their scene is still there, then the new scene is built.
    // Cleanup hooks therefore see the new scene.
    RunDeferredDestruction();
    RunPendingSceneLoad();
    RunHooks(Phase::Cleanup);
    // LoadSceneNow reads this: only an idle world that is not busy loads at once.
    phase_ = Phase::Idle;
    g_current = outer ? outer : this;
}

void World::RunFor(double seconds, float dt) {
    // The slack avoids an extra frame from rounding: one second in steps of 0.01f takes 100 steps
    // and not 101. dt has to be above 0, since otherwise the clock does not reach the target.
    double target = time_.unscaledTime + seconds - kTimeEpsilon;
    while (time_.unscaledTime < target) Step(dt);
}

void World::SendApplicationPause(bool paused) {
    Busy busy(*this);
    // Works on a copy, so components added by a callback are not told this time. The copy can
    // contain null entries, hence the check.
    std::vector<Component*> comps = components_;
    for (Component* c : comps)
        if (c && c->IsAlive() && c->isActiveAndEnabled())
            Guarded("OnApplicationPause", c->object_->name(), [&] { c->OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    Busy busy(*this);
    std::vector<Component*> comps = components_;
    for (Component* c : comps)
        if (c && c->IsAlive() && c->isActiveAndEnabled())
            Guarded("OnApplicationFocus", c->object_->name(), [&] { c->OnApplicationFocus(focused); });
}

// Only notifies active, enabled components. Nothing is destroyed here; that is left to the world's
// destructor.
void World::SendApplicationQuit() {
    Busy busy(*this);
    std::vector<Component*> comps = components_;
    for (Component* c : comps)
        if (c && c->IsAlive() && c->isActiveAndEnabled())
            Guarded("OnApplicationQuit", c->object_->name(), [&] { c->OnApplicationQuit(); });
}

}  // namespace Engine
