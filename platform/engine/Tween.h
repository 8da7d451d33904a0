#pragma once
// Tweens: values moved over time on a target, advanced by the world in phase 6 of the frame.
//
// A tween acts on its target through a getter and a setter, and holds the target only weakly: a
// tween whose target is destroyed is killed without calling any of its callbacks, and a pooled
// object going back to its pool kills its tweens with Tweens::Kill(object). The same engine moves
// transforms, rect transforms, graphics and canvas groups; a shortcut for a new kind of target is
// a call of the generic To():
//
//   Tween Fade(CanvasGroup& group, float alpha, float duration) {
//       return Tweens::To(&group, [g = &group] { return g->alpha(); },
//                         [g = &group](float a) { g->SetAlpha(a); }, alpha, duration);
//   }
//
// Handles (Tween, Sequence) are weak too: once a tween has finished or was killed its handle reads
// as inactive, and calling into it does nothing. Settings chain:
//
//   Tweens::Move(piece->transform(), cellPosition, fallTime)
//       .SetEase(Ease::InQuad)
//       .OnComplete([piece] { piece->GetComponent<Animator>()->SetTrigger("Falling"); });
//
// Start values are read when a tween starts (after its delay), so tweens in a sequence carry on
// from where the previous one left the target. Tweens start with Ease::OutQuad, sequences with
// Ease::Linear; shakes, punches and jumps with Ease::Linear so their vibrato and hops keep time.
// Tweens run on game time unless set to real time (they then run while the time scale is 0).
// Every callback, getter and setter is guarded: what it throws is logged at error level and the
// frame goes on (a getter or setter that throws also kills its tween). A tween knows only its
// target's life: let callbacks reach the target and what lives as long as it (its object's tree,
// or the owner given to Value and CreateSequence).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Engine {

class Object;
class Transform;
class TweenManager;
class TweenPlugin;
struct TweenCore;

// What a tween does after each pass when it loops: start over, go back and forth, or carry on from
// where the last pass ended.
enum class LoopType { Restart, Yoyo, Incremental };

// A weak handle to a tween or a sequence, with the controls and queries common to both.
class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: neither finished nor killed (a tween inside a live sequence is active).
    bool IsActive() const;
    // Active and not paused (a tween inside a sequence plays when the sequence does).
    bool IsPlaying() const;
    // Time played, without the delay; with includeLoops false, within the present pass.
    float Elapsed(bool includeLoops = true) const;
    // Length without the delay; with includeLoops, of all passes (infinite for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Controls act on tweens that are not inside a sequence (the sequence drives those), except
    // Kill, which takes a tween out of its sequence (without completing it).
    void Play() const;
    void Pause() const;
    // Back to the start values and playing again, with the delay unless includeDelay is false.
    void Restart(bool includeDelay = true) const;
    // Jumps to the end (of the present pass for endless loops), runs OnComplete and ends.
    void Complete() const;
    // Ends the tween (OnKill runs); with complete, it completes first.
    void Kill(bool complete = false) const;
    // Moves to a time of the whole tween (delay skipped) and shows its values there; pauses it
    // unless andPlay. Callbacks in between are not run.
    void Goto(float time, bool andPlay = false) const;

    bool operator==(const TweenHandle& other) const {
        return manager_ == other.manager_ && slot_ == other.slot_ && generation_ == other.generation_;
    }

