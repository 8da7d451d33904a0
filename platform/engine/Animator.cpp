/*
 * Runs a state machine whose states play tween clips. Parameter changes, triggers, Play and the
 * end of a clip lead into Evaluate, which asks NextTransition for a match and calls Enter until
 * none is left. Enter stops the old clip and starts the new one as a sequence, whose completion
 * comes back through ClipEnded. Transitions are taken only between OnEnable and OnDisable, while
 * states, transitions and parameters can be set at any time.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Log.h"

namespace Engine {

namespace {
// Transitions taken in one go at most; more means states that lead into each other for ever.
constexpr int kMaxTransitionsAtOnce = 16;
}  // namespace

// Replacing the present state's clip leaves the running one alone; the new clip is used at the
// next entry.
void Animator::AddState(const std::string& name, AnimationClip clip) {
    for (State& s : states_) {
        if (s.name == name) {
            s.hasClip = true;
            s.clip = std::move(clip);
            return;
        }
    }
    states_.push_back({name, true, std::move(clip)});
}

void Animator::AddState(const std::string& name) {
    for (State& s : states_) {
        if (s.name == name) {
            s.hasClip = false;
            s.clip = {};
            return;
        }
    }
    states_.push_back({name, false, {}});
}

bool Animator::HasState(const std::string& name) const { return FindState(name) != nullptr; }

void Animator::SetDefaultState(const std::string& name) {
    defaultState_ = name;
    // An animator that was enabled without a default has entered nothing yet, so it starts here
    // instead of waiting for the next enable.
    if (running_ && current_.empty() && !name.empty()) {
        Enter(name);
        Evaluate();
    }
}

// Does not evaluate: a transition that already holds is taken at the next parameter change,
// trigger, Play or clip end.
void Animator::AddTransition(AnimatorTransition transition) { transitions_.push_back(std::move(transition)); }

const Animator::State* Animator::FindState(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(const std::string& name) {
    for (Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

double Animator::ParameterValue(const std::string& name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return p.value;
    return 0;
}

// Bools, ints and floats share one store of doubles, so SetBool(true) reads back as 1 from GetInt.
// Setting an unchanged value evaluates nothing.
void Animator::SetParameter(const std::string& name, double value) {
    if (Parameter* p = FindParameter(name)) {
        if (p->value == value) return;
        p->value = value;
    } else {
        parameters_.push_back({name, value});
    }
    if (running_) Evaluate();
}

void Animator::SetBool(const std::string& name, bool value) { SetParameter(name, value ? 1.0 : 0.0); }
void Animator::SetInt(const std::string& name, int value) { SetParameter(name, value); }
void Animator::SetFloat(const std::string& name, float value) { SetParameter(name, value); }
bool Animator::GetBool(const std::string& name) const { return ParameterValue(name) != 0; }
int Animator::GetInt(const std::string& name) const { return static_cast<int>(ParameterValue(name)); }
float Animator::GetFloat(const std::string& name) const { return static_cast<float>(ParameterValue(name)); }

bool Animator::Holds(const AnimatorCondition& c) const {
    const double v = ParameterValue(c.parameter);
    switch (c.mode) {
        case AnimatorConditionMode::If: return v != 0;
        case AnimatorConditionMode::IfNot: return v == 0;
        case AnimatorConditionMode::Greater: return v > c.threshold;
        case AnimatorConditionMode::Less: return v < c.threshold;
        // Exact comparison works for floats because both sides are widened from float: a parameter
        // set to 0.1f equals a threshold of 0.1f.
        case AnimatorConditionMode::Equals: return v == c.threshold;
        case AnimatorConditionMode::NotEqual: return v != c.threshold;
    }
    return false;
}

void Animator::SetTrigger(const std::string& name) {
    record_.triggers.push_back(name);
    // While disabled a trigger is recorded but not kept, so it does not fire on the next enable.
    if (!running_) return;
    // Setting a pending trigger again counts once. It stays pending until a transition uses it,
    // ResetTrigger removes it or the animator is disabled.
    if (!IsTriggerSet(name)) pendingTriggers_.push_back(name);
    Evaluate();
}

void Animator::ResetTrigger(const std::string& name) { std::erase(pendingTriggers_, name); }

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) != pendingTriggers_.end();
}

// The first pass looks at transitions from any state, the second at those from the present one.
// The returned pointer is into `transitions_`, so adding a transition may invalidate it.
const AnimatorTransition* Animator::NextTransition() const {
    for (int pass = 0; pass < 2; ++pass) {
        const bool fromAny = pass == 0;
        for (const AnimatorTransition& t : transitions_) {
            if (t.from.empty() != fromAny) continue;
            if (!fromAny && t.from != current_) continue;
            if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
            // `clipEnded_` is set only by ClipEnded, so a state with no clip is never left by a
            // transition that waits for the end.
            const bool waitsForEnd = t.atEnd || (t.trigger.empty() && t.conditions.empty());
            if (waitsForEnd && !clipEnded_) continue;
            // Without this, a condition that stays true would enter the same state again on each
            // pass of Evaluate.
            if (t.trigger.empty() && t.to == current_) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); }))
                continue;
            return &t;
        }
    }
    return nullptr;
}

void Animator::Evaluate() {
    if (evaluating_) return;  // the running evaluation picks up whatever a listener changed
    evaluating_ = true;
    for (int taken = 0; running_ && taken < kMaxTransitionsAtOnce; ++taken) {
        const AnimatorTransition* t = NextTransition();
        if (!t) break;
        // Copied because Enter runs the clip's builder and the listeners, which may add
        // transitions and move the vector's storage.
        const std::string to = t->to;
        // Used up before Enter, so a listener that sets the same trigger again is heard on the
        // next pass rather than erased.
        if (!t->trigger.empty()) ResetTrigger(t->trigger);
        Enter(to);
        if (taken + 1 == kMaxTransitionsAtOnce)
            Log::Error(Log::Join("animator of '", name(), "' keeps changing state; stopped at '", current_, "'"));
    }
    evaluating_ = false;
}

void Animator::Play(const std::string& state) {
    if (!running_) {
        playOnEnable_ = state;
        return;
    }
    Enter(state);
    Evaluate();
}

// The order matters: the old tweens stop first, and `current_` and `play_` change before
// StartClip, which stores the play number in its callback. Listeners come last and see the new
// state with its clip already started.
void Animator::Enter(const std::string& name) {
    StopClip();
    current_ = name;
    clipEnded_ = false;
    ++play_;
    record_.states.push_back(name);
    // A copy: the clip's builder may add states.
    if (const State* s = FindState(name); s && s->hasClip) StartClip(AnimationClip(s->clip));
    onStateEntered.Invoke(name);
}

// Builds one sequence from the builder's tweens, the events and any padding. If the builder
// throws, the error is logged and the state still plays its events and length.
void Animator::StartClip(const AnimationClip& clip) {
    Sequence seq = Tweens::CreateSequence(this);
    TweenHandle made;
    if (clip.build) {
        try {
            made = clip.build(*gameObject());
        } catch (const std::exception& e) {
            Log::Error(Log::Join("exception in the clip of state '", current_, "' on '", name(), "': ", e.what()));
        } catch (...) {
            Log::Error(Log::Join("unknown exception in the clip of state '", current_, "' on '", name(), "'"));
        }
    }
    if (made.IsActive()) seq.Insert(0, made);
    for (const AnimationEvent& e : clip.events) seq.InsertCallback(e.time, e.call);
    // Pads a short clip: with a length of 0.5 and tweens and events ending at 0.3, an interval of
    // 0.2 is added.
    if (clip.length > seq.Duration()) seq.AppendInterval(clip.length - seq.Duration());
    const uint64_t play = play_;
    // The sequence dies with this animator, so the callback never outlives it.
    seq.SetLoops(clip.loop ? -1 : 1).SetRealTime(realTime_).OnComplete([this, play] { ClipEnded(play); });
    clip_ = seq;
}

void Animator::StopClip() {
    clip_.Kill();
    clip_ = {};
}

void Animator::ClipEnded(uint64_t play) {
    // A completion from an earlier entry carries an older number: if play 3 ends after play 4
    // began, it must not mark the new clip as ended.
    if (play != play_) return;
    clipEnded_ = true;
    Evaluate();
}

// Changes the running clip too; later clips read `realTime_` in StartClip.
void Animator::SetRealTime(bool realTime) {
    realTime_ = realTime;
    clip_.SetRealTime(realTime);
}

void Animator::OnEnable() {
    // Set before Enter, so triggers set by listeners of the first state are kept instead of
    // dropped.
    running_ = true;
    // A state asked for through Play while disabled wins over the default, for this one enable.
    std::string first = playOnEnable_.empty() ? defaultState_ : playOnEnable_;
    playOnEnable_.clear();
    if (first.empty()) return;
    Enter(first);
    Evaluate();
}

void Animator::OnDisable() {
    // Also ends an Evaluate loop in progress when a listener disables the object. Pending triggers
    // are dropped below, but parameters and the name of the last state remain.
    running_ = false;
    StopClip();
    pendingTriggers_.clear();
}

void Animator::OnDestroy() { StopClip(); }

}  // namespace Engine
