/*
 * Turns an elapsed fraction into an eased one with a closed formula per curve and no stored state.
 * Evaluate settles both ends before its switch, so the formulas see only values strictly between 0
 * and 1. Except for InOutSine, the in-out curves use a separate expression on each side of 0.5 and
 * meet there. Bounce and elastic shapes come from helpers that the in-out variants call with a
 * rescaled t. Name has a parallel switch, so a new curve needs a case in both.
 */
#include "platform/engine/Ease.h"

#include <cmath>

namespace Engine {

namespace {
constexpr float kHalfPi = 1.57079632679489662f;
constexpr float kPiF = 3.14159265358979324f;
constexpr float kTwoPi = 6.28318530717958648f;

float OutBounce(float t) {
    // The arcs end at 1, 2, 2.5 and 2.75 parts of d. Because n is d squared, the first arc reaches
    // exactly 1 at t = 1/d.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        // Measuring t from the middle of the arc puts its low point there. This arc dips to 0.75
        // and is back at 1 when t = 2/d, since 7.5625 x (0.5/2.75)² = 0.25. The later arcs work
        // alike with shallower dips.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// With amplitude 1 the phase shift is a quarter of the period.
float InElastic(float t) {
    const float p = Easing::kElasticPeriod, s = p / 4.0f;
    // At t = 1 the sine is at minus a quarter turn, so the negated product is 1. Near t = 0 the
    // result is about -0.0005, not 0, which the guard in Evaluate hides.
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * kTwoPi / p);
}
float OutElastic(float t) {
    const float p = Easing::kElasticPeriod, s = p / 4.0f;
    // The shift makes the sine -1 at t = 0, so the curve starts at -1 + 1 = 0. The swing around 1
    // then halves with each 0.1 of t.
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    // Some formulas only come close to their ends: OutExpo at t = 1 would give 1 - 2^-10, about
    // 0.999.
    if (t >= 1.0f) return 1.0f;
    // Out curves built on u are the In curve turned around, 1 - f(1 - t): OutQuad at 0.5 gives 1 -
    // 0.25 = 0.75.
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        // The factor 2 brings the first half to 2 x 0.25 = 0.5 at the middle; at t = 0.75 the
        // second half gives 1 - 0.25 / 2 = 0.875. The higher powers need 4, 8 and 16 to meet at
        // 0.5 in the same way.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1.0f - std::pow(2.0f - 2.0f * t, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1.0f - std::pow(2.0f - 2.0f * t, 3.0f) / 2.0f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - u * u * u * u;
        case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1.0f - std::pow(2.0f - 2.0f * t, 4.0f) / 2.0f;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - u * u * u * u * u;
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * t * t * t * t * t : 1.0f - std::pow(2.0f - 2.0f * t, 5.0f) / 2.0f;
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - u * u);
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(2.0f - 2.0f * t, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InBack: {
            const float s = kBackOvershoot;
            // Negative until t = s / (s + 1), about 0.63, with its lowest value near -0.1 at t =
            // 0.42. Callers must accept results outside 0..1.
            return (s + 1.0f) * t * t * t - s * t * t;
        }
        case Ease::OutBack: {
            // v runs from -1 to 0, which mirrors InBack: the curve passes 1 and then returns to
            // it.
            const float s = kBackOvershoot, v = t - 1.0f;
            return 1.0f + (s + 1.0f) * v * v * v + s * v * v;
        }
        case Ease::InOutBack: {
            const float s = kBackOvershoot * 1.525f;
            if (t < 0.5f) {
                const float v = 2.0f * t;
                return v * v * ((s + 1.0f) * v - s) / 2.0f;
            }
            // v again runs from -1 to 0. At t = 0.5 the bracket is -(s + 1) + s = -1, giving (-1 +
            // 2) / 2 = 0.5, where the first half ends.
            const float v = 2.0f * t - 2.0f;
            return (v * v * ((s + 1.0f) * v + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(2.0f * t) / 2.0f : 0.5f + OutElastic(2.0f * t - 1.0f) / 2.0f;
        case Ease::InBounce: return 1.0f - OutBounce(u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum's named members, which then eases linearly.
    return t;
}

const char* Easing::Name(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InQuart: return "InQuart";
        case Ease::OutQuart: return "OutQuart";
        case Ease::InOutQuart: return "InOutQuart";
        case Ease::InQuint: return "InQuint";
        case Ease::OutQuint: return "OutQuint";
        case Ease::InOutQuint: return "InOutQuint";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
        case Ease::InCirc: return "InCirc";
        case Ease::OutCirc: return "OutCirc";
        case Ease::InOutCirc: return "InOutCirc";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
    }
    return "?";
}

}  // namespace Engine
