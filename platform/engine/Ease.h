#pragma once
// Easing curves for tweens: each maps the elapsed fraction of a tween (0 at its start, 1 at its
// end) to the fraction of the change shown. Every curve starts at exactly 0 and ends at exactly 1;
// Back and Elastic overshoot in between.
//
// Constants: Back overshoots by 1.70158 (InOutBack by 1.70158 x 1.525 on each half); Elastic has
// amplitude 1 and a period of 0.3 of the duration (InOutElastic is the In and Out curves each
// squeezed into one half, with the same period relative to that half).
namespace Engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr float kElasticAmplitude = 1.0f;
    static constexpr float kElasticPeriod = 0.3f;

    // The eased fraction at elapsed fraction t; t is clamped to 0..1.
    static float Evaluate(Ease ease, float t);
    // The member's name ("InOutQuad"), for logs and test messages.
    static const char* Name(Ease ease);
};

}  // namespace Engine
