/*
 * Runs tweens and sequences: each frame it turns elapsed time into a pass and an eased fraction,
 * and a plugin writes the value. Advance calls Step on each playing core that no sequence drives;
 * Step uses up the delay, runs Startup once, moves the core and finishes it at its end. A sequence
 * moves by drawing its timeline, which reaches its children through RenderItems and UpdateChild.
 * Killing a core marks it and queues it in dead_; Sweep resets it after the frame's steps, so a
 * core stays in place while its callbacks run. Because callbacks can kill anything, the code
 * checks killed after running them.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenPlugins.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

// Doubles as the mark of a callback item in a sequence, which has no tween behind it.
constexpr uint32_t kNoSlot = UINT32_MAX;
// The full length of an endless tween. Being infinite, it lets the min and >= tests on the
// position work without a special case.
constexpr double kInfinite = std::numeric_limits<double>::infinity();
// Loop ends handled one by one in a single step; beyond this (a tiny pass and a long frame) the
// passes in between are skipped.
constexpr int kMaxPassesPerStep = 64;

// Returns false when f threw. Callers that read or write a value kill the tween then, so a broken
// getter or setter does not fail again each frame.
template <class F>
bool Guarded(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(Log::Join("exception in tween ", what, ": ", e.what()));
    } catch (...) {
        Log::Error(Log::Join("unknown exception in tween ", what));
    }
    return false;
}

// The result of Guarded is dropped on purpose: a callback that throws is logged and the tween goes
// on.
void Fire(const char* what, const std::function<void()>& callback) {
    if (callback) Guarded(what, callback);
}

}  // namespace

// One entry of a sequence's timeline: a nested tween, or a callback.
struct SeqItem {
    uint32_t slot = kNoSlot;
    // Must match the core's generation before the slot is used, because a child that was killed on
    // its own frees its slot for an unrelated tween.
    uint32_t generation = 0;
    double start = 0;
    std::function<void()> callback;
    bool fired = false;  // the timeline is past the callback
};

// The state of one tween or sequence. Cores live in the manager's slots and are reused; a handle
// names a core by slot and generation.
struct TweenCore {
    // What every frame reads comes first, so a running tween costs few cache lines.
    bool inUse = false;
    // Set by KillCore and cleared when Sweep resets the core. Between the two the core is still in
    // use, but Find no longer returns it.
    bool killed = false;
    bool nested = false;  // driven by the sequence in `parent`
    // Read for the outermost tween; a nested one follows its sequence's timeline whatever this
    // says.
    bool playing = true;
    // Makes Advance feed unscaled time. It has no effect on a nested tween, whose time comes from
    // the sequence.
    bool realTime = false;
    bool isSequence = false;
    bool started = false;   // start values read, OnStart run
    bool complete = false;  // at its end (inside a sequence: until the timeline goes back)
    bool before = true;     // inside a sequence: the timeline has not reached it
    bool hasTarget = false;
    bool relative = false;
    bool recapture = false;  // read the start again when next started (incremental sequence)
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: endless
    double duration = 0;  // one pass (a sequence: its timeline)
    double delay = 0;
    // Counted for tweens that Advance steps itself. Inside a sequence the delay is subtracted from
    // the timeline in UpdateChild instead.
    double delayElapsed = 0;
    double position = 0;  // time played, without the delay
    std::unique_ptr<TweenPlugin> plugin;
    std::shared_ptr<Lifeline> targetLife;
    std::unique_ptr<AnimationCurve> curve;
    std::function<void()> onUpdate, onStepComplete;

    uint32_t slot = kNoSlot;
    uint32_t generation = 0;
    uint32_t parent = kNoSlot;
    // Compared as a pointer by Kill and not followed here, so it may outlive the object.
    const Object* targetObject = nullptr;  // the target, or the object of a component target

    std::vector<SeqItem> items;  // ordered by start time
    double lastStart = 0;        // where Join places a tween
    // A sequence's last drawn timeline time and pass.
    double renderedAt = -1;
    // MoveSequence finishes passes one by one from this one up to the pass it is heading for.
    int64_t renderedLoop = 0;

    bool hasIntId = false;
    int intId = 0;
    std::string stringId;

    std::function<void()> onStart, onComplete, onKill;

    // The shared lifeline outlives the target, so its flag can still be read after the target is
    // gone. A tween without a target has none to lose.
    bool TargetGone() const { return hasTarget && !targetLife->alive; }
    // A pass of no length ends at once, however many loops it has.
    double FullDuration() const { return duration <= 0 ? 0.0 : loops < 0 ? kInfinite : duration * loops; }
};

namespace {

struct PassAt {
    int64_t loop = 0;
    double local = 0;  // time within the pass, turned round on the way back of a yoyo
};

// Splits played time into a pass and a time within it. With a duration of 2 and three yoyo loops,
// p = 2.5 is pass 1 at 0.5, turned round to 1.5.
PassAt Locate(const TweenCore& c, double p) {
    PassAt at;
    // A tween of no length stays at pass 0, local 0; EasedLocal then shows its end value.
    if (c.duration <= 0) return at;
    if (c.loops == 1) {  // the common single pass
        at.local = std::clamp(p, 0.0, c.duration);
        return at;
    }
    // The very end belongs to the last pass. With a duration of 2 and three loops, p = 6 would
    // otherwise be the start of a fourth pass, and a Restart tween would end on its start value.
    if (c.loops >= 0 && p >= c.FullDuration()) {
        at.loop = std::max(0, c.loops - 1);
        at.local = c.duration;
    } else {
        const double k = std::floor(std::max(0.0, p) / c.duration);
        at.loop = static_cast<int64_t>(k);
        // The clamp catches rounding in the subtraction, which could land a hair outside the pass.
        at.local = std::clamp(p - k * c.duration, 0.0, c.duration);
    }
    if (c.loopType == LoopType::Yoyo && at.loop % 2 == 1) at.local = c.duration - at.local;
    return at;
}

// t is the fraction of the pass, normally 0 to 1. A custom curve takes precedence over the named
// ease.
float EaseAt(const TweenCore& c, double t) {
    const float f = static_cast<float>(t);
    return c.curve ? c.curve->Evaluate(f) : Easing::Evaluate(c.ease, f);
}

float EasedLocal(const TweenCore& c, double local) { return EaseAt(c, c.duration > 0 ? local / c.duration : 1.0); }

// The number of finished passes the plugin is told of. It is 0 unless the loop type is
// Incremental, so other tweens repeat the same range.
double PassesAt(const TweenCore& c, int64_t loop) {
    return c.loopType == LoopType::Incremental ? static_cast<double>(loop) : 0.0;
}

// A sequence's timeline time for a time within its pass, through the ease of the whole.
double TimelineAt(const TweenCore& s, double local) {
    // The plain case skips the trip through float and keeps the full precision of the time. An
    // eased timeline may also run backwards for a while when a curve dips; RenderItems copes with
    // that by comparing with the time last drawn.
    if (!s.curve && s.ease == Ease::Linear) return local;
    return EaseAt(s, s.duration > 0 ? local / s.duration : 1.0) * s.duration;
}

// Passes finished at time p.
int64_t StepsDone(const TweenCore& c, double p) {
    if (c.duration <= 0) return 0;
    // At the end the count is taken from loops, not from a division that rounding could leave one
    // short.
    if (c.loops >= 0 && p >= c.FullDuration()) return c.loops;
    return static_cast<int64_t>(std::floor(std::max(0.0, p) / c.duration));
}

// A component counts as its object, so killing by object also finds tweens made on its components.
// Other targets give null.
const Object* ObjectOf(const EngineObject* target) {
    if (auto* o = dynamic_cast<const Object*>(target)) return o;
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject();
    return nullptr;
}

}  // namespace

// ---- the manager ----

TweenManager::TweenManager() : life_(std::make_shared<Lifeline>()) {}

// The flag goes down first: Clear destroys callbacks, and handles held by them, or kept anywhere
// else, must already find the manager gone.
TweenManager::~TweenManager() {
    life_->alive = false;
    Clear();
}

// Drops all tweens without running OnKill or OnComplete. The generation counter is left as it is,
// so a handle from before does not match a later tween in the same slot.
void TweenManager::Clear() {
    slots_.clear();
    free_.clear();
    active_.clear();
    dead_.clear();
    alive_ = 0;
}

size_t TweenManager::ActiveCount() const { return alive_; }

TweenCore* TweenManager::Find(uint32_t slot, uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    TweenCore* c = slots_[slot].get();
    // A tween whose target died is as good as killed (the next frame removes it).
    return c->inUse && c->generation == generation && !c->killed && !c->TargetGone() ? c : nullptr;
}

// Takes a freed slot if there is one. Cores are allocated one by one, so a growing slot list does
// not move them, and a TweenCore reference held during a callback survives new tweens being made.
// Each use of a slot gets a new generation, which makes old handles to it go dead.
TweenCore& TweenManager::NewCore() {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenCore>());
    }
    TweenCore& c = *slots_[slot];
    c.slot = slot;
    c.generation = nextGeneration_++;
    c.inUse = true;
    active_.push_back(slot);
    ++alive_;
    return c;
}

template <class Handle>
Handle TweenManager::HandleOf(const TweenCore& core) {
    return Handle(this, life_, core.slot, core.generation);
}

// Makes the core but does not read the start value; that waits for Startup, once the delay is
// over. Until then settings such as SetRelative and From can still change how it starts.
Tween TweenManager::Create(const EngineObject* target, std::unique_ptr<TweenPlugin> plugin, float duration) {
    TweenCore& c = NewCore();
    if (target) {
        c.hasTarget = true;
        c.targetLife = target->lifeline();
        c.targetObject = ObjectOf(target);
    }
    c.plugin = std::move(plugin);
    // A NaN or infinite duration becomes 0, as does a negative one, so the tween ends on its first
    // step.
    c.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0;
    return HandleOf<Tween>(c);
}

Sequence TweenManager::CreateSequence(const EngineObject* target) {
    TweenCore& c = NewCore();
    if (target) {
        c.hasTarget = true;
        c.targetLife = target->lifeline();
        c.targetObject = ObjectOf(target);
    }
    c.isSequence = true;
    // The default ease of a core would bend the whole timeline; linear lets the children play at
    // the times they were given.
    c.ease = Ease::Linear;
    return HandleOf<Sequence>(c);
}

// Marks the core dead and kills a sequence's children with it. The killed flag is set before any
// callback runs, so a kill from inside OnKill returns at once and a slot is queued once. With
// notify, the children's OnKill run before the sequence's own.
void TweenManager::KillCore(TweenCore& c, bool notify) {
    if (c.killed || !c.inUse) return;
    c.killed = true;
    c.playing = false;
    // alive_ counts tweens outside sequences; a nested one was already taken off when it was added
    // to its sequence.
    if (!c.nested) --alive_;
    dead_.push_back(c.slot);
    if (c.isSequence) {
        for (size_t i = 0; i < c.items.size(); ++i) {
            const SeqItem& it = c.items[i];
            if (it.slot == kNoSlot) continue;
            TweenCore& child = *slots_[it.slot];
            if (child.generation == it.generation) KillCore(child, notify);
        }
    }
    if (notify) Fire("OnKill", c.onKill);
}

// Marks the end and reports it. The flag is set before the callbacks, so CompleteCore called from
// OnComplete does nothing instead of finishing the tween again. The move that led here reports no
// steps for a tween of no length, which is why its OnStepComplete is run here.
void TweenManager::Reached(TweenCore& c, bool fire) {
    c.complete = true;
    if (!fire) return;
    // A pass of no length ends as it starts.
    if (c.duration <= 0) Fire("OnStepComplete", c.onStepComplete);
    // OnStepComplete may have killed the tween just now.
    if (!c.killed) Fire("OnComplete", c.onComplete);
}

// OnComplete comes before OnKill. The tween is killed whatever OnComplete did, so a finished tween
// does not come back to life.
void TweenManager::Finish(TweenCore& c) {
    Reached(c, true);
    KillCore(c, true);
}

// Runs once per core, on its first step, or when it is completed or sent to a time before that.
// Capture comes before OnStart, so a value changed by OnStart does not alter the captured start.
// Returns false when the tween is dead afterwards and must not be moved.
bool TweenManager::Startup(TweenCore& c) {
    c.started = true;
    if (c.plugin && !Guarded("getter", [&] { c.plugin->Capture(c.relative); })) {
        // A tween that cannot read its value ends without OnKill.
        KillCore(c, false);
        return false;
    }
    Fire("OnStart", c.onStart);
    return !c.killed;
}

// Writes the value through the plugin; a sequence has none and passes. Returns false after a
// failed setter, which kills the tween without OnKill.
bool TweenManager::ApplySafe(TweenCore& c, float eased, double passes) {
    if (!c.plugin) return true;
    if (Guarded("setter", [&] { c.plugin->Apply(eased, static_cast<float>(passes)); })) return true;
    KillCore(c, false);
    return false;
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    // Negative frame times count as 0, so an update cannot run a tween backwards.
    const double gameDt = std::max(0.0f, deltaTime), realDt = std::max(0.0f, unscaledDeltaTime);
    // Tweens made while this runs wait for the next frame.
    const size_t n = active_.size();
    // The core is looked up by index each time because callbacks may append to active_ and move
    // its storage.
    for (size_t i = 0; i < n; ++i) {
        TweenCore& c = *slots_[active_[i]];
        if (c.killed || c.nested) continue;
        if (c.TargetGone()) {
            // The tween ends silently: neither OnComplete nor OnKill runs for a target that died.
            KillCore(c, false);
            continue;
        }
        if (c.playing) Step(c, c.realTime ? realDt : gameDt);
    }
    Sweep();
}

void TweenManager::Sweep() {
    if (dead_.empty()) {
        // Tweens moved into sequences leave stale entries in active_. With no deaths to handle
        // they are cleared once they pile up: with 10 alive, when the list holds more than 36
        // entries. That avoids walking the list for them every frame.
        if (active_.size() > alive_ * 2 + 16)
            std::erase_if(active_, [&](uint32_t s) { return slots_[s]->nested; });
        return;
    }
    // Must happen before the cores are reset, as a reset core no longer shows that it was killed.
    std::erase_if(active_, [&](uint32_t s) { return slots_[s]->killed || slots_[s]->nested; });
    // Releasing a core destroys its callbacks, and what they hold may reach the tweens again.
    sweeping_.swap(dead_);
    // Kills made by the destructors go to the emptied dead_ and wait for the next sweep, so this
    // list does not change while it is walked.
    for (uint32_t s : sweeping_) {
        TweenCore& c = *slots_[s];
        if (!c.inUse) continue;
        c = TweenCore{};
        // The slot becomes free after its reset is over, so a tween made by one of those
        // destructors cannot be built in the core being cleared.
        free_.push_back(s);
    }
    sweeping_.clear();
}

// Moves one top-level tween by dt seconds, and finishes it when the end is reached.
void TweenManager::Step(TweenCore& c, double dt) {
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay) return;
        // What is left of the frame after the delay is played at once: with a delay of 0.5, 0.45
        // already waited and a dt of 0.1, the tween starts 0.05 in.
        dt = c.delayElapsed - c.delay;
        c.delayElapsed = c.delay;
    }
    if (!c.started) {
        if (!Startup(c)) return;
        c.before = false;
    }
    const double full = c.FullDuration();
    // Stops exactly at the end, so the last value drawn is the end value however long the frame
    // was.
    const double p = std::min(c.position + dt, full);
    MoveTo(c, p, true);
    if (c.killed) return;
    if (p >= full) Finish(c);
}

void TweenManager::MoveTo(TweenCore& c, double p, bool playback) {
    if (c.isSequence)
        MoveSequence(c, p, playback);
    else
        RenderTweener(c, p, playback);
}

// Sets the value for time p. Without playback it does just that, as Goto needs; with it, OnUpdate
// follows, then OnStepComplete for each pass end crossed going forwards. The position is stored
// first, so callbacks read the new time from a handle.
void TweenManager::RenderTweener(TweenCore& c, double p, bool playback) {
    const double old = c.position;
    c.position = p;
    const PassAt at = Locate(c, p);
    if (!ApplySafe(c, EasedLocal(c, at.local), PassesAt(c, at.loop))) return;
    if (!playback) return;
    Fire("OnUpdate", c.onUpdate);
    if (p > old && c.onStepComplete) {
        // With a duration of 0.5, going from 0.25 to 1.25 crosses two ends, so OnStepComplete runs
        // twice. The cap keeps a tiny duration and a long frame from running it thousands of
        // times.
        const int64_t steps = std::min<int64_t>(StepsDone(c, p) - StepsDone(c, old), kMaxPassesPerStep);
        for (int64_t i = 0; i < steps && !c.killed; ++i) Fire("OnStepComplete", c.onStepComplete);
    }
}

// Moves a sequence's timeline to p. A silent move or a step back draws the target time once;
// playing forwards finishes the passes in between one by one.
void TweenManager::MoveSequence(TweenCore& s, double p, bool playback) {
    const double old = s.position;
    const double d = s.duration;
    if (d <= 0) {
        s.position = p;
        // With no length there is one moment to show, so whatever sits at time 0 is drawn and
        // loops play no part.
        RenderItems(s, 0.0, playback);
        if (playback && !s.killed) Fire("OnUpdate", s.onUpdate);
        return;
    }
    const PassAt target = Locate(s, p);
    if (!playback || p < old) {
        // A jump: show the timeline at p; the order of drawing follows the way it moved.
        s.position = p;
        // Forward play after the jump counts passes from here; an old value would make it replay
        // passes that were skipped.
        s.renderedLoop = target.loop;
        RenderItems(s, TimelineAt(s, target.local), playback);
        if (playback && !s.killed) Fire("OnUpdate", s.onUpdate);
        return;
    }
    // Playing forwards: finish each pass on the way, so every callback and end runs once per pass.
    int handled = 0;
    // With a duration of 1, going from 0.5 to 2.25 finishes passes 0 and 1 here, and the draw
    // after the loop shows 0.25 of pass 2.
    while (s.renderedLoop < target.loop) {
        const int64_t k = s.renderedLoop;
        const bool reversed = s.loopType == LoopType::Yoyo && k % 2 == 1;
        // An odd yoyo pass runs backwards, so its end is the start of the timeline.
        RenderItems(s, TimelineAt(s, reversed ? 0.0 : d), true);
        if (s.killed) return;
        Fire("OnStepComplete", s.onStepComplete);
        if (s.killed) return;
        // Once the cap is reached the count jumps straight to the target pass, and the passes
        // between get no callbacks.
        s.renderedLoop = (++handled >= kMaxPassesPerStep) ? std::max(k + 1, target.loop) : k + 1;
        if (s.loopType == LoopType::Restart) {
            // Back to the start: the items go back, latest first, so the earliest start values show.
            for (size_t i = s.items.size(); i-- > 0;) {
                SeqItem& it = s.items[i];
                if (it.slot == kNoSlot) {
                    it.fired = false;
                    continue;
                }
                TweenCore& child = *slots_[it.slot];
                if (child.generation == it.generation && !child.killed) Rewind(child);
            }
            // Lower than any real time, so the next draw counts as forwards and a callback at time
            // 0 runs again in the new pass.
            s.renderedAt = -1;
        } else if (s.loopType == LoopType::Incremental) {
            // Values are left where the pass ended and children read them as their new start. A
            // yoyo needs no reset at all: its next draw simply runs the timeline the other way.
            ResetItems(s);
        }
    }
    s.position = p;
    RenderItems(s, TimelineAt(s, target.local), true);
    if (s.killed) return;
    Fire("OnUpdate", s.onUpdate);
    if (s.killed) return;
    // The loop above stops short of the last pass, so its end is reported here. The test on old
    // keeps a sequence already at its end from reporting it twice.
    if (s.loops >= 0 && p >= s.FullDuration() && old < s.FullDuration()) Fire("OnStepComplete", s.onStepComplete);
}

// Draws all items for timeline time at. Going forwards they are visited in order, going back in
// reverse, so where two children write the same value the one nearest the present time has the
// last word. With fire false the values change but user callbacks on the timeline stay quiet.
void TweenManager::RenderItems(TweenCore& s, double at, bool fire) {
    const bool forward = at >= s.renderedAt;
    s.renderedAt = at;
    // Items never change while the timeline plays, so indices stay valid through callbacks.
    const size_t n = s.items.size();
    for (size_t i = 0; i < n; ++i) {
        SeqItem& it = s.items[forward ? i : n - 1 - i];
        if (it.slot == kNoSlot) {
            if (forward && !it.fired && at >= it.start) {
                // Marked even when fire is false: after a silent jump past a callback, playing on
                // does not run it late.
                it.fired = true;
                if (fire) Fire("sequence callback", it.callback);
            } else if (!forward && it.fired && at <= it.start) {
                // Going back over a callback arms it again without running it, so in a yoyo
                // sequence it runs on the way forward.
                it.fired = false;
            }
        } else {
            TweenCore& child = *slots_[it.slot];
            if (child.generation != it.generation || child.killed) continue;
            if (child.TargetGone()) {
                // One lost target ends that child alone; the other items play on and the timeline
                // keeps its length.
                KillCore(child, false);
                continue;
            }
            UpdateChild(child, at - it.start, fire, forward);
        }
        if (s.killed) return;
    }
}

// Brings a child to local, the time since its place on the timeline, with its delay still
// included. A child placed at 1 with a delay of 0.5 and a duration of 2 is 0.5 in when the
// timeline is at 2, and done at 3.5.
void TweenManager::UpdateChild(TweenCore& c, double local, bool fire, bool forward) {
    // The exact start counts as begun going forwards and as not begun going back, so returning to
    // it puts the start value back.
    const bool isBefore = forward ? local < c.delay : local <= c.delay;
    if (isBefore) {
        // A child the timeline has not entered is left alone, so it does not disturb a value that
        // an earlier child is still moving.
        if (!c.before) Rewind(c);
        return;
    }
    const double full = c.FullDuration();
    const double cp = std::min(local - c.delay, full);
    const bool done = local - c.delay >= full;
    // A finished child is not written again on later draws. Without this it would keep overwriting
    // a later child that works on the same value.
    if (!c.before && c.position == cp && c.complete == done) return;
    // Started when the timeline first gets here, so the start value is the one earlier children
    // left behind.
    if (!c.started && !Startup(c)) return;
    if (c.before) {
        // In a later pass of an incremental sequence the child reads its start anew, and so
        // carries on from where the last pass ended.
        if (c.recapture) {
            c.recapture = false;
            if (c.plugin && !Guarded("getter", [&] { c.plugin->Recapture(); })) {
                KillCore(c, false);
                return;
            }
        }
        c.before = false;
        c.position = 0;
        c.renderedAt = -1;
        c.renderedLoop = 0;
    }
    MoveTo(c, cp, fire);
    if (c.killed) return;
    // The end is reported once per arrival. Moving back inside clears the flag, so the next
    // arrival counts again.
    if (done && !c.complete)
        Reached(c, fire);
    else if (!done)
        c.complete = false;
}

// Takes a core back to time 0, showing its start value if it ever started. started stays set, so
// the captured start is kept and OnStart does not run again. A sequence rewinds its children
// latest first, leaving the earliest start values on show.
void TweenManager::Rewind(TweenCore& c) {
    if (c.started) {
        if (c.isSequence) {
            for (size_t i = c.items.size(); i-- > 0;) {
                SeqItem& it = c.items[i];
                if (it.slot == kNoSlot) {
                    it.fired = false;
                    continue;
                }
                TweenCore& child = *slots_[it.slot];
                if (child.generation == it.generation && !child.killed) Rewind(child);
            }
        } else {
            // The ease is asked for its value at 0 because a custom curve need not begin at 0.
            ApplySafe(c, EaseAt(c, 0.0), 0.0);
        }
    }
    c.before = true;
    c.complete = false;
    c.position = 0;
    c.renderedAt = -1;
    c.renderedLoop = 0;
}

// Prepares the children for another incremental pass: unlike Rewind it clears their progress
// without writing any value.
void TweenManager::ResetItems(TweenCore& s) {
    for (SeqItem& it : s.items) {
        if (it.slot == kNoSlot) {
            it.fired = false;
            continue;
        }
        TweenCore& child = *slots_[it.slot];
        if (child.generation != it.generation || child.killed) continue;
        if (child.isSequence) ResetItems(child);
        // A child that has not started yet needs no second reading, since Startup will read its
        // value anyway.
        child.recapture = child.started;
        child.before = true;
        child.complete = false;
        child.position = 0;
        child.renderedAt = -1;
        child.renderedLoop = 0;
    }
    s.renderedAt = -1;
}

// Puts back the start values that incremental passes have replaced, through nested sequences too.
// It writes nothing to the target itself; Restart calls it before Rewind, which then shows those
// values.
void TweenManager::RestoreCaptures(TweenCore& c) {
    c.recapture = false;
    if (c.plugin && c.started && !Guarded("getter", [&] { c.plugin->Restore(); })) {
        KillCore(c, false);
        return;
    }
    for (SeqItem& it : c.items) {
        if (it.slot == kNoSlot) continue;
        TweenCore& child = *slots_[it.slot];
        if (child.generation == it.generation && !child.killed) RestoreCaptures(child);
    }
}

// Jumps to the end with callbacks running, then finishes. A nested tween is refused because its
// sequence decides its time. One still waiting skips its delay but gets its OnStart first. For an
// endless tween of duration 2 at position 5, loops becomes 3 and it ends at 6.
void TweenManager::CompleteCore(TweenCore& c) {
    if (c.killed || c.nested || c.complete) return;
    if (!c.started) {
        c.delayElapsed = c.delay;
        if (!Startup(c)) return;
        c.before = false;
    }
    // An endless tween ends with its present pass.
    if (c.loops < 0) c.loops = static_cast<int>(std::min<int64_t>(StepsDone(c, c.position) + 1, INT32_MAX));
    MoveTo(c, c.FullDuration(), true);
    if (c.killed) return;
    Finish(c);
}

// Ends each tween that matches and returns how many it ended itself.
int TweenManager::KillWhere(bool complete, const std::function<bool(const TweenCore&)>& match) {
    // Collect first: completing runs callbacks, which may make or kill tweens.
    std::vector<std::pair<uint32_t, uint32_t>> found;
    for (const auto& slot : slots_)
        if (slot->inUse && !slot->killed && match(*slot)) found.emplace_back(slot->slot, slot->generation);
    // Tweens not inside a sequence first: killing a sequence ends what is inside it with it.
    std::stable_partition(found.begin(), found.end(), [&](const auto& f) { return !slots_[f.first]->nested; });
    int ended = 0;
    for (auto [slot, generation] : found) {
        // Looked up again because an earlier callback may have ended it. A child that went down
        // with its sequence fails here too and is not counted.
        TweenCore* c = Find(slot, generation);
        if (!c) continue;
        ++ended;
        // A nested tween is killed even when completion was asked for, as it cannot finish apart
        // from its sequence.
        if (complete && !c->nested)
            CompleteCore(*c);
        else
            KillCore(*c, true);
    }
    return ended;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Tweens without a target also hold a null object, so null must not be used as something to
    // match.
    if (!target) return 0;
    return KillWhere(complete, [target](const TweenCore& c) { return c.hasTarget && c.targetObject == target; });
}

int TweenManager::Kill(int id, bool complete) {
    return KillWhere(complete, [id](const TweenCore& c) { return c.hasIntId && c.intId == id; });
}

int TweenManager::Kill(const std::string& id, bool complete) {
    // The empty string means no id, so killing by an empty id ends nothing.
    return KillWhere(complete, [&id](const TweenCore& c) { return !c.stringId.empty() && c.stringId == id; });
}

int TweenManager::KillAll(bool complete) {
    // Nested tweens end with their sequences and need no match of their own.
    return KillWhere(complete, [](const TweenCore& c) { return !c.nested; });
}

// Hands a tween over to a sequence: from here the timeline drives it and Advance skips it. Items
// may be added until the sequence starts, because playback relies on the list and the length
// staying fixed.
void TweenManager::AddToSequence(TweenCore& s, const TweenHandle& tween, double at, bool updateLast) {
    if (s.started || s.nested) {
        Log::Error("a sequence cannot take new tweens once it has started or is inside another sequence");
        return;
    }
    // Slots mean something within one manager only, so a tween of another manager is ignored.
    TweenCore* c = tween.manager_ == this ? tween.Resolve() : nullptr;
    if (!c) return;  // a finished or killed tween adds nothing
    if (c == &s || c->nested || c->started || c->delayElapsed > 0) {
        Log::Error("a tween that is running or already in a sequence cannot be added to a sequence");
        return;
    }
    if (c->loops < 0) {
        Log::Error("an endlessly looping tween plays once inside a sequence");
        // An endless child would make the timeline infinitely long and nothing could follow it.
        c->loops = 1;
    }
    c->nested = true;
    c->parent = s.slot;
    // A tween paused before it was added still plays with the sequence.
    c->playing = true;
    --alive_;
    at = std::max(0.0, at);
    SeqItem item;
    item.slot = c->slot;
    item.generation = c->generation;
    item.start = at;
    // The search lands after items with the same start, so those keep the order in which they were
    // added.
    auto pos = std::upper_bound(s.items.begin(), s.items.end(), at,
                                [](double t, const SeqItem& i) { return t < i.start; });
    s.items.insert(pos, std::move(item));
    // The timeline grows to hold the whole child: placed at 1 with a delay of 0.5 and two loops of
    // 1 second, it needs at least 3.5. A shorter child leaves the length alone.
    s.duration = std::max(s.duration, at + c->delay + c->FullDuration());
    if (updateLast) s.lastStart = at;
}

// ---- handles ----

TweenCore* TweenHandle::Resolve() const {
    // The lifeline is checked before the manager is touched, as a handle can outlive the manager
    // and its pointer then leads nowhere.
    if (!manager_ || !managerLife_ || !managerLife_->alive) return nullptr;
    return manager_->Find(slot_, generation_);
}

bool TweenHandle::IsActive() const { return Resolve() != nullptr; }

// For a nested tween the answer is that of the outermost sequence, even while the timeline has yet
// to reach the tween.
bool TweenHandle::IsPlaying() const {
    const TweenCore* c = Resolve();
    while (c && c->nested) c = c->parent < manager_->slots_.size() ? manager_->slots_[c->parent].get() : nullptr;
    return c && !c->killed && c->playing;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* c = Resolve();
    if (!c) return 0;
    if (includeLoops || c->duration <= 0) return static_cast<float>(c->position);
    // With a duration of 2 and a position of 5, two passes are done and the result is 1; with
    // loops included it would be 5. The delay counts in neither.
    return static_cast<float>(c->position - static_cast<double>(StepsDone(*c, c->position)) * c->duration);
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* c = Resolve();
    if (!c) return 0;
    // Infinite for an endless tween when loops are included. The delay is left out.
    return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* c = Resolve();
    return c ? static_cast<int>(std::min<int64_t>(StepsDone(*c, c->position), INT32_MAX)) : 0;
}

void TweenHandle::Play() const {
    // Ignored for a nested tween, which cannot be paused or resumed apart from its sequence.
    if (TweenCore* c = Resolve(); c && !c->nested) c->playing = true;
}

void TweenHandle::Pause() const {
    if (TweenCore* c = Resolve(); c && !c->nested) c->playing = false;
}

// Goes back to the start value and plays again, provided the tween is still alive. OnStart does
// not run a second time.
void TweenHandle::Restart(bool includeDelay) const {
    TweenCore* c = Resolve();
    if (!c || c->nested) return;
    // An incremental sequence goes back to where its first pass started.
    if (c->isSequence) manager_->RestoreCaptures(*c);
    if (c->killed) return;
    manager_->Rewind(*c);
    if (c->killed) return;
    // Rewind marks the core as not reached, which suits a child; a top-level tween that has
    // started is put right here.
    c->before = !c->started;
    // Otherwise the time already waited still counts, and a delay that is over is not waited for
    // again.
    if (includeDelay) c->delayElapsed = 0;
    c->playing = true;
}

void TweenHandle::Complete() const {
    if (TweenCore* c = Resolve()) manager_->CompleteCore(*c);
}

void TweenHandle::Kill(bool complete) const {
    TweenCore* c = Resolve();
    if (!c) return;
    if (complete && !c->nested)
        manager_->CompleteCore(*c);
    else
        manager_->KillCore(*c, true);
}

// Shows the tween at a given time, loops included and delay not. A tween that has not begun is
// started first, so its OnStart runs. The move itself is silent: no updates, no step ends, and
// sequence callbacks on the way are passed over.
void TweenHandle::Goto(float time, bool andPlay) const {
    TweenCore* c = Resolve();
    if (!c || c->nested) return;
    if (!c->started) {
        c->delayElapsed = c->delay;
        if (!manager_->Startup(*c)) return;
        c->before = false;
    }
    // A NaN or infinite time goes to 0, and one past the end stops at the end.
    const double p = std::clamp(static_cast<double>(std::isfinite(time) ? time : 0.0f), 0.0, c->FullDuration());
    manager_->MoveTo(*c, p, false);
    if (c->killed) return;
    // A jump to the end does not finish the tween; if it plays on, the next step does so with the
    // usual callbacks.
    c->complete = false;
    c->playing = andPlay;
}

void TweenHandle::SetEaseImpl(Ease ease) const {
    if (TweenCore* c = Resolve()) {
        c->ease = ease;
        // A curve left in place would win over the ease set here.
        c->curve.reset();
    }
}

void TweenHandle::SetCurveImpl(const AnimationCurve& curve) const {
    if (TweenCore* c = Resolve()) c->curve = std::make_unique<AnimationCurve>(curve);
}

void TweenHandle::SetDelayImpl(float seconds) const {
    TweenCore* c = Resolve();
    // Too late once started, and inside a sequence the delay is already part of the timeline's
    // length.
    if (!c || c->started || c->nested) return;
    c->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) const {
    TweenCore* c = Resolve();
    if (!c || c->nested) return;
    // Any negative count means endless, and 0 is raised to 1. Nested tweens are refused above
    // because their full length was already used to size the sequence.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
}

void TweenHandle::SetIdImpl(int id) const {
    if (TweenCore* c = Resolve()) {
        c->hasIntId = true;
        c->intId = id;
    }
}

void TweenHandle::SetIdImpl(std::string id) const {
    if (TweenCore* c = Resolve()) c->stringId = std::move(id);
}

void TweenHandle::SetRealTimeImpl(bool realTime) const {
    if (TweenCore* c = Resolve()) c->realTime = realTime;
}

void TweenHandle::SetCallbackImpl(Hook hook, std::function<void()> callback) const {
    TweenCore* c = Resolve();
    if (!c) return;
    switch (hook) {
        case Hook::Start: c->onStart = std::move(callback); break;
        case Hook::Update: c->onUpdate = std::move(callback); break;
        case Hook::StepComplete: c->onStepComplete = std::move(callback); break;
        case Hook::Complete: c->onComplete = std::move(callback); break;
        case Hook::Kill: c->onKill = std::move(callback); break;
    }
}

Tween& Tween::SetRelative(bool relative) {
    // Has to come before the start, when the flag is handed to Capture.
    if (TweenCore* c = Resolve(); c && !c->started) c->relative = relative;
    return *this;
}

// Turns the tween round to run from its given end value. The relative flag is passed on as it
// stands now, so SetRelative has to be called before this.
Tween& Tween::From() {
    TweenCore* c = Resolve();
    if (!c || c->started || !c->plugin) return *this;
    bool supported = true;
    if (!Guarded("getter", [&] { supported = c->plugin->MakeFrom(c->relative); }))
        manager_->KillCore(*c, false);
    else if (!supported)
        Log::Error("this kind of tween cannot run from its end value");
    return *this;
}

// Gives a value tween its start directly. The type must match the tween's own: a float start for a
// Vec3 tween is logged and changes nothing.
template <class T>
void TweenManager::SetStartValue(TweenCore& c, T start) {
    if (c.started) return;
    auto* plugin = dynamic_cast<ValuePlugin<T>*>(c.plugin.get());
    if (!plugin) {
        Log::Error("a tween's start value must be of the type it tweens");
        return;
    }
    if (!Guarded("setter", [&] { plugin->SetStart(start); })) KillCore(c, false);
}

Tween& Tween::From(float start) {
    if (TweenCore* c = Resolve()) manager_->SetStartValue(*c, start);
    return *this;
}
Tween& Tween::From(Vec2 start) {
    if (TweenCore* c = Resolve()) manager_->SetStartValue(*c, start);
    return *this;
}
Tween& Tween::From(Vec3 start) {
    if (TweenCore* c = Resolve()) manager_->SetStartValue(*c, start);
    return *this;
}
Tween& Tween::From(Color start) {
    if (TweenCore* c = Resolve()) manager_->SetStartValue(*c, start);
    return *this;
}

// Places the tween at the present end of the timeline. After a 1 second tween and an interval of
// 0.5, the next one starts at 1.5, and a Join after it starts at 1.5 too.
Sequence& Sequence::Append(const TweenHandle& tween) {
    if (TweenCore* s = Resolve()) manager_->AddToSequence(*s, tween, s->duration, true);
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    // The last start is not moved, so several joins in a row share the same start.
    if (TweenCore* s = Resolve()) manager_->AddToSequence(*s, tween, s->lastStart, false);
    return *this;
}

Sequence& Sequence::Insert(float at, const TweenHandle& tween) {
    if (TweenCore* s = Resolve()) manager_->AddToSequence(*s, tween, at, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenCore* s = Resolve();
    // Written as a negated test so that NaN is turned away along with zero and negative lengths.
    if (!s || s->started || s->nested || !(seconds > 0)) return *this;
    // A gap is no item, just extra length that the next Append starts after.
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    TweenCore* s = Resolve();
    if (!s || s->started || s->nested || !(seconds > 0)) return *this;
    // All starts move by the same amount, so the list stays sorted. lastStart moves along, or a
    // later Join would miss its partner.
    for (SeqItem& it : s->items) it.start += seconds;
    s->lastStart += seconds;
    s->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenCore* s = Resolve();
    return s ? InsertCallback(static_cast<float>(s->duration), std::move(callback)) : *this;
}

// Puts a callback on the timeline, lengthening it if needed. lastStart is left alone, so a Join
// after a callback still lines up with the last tween placed.
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    TweenCore* s = Resolve();
    if (!s || !callback) return *this;
    if (s->started || s->nested) {
        Log::Error("a sequence cannot take new callbacks once it has started or is inside another sequence");
        return *this;
    }
    SeqItem item;
    item.start = std::max(0.0, static_cast<double>(at));
    item.callback = std::move(callback);
    auto pos = std::upper_bound(s->items.begin(), s->items.end(), item.start,
                                [](double t, const SeqItem& i) { return t < i.start; });
    const double start = item.start;
    s->items.insert(pos, std::move(item));
    s->duration = std::max(s->duration, start);
    return *this;
}

// ---- the facade ----

TweenManager* Tweens::manager() {
    // There is a manager while a world is current. Without one, creating logs an error and gives
    // an empty handle, and the kill and count calls return 0.
    World* w = World::current();
    return w ? &w->tweens() : nullptr;
}

Tween Tweens::Create(const EngineObject* target, std::unique_ptr<TweenPlugin> plugin, float duration) {
    TweenManager* m = manager();
    if (!m) {
        Log::Error("no world to run a tween in");
        return {};
    }
    return m->Create(target, std::move(plugin), duration);
}

Sequence Tweens::CreateSequence(const EngineObject* target) {
    TweenManager* m = manager();
    if (!m) {
        Log::Error("no world to run a sequence in");
        return {};
    }
    return m->CreateSequence(target);
}

namespace {
template <class T>
Tween ValueTween(const EngineObject* target, std::function<T()> getter, std::function<void(T)> setter, T end,
                 float duration) {
    return Tweens::Create(target, std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), end),
                          duration);
}
// Both ends are known in advance, so no getter is needed; the owner serves to end the tween when
// it dies and to find it by object.
template <class T>
Tween Between(const EngineObject* owner, T from, T to, float duration, std::function<void(T)> onValue) {
    return Tweens::Create(owner, ValuePlugin<T>::Between(from, to, std::move(onValue)), duration);
}
}  // namespace

// Naming a target ties the tween to its life: Advance drops the tween once the target is gone.
// With a null target there is no such check, and the functions must stay valid until the tween
// ends.
Tween Tweens::To(const EngineObject* target, std::function<float()> getter, std::function<void(float)> setter,
                 float endValue, float duration) {
    return ValueTween(target, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(const EngineObject* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                 Vec2 endValue, float duration) {
    return ValueTween(target, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                 Vec3 endValue, float duration) {
    return ValueTween(target, std::move(getter), std::move(setter), endValue, duration);
}
Tween Tweens::To(const EngineObject* target, std::function<Color()> getter, std::function<void(Color)> setter,
                 Color endValue, float duration) {
    return ValueTween(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Tweens::Value(const EngineObject* owner, float from, float to, float duration,
                    std::function<void(float)> onValue) {
    return Between(owner, from, to, duration, std::move(onValue));
}
Tween Tweens::Value(const EngineObject* owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue) {
    return Between(owner, from, to, duration, std::move(onValue));
}
Tween Tweens::Value(const EngineObject* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue) {
    return Between(owner, from, to, duration, std::move(onValue));
}
Tween Tweens::Value(const EngineObject* owner, Color from, Color to, float duration,
                    std::function<void(Color)> onValue) {
    return Between(owner, from, to, duration, std::move(onValue));
}

// The whole path of offsets is worked out here, before the tween starts, for this duration. The
// ease is set to linear because the path carries its own timing and another ease would distort it.
Tween Tweens::Shake(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                    float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut) {
    auto path = OffsetPathPlugin::ShakePath(duration, strength, vibrato, randomness, fadeOut);
    return Create(target, std::make_unique<OffsetPathPlugin>(std::move(getter), std::move(setter), std::move(path)),
                  duration)
        .SetEase(Ease::Linear);
}

Tween Tweens::Punch(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                    Vec3 punch, float duration, float vibrato, float elasticity) {
    auto path = OffsetPathPlugin::PunchPath(duration, punch, vibrato, elasticity);
    return Create(target, std::make_unique<OffsetPathPlugin>(std::move(getter), std::move(setter), std::move(path)),
                  duration)
        .SetEase(Ease::Linear);
}

// Linear for the same reason as a shake: the plugin shapes the hops from the plain fraction of
// time.
Tween Tweens::Jump(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                   Vec3 endValue, float jumpHeight, int jumps, float duration) {
    return Create(target, std::make_unique<JumpPlugin>(std::move(getter), std::move(setter), endValue, jumpHeight, jumps),
                  duration)
        .SetEase(Ease::Linear);
}

// Transform shortcuts reach the transform through its object on every step, so an object that
// swaps its transform for a rect transform keeps its tweens.

Tween Tweens::Move(Transform& transform, Vec3 position, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<Vec3()>([o] { return o->transform().position(); }),
              std::function<void(Vec3)>([o](Vec3 v) { o->transform().SetPosition(v); }), position, duration);
}

Tween Tweens::MoveX(Transform& transform, float x, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<float()>([o] { return o->transform().position().x; }),
              std::function<void(float)>([o](float v) {
                  // The position is read afresh on each step and just x replaced, so another tween
                  // can move y at the same time.
                  Vec3 p = o->transform().position();
                  p.x = v;
                  o->transform().SetPosition(p);
              }),
              x, duration);
}

Tween Tweens::MoveY(Transform& transform, float y, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<float()>([o] { return o->transform().position().y; }),
              std::function<void(float)>([o](float v) {
                  Vec3 p = o->transform().position();
                  p.y = v;
                  o->transform().SetPosition(p);
              }),
              y, duration);
}

Tween Tweens::LocalMove(Transform& transform, Vec3 position, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<Vec3()>([o] { return o->transform().localPosition(); }),
              std::function<void(Vec3)>([o](Vec3 v) { o->transform().SetLocalPosition(v); }), position, duration);
}

Tween Tweens::LocalMoveX(Transform& transform, float x, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<float()>([o] { return o->transform().localPosition().x; }),
              std::function<void(float)>([o](float v) {
                  // As in MoveX the other axes are read on each step and kept, here in the
                  // parent's space, so the object still follows a moving parent.
                  Vec3 p = o->transform().localPosition();
                  p.x = v;
                  o->transform().SetLocalPosition(p);
              }),
              x, duration);
}

Tween Tweens::LocalMoveY(Transform& transform, float y, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<float()>([o] { return o->transform().localPosition().y; }),
              std::function<void(float)>([o](float v) {
                  Vec3 p = o->transform().localPosition();
                  p.y = v;
                  o->transform().SetLocalPosition(p);
              }),
              y, duration);
}

Tween Tweens::Scale(Transform& transform, float scale, float duration) {
    return Scale(transform, Vec3{scale, scale, scale}, duration);
}

Tween Tweens::Scale(Transform& transform, Vec3 scale, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<Vec3()>([o] { return o->transform().localScale(); }),
              std::function<void(Vec3)>([o](Vec3 v) { o->transform().SetLocalScale(v); }), scale, duration);
}

// Angles go to the tween as given, with no search for the shorter turn. The z angle is a world
// value; x and y are the object's own, as in eulerAngles().
Tween Tweens::Rotate(Transform& transform, Vec3 eulerAngles, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<Vec3()>([o] { return o->transform().eulerAngles(); }),
              std::function<void(Vec3)>([o](Vec3 v) { o->transform().SetEulerAngles(v); }), eulerAngles, duration);
}

Tween Tweens::LocalRotate(Transform& transform, Vec3 eulerAngles, float duration) {
    Object* o = transform.gameObject();
    return To(o, std::function<Vec3()>([o] { return o->transform().localEulerAngles(); }),
              std::function<void(Vec3)>([o](Vec3 v) { o->transform().SetLocalEulerAngles(v); }), eulerAngles,
              duration);
}

Tween Tweens::Jump(Transform& transform, Vec3 position, float jumpHeight, int jumps, float duration) {
    Object* o = transform.gameObject();
    return Jump(
        o, [o] { return o->transform().position(); }, [o](Vec3 v) { o->transform().SetPosition(v); }, position,
        jumpHeight, jumps, duration);
}

namespace {
// These helpers capture the object, not its transform, for the same reason as the shortcuts above,
// and serve both the shakes and the punches.
std::function<Vec3()> LocalPositionOf(Object* o) {
    return [o] { return o->transform().localPosition(); };
}
std::function<void(Vec3)> SetLocalPositionOf(Object* o) {
    return [o](Vec3 v) { o->transform().SetLocalPosition(v); };
}
std::function<Vec3()> LocalEulerOf(Object* o) {
    return [o] { return o->transform().localEulerAngles(); };
}
std::function<void(Vec3)> SetLocalEulerOf(Object* o) {
    return [o](Vec3 v) { o->transform().SetLocalEulerAngles(v); };
}
std::function<Vec3()> LocalScaleOf(Object* o) {
    return [o] { return o->transform().localScale(); };
}
std::function<void(Vec3)> SetLocalScaleOf(Object* o) {
    return [o](Vec3 v) { o->transform().SetLocalScale(v); };
}
}  // namespace

Tween Tweens::ShakePosition(Transform& transform, float duration, float strength, float vibrato, float randomness,
                            bool fadeOut) {
    // A single strength shakes x and y and leaves z at 0, so the object's depth does not change.
    return ShakePosition(transform, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakePosition(Transform& transform, float duration, Vec3 strength, float vibrato, float randomness,
                            bool fadeOut) {
    Object* o = transform.gameObject();
    return Shake(o, LocalPositionOf(o), SetLocalPositionOf(o), duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, float strength, float vibrato, float randomness,
                            bool fadeOut) {
    // A single strength turns the object about z; shaking x or y would fold it instead, as
    // LocalMatrix shrinks it by their cosines.
    return ShakeRotation(transform, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Transform& transform, float duration, Vec3 strength, float vibrato, float randomness,
                            bool fadeOut) {
    Object* o = transform.gameObject();
    return Shake(o, LocalEulerOf(o), SetLocalEulerOf(o), duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, float strength, float vibrato, float randomness,
                         bool fadeOut) {
    return ShakeScale(transform, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Transform& transform, float duration, Vec3 strength, float vibrato, float randomness,
                         bool fadeOut) {
    Object* o = transform.gameObject();
    return Shake(o, LocalScaleOf(o), SetLocalScaleOf(o), duration, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::PunchPosition(Transform& transform, Vec3 punch, float duration, float vibrato, float elasticity) {
    // Works on the local position, so the punch is relative to the parent and adds to whatever
    // movement the parent makes.
    Object* o = transform.gameObject();
    return Punch(o, LocalPositionOf(o), SetLocalPositionOf(o), punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchScale(Transform& transform, Vec3 punch, float duration, float vibrato, float elasticity) {
    Object* o = transform.gameObject();
    return Punch(o, LocalScaleOf(o), SetLocalScaleOf(o), punch, duration, vibrato, elasticity);
}

Tween Tweens::PunchRotation(Transform& transform, Vec3 punch, float duration, float vibrato, float elasticity) {
    Object* o = transform.gameObject();
    return Punch(o, LocalEulerOf(o), SetLocalEulerOf(o), punch, duration, vibrato, elasticity);
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = manager();
    return m ? m->Kill(target, complete) : 0;
}

int Tweens::Kill(int id, bool complete) {
    TweenManager* m = manager();
    return m ? m->Kill(id, complete) : 0;
}

int Tweens::Kill(const std::string& id, bool complete) {
    TweenManager* m = manager();
    return m ? m->Kill(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* m = manager();
    return m ? m->KillAll(complete) : 0;
}

size_t Tweens::ActiveCount() {
    TweenManager* m = manager();
    return m ? m->ActiveCount() : 0;
}

}  // namespace Engine