protected:
    friend class TweenManager;
    TweenHandle(TweenManager* manager, std::shared_ptr<Lifeline> managerLife, uint32_t slot, uint32_t generation)
        : managerLife_(std::move(managerLife)), manager_(manager), slot_(slot), generation_(generation) {}
    TweenCore* Resolve() const;

    void SetEaseImpl(Ease ease) const;
    void SetCurveImpl(const AnimationCurve& curve) const;
    void SetDelayImpl(float seconds) const;
    void SetLoopsImpl(int loops, LoopType type) const;
    void SetIdImpl(int id) const;
    void SetIdImpl(std::string id) const;
    void SetRealTimeImpl(bool realTime) const;
    enum class Hook { Start, Update, StepComplete, Complete, Kill };
    void SetCallbackImpl(Hook hook, std::function<void()> callback) const;

    std::shared_ptr<Lifeline> managerLife_;
    TweenManager* manager_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// The settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    Self& SetEase(Ease ease) {
        SetEaseImpl(ease);
        return self();
    }
    // A keyframed curve over 0..1 in place of the easing.
    Self& SetEase(const AnimationCurve& curve) {
        SetCurveImpl(curve);
        return self();
    }
    // Seconds before the tween starts; ignored once it has started or is inside a sequence.
    Self& SetDelay(float seconds) {
        SetDelayImpl(seconds);
        return self();
    }
    // Number of passes, -1 for endless. Ignored for a tween inside a sequence (set it before).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        SetLoopsImpl(loops, type);
        return self();
    }
    // Ids group tweens for Tweens::Kill(id); a tween has at most one of each kind.
    Self& SetId(int id) {
        SetIdImpl(id);
        return self();
    }
    Self& SetId(std::string id) {
        SetIdImpl(std::move(id));
        return self();
    }
    // Real time runs while the game's time scale is 0 (popups animating over a paused level).
    Self& SetRealTime(bool realTime = true) {
        SetRealTimeImpl(realTime);
        return self();
    }

    // When the tween starts (after its delay).
    Self& OnStart(std::function<void()> f) {
        SetCallbackImpl(Hook::Start, std::move(f));
        return self();
    }
    // After every step that moved the target.
    Self& OnUpdate(std::function<void()> f) {
        SetCallbackImpl(Hook::Update, std::move(f));
        return self();
    }
    // At the end of every pass.
    Self& OnStepComplete(std::function<void()> f) {
        SetCallbackImpl(Hook::StepComplete, std::move(f));
        return self();
    }
    // When the last pass ends (never for endless loops unless completed by hand).
    Self& OnComplete(std::function<void()> f) {
        SetCallbackImpl(Hook::Complete, std::move(f));
        return self();
    }
    // When the tween ends, by completion or kill; not when its target died.
    Self& OnKill(std::function<void()> f) {
        SetCallbackImpl(Hook::Kill, std::move(f));
        return self();
    }

protected:
    using TweenHandle::TweenHandle;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// A tween of one value.
class Tween final : public TweenSettings<Tween> {
public:
    Tween() = default;

    // The end value is an offset from the start value. Set it before From().
    Tween& SetRelative(bool relative = true);
    // Runs from the end value to the target's present value; the target jumps to the end value at
    // once (so it does not show the present value during a delay).
    Tween& From();
    // Starts from the given value instead of the target's present one; the target jumps there at
    // once. The type must be the tween's own.
    Tween& From(float start);
    Tween& From(Vec2 start);
    Tween& From(Vec3 start);
    Tween& From(Color start);

private:
    friend class TweenManager;
    using TweenSettings::TweenSettings;
};

// A timeline of tweens and callbacks, played as one tween. Build it before it first plays:
// additions to a sequence that has started, or to one inside another sequence, are refused.
// Tweens placed in a sequence are driven by it (their own delay and loops count as part of their
// length in it); callbacks in it run when the timeline passes their time going forwards. Each
// pass of an incremental sequence reads its tweens' start values again as they start.
class Sequence final : public TweenSettings<Sequence> {
public:
    Sequence() = default;

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // Together with the tween appended (or inserted) last.
    Sequence& Join(const TweenHandle& tween);
    // At a time of the timeline.
    Sequence& Insert(float at, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything placed so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class TweenManager;
    using TweenSettings::TweenSettings;
};

// The running tweens of a world, advanced in phase 6. Game-time tweens move by the frame's game
// time, real-time ones by its real time. Once tweens run, a frame allocates nothing.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Advance(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without calling anything (the world is going).
    void Clear();
    // Live tweens and sequences, not counting those inside a sequence.
    size_t ActiveCount() const;

    // A tween of `duration` seconds that the plugin applies to the target (which may be null for
    // a tween bound to nothing).
    Tween Create(const EngineObject* target, std::unique_ptr<TweenPlugin> plugin, float duration);
    // An empty sequence; one with a target dies with it.
    Sequence CreateSequence(const EngineObject* target = nullptr);

    // Each returns how many tweens it ended.
    int Kill(const Object* target, bool complete = false);
    int Kill(int id, bool complete = false);
    int Kill(const std::string& id, bool complete = false);
    int KillAll(bool complete = false);

private:
    friend class TweenHandle;
    friend class Tween;
    friend class Sequence;

    TweenCore* Find(uint32_t slot, uint32_t generation) const;
    TweenCore& NewCore();
    template <class Handle>
    Handle HandleOf(const TweenCore& core);
    void KillCore(TweenCore& core, bool notify);
    void Finish(TweenCore& core);
    void Reached(TweenCore& core, bool fire);
    bool Startup(TweenCore& core);
    void Step(TweenCore& core, double dt);
    void MoveTo(TweenCore& core, double position, bool playback);
    void RenderTweener(TweenCore& core, double position, bool playback);
    void MoveSequence(TweenCore& seq, double position, bool playback);
    void RenderItems(TweenCore& seq, double at, bool fire);
    void UpdateChild(TweenCore& child, double local, bool fire, bool forward);
    void RestoreCaptures(TweenCore& core);
    void Rewind(TweenCore& core);
    void ResetItems(TweenCore& seq);
    bool ApplySafe(TweenCore& core, float eased, double passes);
    void CompleteCore(TweenCore& core);
    int KillWhere(bool complete, const std::function<bool(const TweenCore&)>& match);
    void AddToSequence(TweenCore& seq, const TweenHandle& tween, double at, bool updateLast);
    template <class T>
    void SetStartValue(TweenCore& core, T start);
    void Sweep();

