// Easing curves and keyframed curves, against values worked out independently in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Object.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// One easing curve with the values it must give at five fixed moments.
struct EaseCase {
    Ease ease;
    // In the same order as the times in the test that reads them; the two lists are matched by
    // index.
    float at[5];  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Reference values from the textbook forms: Back overshoot 1.70158 (x 1.525 for InOut), Elastic
// amplitude 1 and period 0.3, Bounce with the 7.5625 / 2.75 parabolas.
const EaseCase kEaseCases[] = {
    {Ease::Linear, {0.1, 0.25, 0.5, 0.75, 0.9}},
    {Ease::InSine, {0.012311659, 0.076120467, 0.29289322, 0.61731657, 0.84356553}},
    {Ease::OutSine, {0.15643447, 0.38268343, 0.70710678, 0.92387953, 0.98768834}},
    {Ease::InOutSine, {0.024471742, 0.14644661, 0.5, 0.85355339, 0.97552826}},
    {Ease::InQuad, {0.01, 0.0625, 0.25, 0.5625, 0.81}},
    {Ease::OutQuad, {0.19, 0.4375, 0.75, 0.9375, 0.99}},
    {Ease::InOutQuad, {0.02, 0.125, 0.5, 0.875, 0.98}},
    {Ease::InCubic, {0.001, 0.015625, 0.125, 0.421875, 0.729}},
    {Ease::OutCubic, {0.271, 0.578125, 0.875, 0.984375, 0.999}},
    {Ease::InOutCubic, {0.004, 0.0625, 0.5, 0.9375, 0.996}},
    {Ease::InQuart, {0.0001, 0.00390625, 0.0625, 0.31640625, 0.6561}},
    {Ease::OutQuart, {0.3439, 0.68359375, 0.9375, 0.99609375, 0.9999}},
    {Ease::InOutQuart, {0.0008, 0.03125, 0.5, 0.96875, 0.9992}},
    {Ease::InQuint, {1e-05, 0.0009765625, 0.03125, 0.23730469, 0.59049}},
    {Ease::OutQuint, {0.40951, 0.76269531, 0.96875, 0.99902344, 0.99999}},
    {Ease::InOutQuint, {0.00016, 0.015625, 0.5, 0.984375, 0.99984}},
    {Ease::InExpo, {0.001953125, 0.0055242717, 0.03125, 0.1767767, 0.5}},
    {Ease::OutExpo, {0.5, 0.8232233, 0.96875, 0.99447573, 0.99804688}},
    {Ease::InOutExpo, {0.001953125, 0.015625, 0.5, 0.984375, 0.99804688}},
    {Ease::InCirc, {0.0050125629, 0.031754163, 0.1339746, 0.33856217, 0.56411011}},
    {Ease::OutCirc, {0.43588989, 0.66143783, 0.8660254, 0.96824584, 0.99498744}},
    {Ease::InOutCirc, {0.010102051, 0.066987298, 0.5, 0.9330127, 0.98989795}},
    {Ease::InBack, {-0.01431422, -0.064136563, -0.0876975, 0.18259031, 0.59117202}},
    {Ease::OutBack, {0.40882798, 0.81740969, 1.0876975, 1.0641366, 1.0143142}},
    {Ease::InOutBack, {-0.037518552, -0.099681844, 0.5, 1.0996818, 1.0375186}},
    {Ease::InElastic, {0.001953125, -0.0055242717, -0.015625, 0.088388348, -0.25}},
    {Ease::OutElastic, {1.25, 0.91161165, 1.015625, 1.0055243, 0.99804688}},
    {Ease::InOutElastic, {-0.0009765625, -0.0078125, 0.5, 1.0078125, 1.0009766}},
    {Ease::InBounce, {0.011875, 0.02734375, 0.234375, 0.52734375, 0.924375}},
    {Ease::OutBounce, {0.075625, 0.47265625, 0.765625, 0.97265625, 0.988125}},
    {Ease::InOutBounce, {0.03, 0.1171875, 0.5, 0.8828125, 0.97}},
};

TEST(Easing, EveryEaseMatchesItsReferenceFormula) {
    // Off-centre times on both sides of 0.5 tell the In, Out and InOut forms apart, which the ends
    // alone could not.
    const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    for (const EaseCase& c : kEaseCases) {
        const char* name = Easing::Name(c.ease);
        // The ends must be exact, not just near: a tween that finishes has to land on its target
        // value, even for curves that overshoot on the way.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f) << name << " at 0";
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f) << name << " at 1";
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Easing::Evaluate(c.ease, ts[i]), c.at[i], 2e-5f) << name << " at t = " << ts[i];
    }
}

