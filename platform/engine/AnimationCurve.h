#pragma once
// Keyframed curves: a value over time through keys, each with an incoming and an outgoing slope.
// Between two keys the curve is the cubic Hermite spline that passes through both values with the
// first key's outgoing and the second key's incoming slope. Before the first key and after the
// last the curve holds their values. A key with an infinite slope holds its value up to the next
// key (a step). Tweens use a curve over 0..1 in place of an easing (the reel stops of the slot
// machine are shaped this way).
#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at the key
    float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Adds a key in time order (after any key at the same time) and returns its index.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: a smooth start and stop from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

private:
    std::vector<Keyframe> keys_;
};

}  // namespace Engine