    std::shared_ptr<Lifeline> life_;
    std::vector<std::unique_ptr<TweenCore>> slots_;
    std::vector<uint32_t> free_;    // slots ready for reuse
    std::vector<uint32_t> active_;  // slots of tweens not inside a sequence, in creation order
    std::vector<uint32_t> dead_;    // slots killed since the last sweep
    std::vector<uint32_t> sweeping_;
    uint32_t nextGeneration_ = 1;
    size_t alive_ = 0;
};

// The current world's tweens. Durations are in seconds.
class Tweens {
public:
    static TweenManager* manager();

    // Generic tweens of a value read and written through a getter and a setter; the target's
    // death kills the tween.
    static Tween To(const EngineObject* target, std::function<float()> getter, std::function<void(float)> setter,
                    float endValue, float duration);
    static Tween To(const EngineObject* target, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                    Vec2 endValue, float duration);
    static Tween To(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                    Vec3 endValue, float duration);
    static Tween To(const EngineObject* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color endValue, float duration);
    // A value from `from` to `to` handed to onValue on every step; it ends with its owner.
    static Tween Value(const EngineObject* owner, float from, float to, float duration,
                       std::function<void(float)> onValue);
    static Tween Value(const EngineObject* owner, Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> onValue);
    static Tween Value(const EngineObject* owner, Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> onValue);
    static Tween Value(const EngineObject* owner, Color from, Color to, float duration,
                       std::function<void(Color)> onValue);
    // Shakes, punches and jumps of any vector value. Shake: `vibrato` oscillations per second,
    // `randomness` the largest change of direction in degrees (0..180), with `fadeOut` the
    // strength falls linearly to 0; it ends exactly on the start value. Punch: out along `punch`
    // and back, swinging past the start by `elasticity` (0..1) of each swing; ends on the start.
    static Tween Shake(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       float duration, Vec3 strength, float vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Tween Punch(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                       Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
    static Tween Jump(const EngineObject* target, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                      Vec3 endValue, float jumpHeight, int jumps, float duration);
    // A tween applied by a plugin of one's own.
    static Tween Create(const EngineObject* target, std::unique_ptr<TweenPlugin> plugin, float duration);
    // An empty sequence; with a target it dies with it.
    static Sequence CreateSequence(const EngineObject* target = nullptr);

    // Transform shortcuts; the target is the transform's object. Angles are Euler degrees moved as
    // plain numbers (no shortest way round), so a rotation from 0 to 720 turns twice.
    static Tween Move(Transform& transform, Vec3 position, float duration);
    static Tween MoveX(Transform& transform, float x, float duration);
    static Tween MoveY(Transform& transform, float y, float duration);
    static Tween LocalMove(Transform& transform, Vec3 position, float duration);
    static Tween LocalMoveX(Transform& transform, float x, float duration);
    static Tween LocalMoveY(Transform& transform, float y, float duration);
    static Tween Scale(Transform& transform, float scale, float duration);  // all three axes
    static Tween Scale(Transform& transform, Vec3 scale, float duration);
    static Tween Rotate(Transform& transform, Vec3 eulerAngles, float duration);
    static Tween LocalRotate(Transform& transform, Vec3 eulerAngles, float duration);
    static Tween Jump(Transform& transform, Vec3 position, float jumpHeight, int jumps, float duration);
    // Shakes and punches act on the local values. A single strength shakes position and scale in
    // x and y, and rotation about z.
    static Tween ShakePosition(Transform& transform, float duration, float strength, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, Vec3 strength, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, Vec3 strength, float vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, float strength, float vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, Vec3 strength, float vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween PunchPosition(Transform& transform, Vec3 punch, float duration, float vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& transform, Vec3 punch, float duration, float vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& transform, Vec3 punch, float duration, float vibrato = 10,
                               float elasticity = 1);

    // Ends every tween on the object or on one of its components (a piece going back to its pool);
    // with complete, they complete first. Each returns how many tweens it ended.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static size_t ActiveCount();
};

}  // namespace Engine