TEST(Easing, OutsideTheRangeHoldsTheEnds) {
    for (const EaseCase& c : kEaseCases) {
        const char* name = Easing::Name(c.ease);
        // Time is held to 0..1 before the curve is used, so Back and Elastic do not run off beyond
        // the ends.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f) << name;
        // Not-a-number fails every ordered comparison, so it can slip through a plain range check.
        // It has to read as the start of the curve.
        EXPECT_EQ(Easing::Evaluate(c.ease, std::numeric_limits<float>::quiet_NaN()), 0.0f) << name;
    }
}

TEST(AnimationCurve, HermiteSplinePassesThroughKeysWithTheirSlopes) {
    // Keys out of order on purpose: the curve sorts them.
    AnimationCurve curve{{2, 4, 3, 3}, {0, 0, 1, 1}, {3, 1, -2, 0}};
    // A key is given as time, value, slope coming in and slope going out. After sorting, the key
    // at time 0 is first although it was written second.
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0);

    struct Point {
        float t, value;
        const char* what;
    };
    const Point points[] = {
        {0, 0, "first key"},
        {2, 4, "middle key"},
        {3, 1, "last key"},
        // h00 = h01 = 0.5, h10 = 0.125, h11 = -0.125 over a span of 2: 0.25 + 2 - 0.75.
        {1, 1.5f, "halfway through the first segment"},
        {-1, 0, "before the first key holds its value"},
        {5, 1, "after the last key holds its value"},
    };
    for (const Point& p : points) EXPECT_NEAR(curve.Evaluate(p.t), p.value, 1e-5f) << p.what;

    // Leaving and arriving at keys with their tangents (second-order one-sided differences).
    const float h = 1e-3f;
    // Uses points on one side of t only, so the neighbouring segment has no say in the slope. For
    // a straight line of slope 1 it gives (4h - 2h) / 2h = 1.
    auto slopeAfter = [&](float t) {
        return (-3 * curve.Evaluate(t) + 4 * curve.Evaluate(t + h) - curve.Evaluate(t + 2 * h)) / (2 * h);
    };
    // The mirror image, looking back from t, so that a key's incoming slope is measured on the
    // segment that ends there.
    auto slopeBefore = [&](float t) {
        return (3 * curve.Evaluate(t) - 4 * curve.Evaluate(t - h) + curve.Evaluate(t - 2 * h)) / (2 * h);
    };
    // The tolerance is wider than for values because dividing by 2h = 0.002 magnifies the rounding
    // of the float values.
    EXPECT_NEAR(slopeAfter(0), 1.0f, 1e-2f) << "out slope of the first key";
    EXPECT_NEAR(slopeBefore(2), 3.0f, 1e-2f) << "in slope of the middle key";
    EXPECT_NEAR(slopeAfter(2), 3.0f, 1e-2f) << "out slope of the middle key";
    EXPECT_NEAR(slopeBefore(3), -2.0f, 1e-2f) << "in slope of the last key";
}

TEST(AnimationCurve, EdgeCases) {
    // A curve with no keys gives 0 instead of failing, and one with a single key gives that key's
    // value at any time.
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0.0f) << "empty";
    EXPECT_EQ(AnimationCurve({{1, 7, 0, 0}}).Evaluate(0.0f), 7.0f) << "single key";
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite slopes face each other across the one segment, the first key's going out and
    // the second's coming in. The spline formula cannot use them, so the value stays at 1 and
    // jumps to 5 exactly at the second key.
    AnimationCurve stepped{{0, 1, 0, inf}, {1, 5, inf, 0}};
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f) << "an infinite slope holds the value up to the next key";
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
    // A quarter of the way from 0 to 2, so a quarter of 10.
    EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 10).Evaluate(0.5f), 2.5f, 1e-5f);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f, 1e-5f) << "smoothstep";
}

TEST(AnimationCurve, ShapesATweenInPlaceOfAnEase) {
    // Created before the object, which is put in the current world.
    World world;
    Object* reel = Object::Create("Reel");
    // Flat at both ends: 3t^2 - 2t^3 of the elapsed fraction.
    Tweens::LocalMoveY(reel->transform(), 10, 1.0f).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // The curve's value is the share of the move that is done: 0.15625 of 10 is 1.5625, where a
    // linear tween would be at 2.5.
    world.Step(0.25f);
    EXPECT_NEAR(reel->transform().localPosition().y, 1.5625f, 1e-4f);
    world.Step(0.25f);
    EXPECT_NEAR(reel->transform().localPosition().y, 5.0f, 1e-4f);
    // The end of the tween must give the target exactly, with a curve just as with a named ease.
    world.Step(0.5f);
    EXPECT_EQ(reel->transform().localPosition().y, 10.0f);
}

}  // namespace
