#pragma once
// Animator: a component that plays named states. A state may have a clip: tweens made by a builder
// from the animator's object each time the state is entered, with a length, a loop flag and events
// that call code at times of the clip. Triggers and int, bool and float parameters move it between
// states through transitions, from a given state or from any state. Buttons press with the
// "Pressed" trigger, popups close with the "Close" state, pieces land with "Falling".
//
//   auto* animator = button->AddComponent<Animator>();
//   animator->AddState("Pressed", AnimationClip{
//       .build = [](Object& o) {
//           return Tweens::CreateSequence(&o)
//               .Append(Tweens::Scale(o.transform(), 0.9f, 0.075f))
//               .Append(Tweens::Scale(o.transform(), 1.0f, 0.075f));
//       },
//       .events = {{0.0f, [] { SoundManager::PlaySound("Click"); }}}});
//   animator->AddTransition({.to = "Pressed", .trigger = "Pressed"});
//   animator->SetTrigger("Pressed");
//
// A trigger or state with no clip is recorded and does nothing else; a state that was never added
// is played as one with no clip. Clips run on game time unless the animator is set to real time
// (popups animate while the game is paused). Deactivating the object stops the clip; enabling it
// again enters the default state. The clip's tweens die with the animator and with the object
// (Tweens::Kill on a pooled piece stops its clip).
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"

namespace Engine {

// Code run when a clip reaches `time` seconds (every pass of a looping clip).
struct AnimationEvent {
    float time = 0;
    std::function<void()> call{};
};

struct AnimationClip {
    // Makes the tweens of one play of the clip, on the animator's object or its children. It may
    // return a single tween or a sequence; it must not start them.
    std::function<TweenHandle(Object&)> build{};
    // The clip lasts at least this long (its tweens and events may make it longer).
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events{};
};

enum class AnimatorConditionMode {
    If,        // bool parameter is true (or a number is not 0)
    IfNot,     // bool parameter is false
    Greater,   // number above the threshold
    Less,      // number below the threshold
    Equals,    // number equal to the threshold
    NotEqual,
};

struct AnimatorCondition {
    std::string parameter{};
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// Moves to `to` when the trigger is set (none needed when empty) and every condition holds. `from`
// names the state it leaves; empty means any state. With `atEnd`, or with neither a trigger nor a
// condition, it waits for the clip of the state it leaves to end. Transitions from any state are
// tried before those from the present state, each in the order they were added. A transition with
// no trigger never re-enters the state the animator is in; one with a trigger restarts it.
struct AnimatorTransition {
    std::string from{};
    std::string to{};
    std::string trigger{};
    std::vector<AnimatorCondition> conditions{};
    bool atEnd = false;
};

// What an animator played, for tests and diagnostics.
struct AnimatorRecord {
    std::vector<std::string> states;    // entered, in order
    std::vector<std::string> triggers;  // set, in order
};

class Animator : public Component {
public:
    // Adding a state under a name already used replaces it.
    void AddState(const std::string& name, AnimationClip clip);
    void AddState(const std::string& name);
    bool HasState(const std::string& name) const;
    // Entered whenever the animator becomes enabled (at once when it is enabled and in no state).
    void SetDefaultState(const std::string& name);
    void AddTransition(AnimatorTransition transition);

    // Enters the state now (starting its clip over when it is the present one). Before the
    // animator is enabled, the state is entered when it is, in place of the default.
    void Play(const std::string& state);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;

    // Unknown parameters read as 0 / false.
    void SetBool(const std::string& name, bool value);
    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    bool GetBool(const std::string& name) const;
    int GetInt(const std::string& name) const;
    float GetFloat(const std::string& name) const;

    const std::string& GetCurrentStateName() const { return current_; }
    // A clip is running (a looping clip until the state changes).
    bool IsPlaying() const { return clip_.IsActive() && clip_.IsPlaying(); }

    bool realTime() const { return realTime_; }
    void SetRealTime(bool realTime);

    const AnimatorRecord& record() const { return record_; }
    void ClearRecord() { record_ = {}; }

    // Raised with the state's name each time a state is entered.
    Event<std::string> onStateEntered;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct State {
        std::string name;
        bool hasClip = false;
        AnimationClip clip;
    };
    struct Parameter {
        std::string name;
        double value = 0;
    };

    const State* FindState(const std::string& name) const;
    Parameter* FindParameter(const std::string& name);
    double ParameterValue(const std::string& name) const;
    void SetParameter(const std::string& name, double value);
    bool Holds(const AnimatorCondition& condition) const;
    const AnimatorTransition* NextTransition() const;
    void Enter(const std::string& name);
    void Evaluate();
    void StartClip(const AnimationClip& clip);
    void StopClip();
    void ClipEnded(uint64_t play);

    std::vector<State> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<Parameter> parameters_;
    std::vector<std::string> pendingTriggers_;
    std::string defaultState_;
    std::string playOnEnable_;
    std::string current_;
    Sequence clip_;
    uint64_t play_ = 0;  // counts state entries, so a late end of an old clip is ignored
    bool clipEnded_ = false;
    bool running_ = false;  // between OnEnable and OnDisable
    bool evaluating_ = false;
    bool realTime_ = false;
    AnimatorRecord record_;
};

}  // namespace Engine
