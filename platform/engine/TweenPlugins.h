#pragma once
// What a tween does to its target each frame. A plugin reads the target's value when the tween
// first starts and writes the value for the eased fraction of the tween on every step. Values go
// through a getter and a setter, so the same plugins serve transforms, rect transforms, graphics
// and canvas groups. The tween engine guards every call into a plugin.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // Reads the start from the target (once, when the tween first starts) and works out the change;
    // `relative` makes the end value an offset from the start.
    virtual void Capture(bool relative) = 0;
    // Shows the value at `eased` (0 at the start, 1 at the end) of one pass, moved on by `passes`
    // whole changes (incremental loops).
    virtual void Apply(float eased, float passes) = 0;
    // The tween runs from its end value back to the target's present value; the target jumps to
    // the end value at once. False for kinds of tween that have no such form.
    virtual bool MakeFrom(bool /*relative*/) { return false; }
    // A new pass of an incremental sequence: the start is read again from the target (where the
    // last pass left it) and the change stays.
    virtual void Recapture() = 0;
    // Back to the start and end read first (a sequence restarted by hand).
    virtual void Restore() = 0;
};

// Arithmetic on the tweenable value types.
namespace TweenValues {
inline float Add(float a, float b) { return a + b; }
inline Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline float Sub(float a, float b) { return a - b; }
inline Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline float Mul(float a, float s) { return a * s; }
inline Vec2 Mul(Vec2 a, float s) { return a * s; }
inline Vec3 Mul(Vec3 a, float s) { return a * s; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
}  // namespace TweenValues

// A value moved from a start to an end: positions, angles (as plain numbers, so 0 -> 720 turns
// twice), scales, colours, alphas, or a value handed to a callback.
template <class T>
class ValuePlugin final : public TweenPlugin {
public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    // A tween between two given values (no getter: the start is fixed).
    static std::unique_ptr<ValuePlugin> Between(T start, T end, std::function<void(T)> setter) {
        auto p = std::make_unique<ValuePlugin>(nullptr, std::move(setter), end);
        p->start_ = start;
        p->hasStart_ = true;
        return p;
    }

    void Capture(bool relative) override {
        if (captured_) return;
        captured_ = true;
        if (!hasStart_) start_ = getter_ ? getter_() : T{};
        if (relative) end_ = TweenValues::Add(start_, end_);
        change_ = TweenValues::Sub(end_, start_);
        firstStart_ = start_;
    }
    void Recapture() override {
        // Without a getter the value carries on from where it ended.
        start_ = getter_ ? getter_() : end_;
        end_ = TweenValues::Add(start_, change_);
    }
    void Restore() override {
        start_ = firstStart_;
        end_ = TweenValues::Add(start_, change_);
    }
    void Apply(float eased, float passes) override {
        if (setter_) setter_(TweenValues::Add(start_, TweenValues::Mul(change_, passes + eased)));
    }
    bool MakeFrom(bool relative) override {
        T present = hasStart_ || !getter_ ? start_ : getter_();
        start_ = relative ? TweenValues::Add(present, end_) : end_;
        end_ = present;
        change_ = TweenValues::Sub(end_, start_);
        firstStart_ = start_;
        hasStart_ = captured_ = true;
        if (setter_) setter_(start_);
        return true;
    }
    // Starts from `start` instead of the target's present value; the target jumps there at once.
    void SetStart(T start) {
        start_ = start;
        hasStart_ = true;
        if (captured_) {
            change_ = TweenValues::Sub(end_, start_);
            firstStart_ = start_;
        }
        if (setter_) setter_(start_);
    }

    T start() const { return start_; }
    T end() const { return end_; }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{}, end_{}, change_{}, firstStart_{};
    bool hasStart_ = false, captured_ = false;
};

// An offset path around the start value, ending back on it exactly: shakes and punches.
class OffsetPathPlugin final : public TweenPlugin {
public:
    OffsetPathPlugin(std::function<Vec3()> getter, std::function<void(Vec3)> setter, std::vector<Vec3> path)
        : getter_(std::move(getter)), setter_(std::move(setter)), path_(std::move(path)) {}

    void Capture(bool) override {
        if (captured_) return;
        captured_ = true;
        start_ = firstStart_ = getter_();
    }
    void Recapture() override { start_ = getter_(); }
    void Restore() override { start_ = firstStart_; }
    void Apply(float eased, float) override;

    // Waypoints of a shake: `vibrato` oscillations per second, each a move out and a move to the
    // other side; each change of direction departs from a straight reversal by at most
    // `randomness` degrees (0..180). With `fadeOut` the strength falls linearly to 0 at the end.
    // Only the axes with a non-zero strength move.
    static std::vector<Vec3> ShakePath(float duration, Vec3 strength, float vibrato, float randomness, bool fadeOut);
    // Waypoints of a punch: out to the full punch, back past the start by `elasticity` (0..1) of
    // the swing, and so on, `vibrato` oscillations per second, falling linearly to 0 at the end.
    static std::vector<Vec3> PunchPath(float duration, Vec3 punch, float vibrato, float elasticity);

    const std::vector<Vec3>& path() const { return path_; }

private:
    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    std::vector<Vec3> path_;
    Vec3 start_{}, firstStart_{};
    bool captured_ = false;
};

// Jumps to an end point: the straight move from the start to the end, lifted by `height` along y
// in `jumps` parabolic hops.
class JumpPlugin final : public TweenPlugin {
public:
    JumpPlugin(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float height, int jumps)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), height_(height),
          jumps_(jumps < 1 ? 1 : jumps) {}

    void Capture(bool relative) override {
        if (captured_) return;
        captured_ = true;
        start_ = firstStart_ = getter_();
        if (relative) end_ = start_ + end_;
    }
    void Recapture() override {
        const Vec3 change = end_ - start_;
        start_ = getter_();
        end_ = start_ + change;
    }
    void Restore() override {
        end_ = firstStart_ + (end_ - start_);
        start_ = firstStart_;
    }
    void Apply(float eased, float passes) override;

private:
    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    Vec3 start_{}, end_{}, firstStart_{};
    float height_;
    int jumps_;
    bool captured_ = false;
};

}  // namespace Engine
