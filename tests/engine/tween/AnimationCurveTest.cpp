// Keyframe curves: the keys' values, Hermite segments with their slopes, the end behaviour and
// the curve as a tween's easing.
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

using engine::AnimationCurve;
using engine::CurveWrap;
using engine::Keyframe;

TEST(AnimationCurve, KeysSegmentsAndEnds) {
    const AnimationCurve bend = AnimationCurve::Smooth({{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}});
    struct Case {
        float t, value;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}, {-3, 0}, {7, 0}})
        EXPECT_NEAR(bend.Evaluate(c.t), c.value, 1e-5) << c.t;
    // The peaks are flat, so the curve stays under them; between them it is symmetric.
    EXPECT_LT(bend.Evaluate(0.2f), 2.0f);
    EXPECT_NEAR(bend.Evaluate(0.4f), bend.Evaluate(0.6f), 1e-5);
    EXPECT_GT(bend.Evaluate(0.125f), 0.5f);

    const AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 5);
    EXPECT_NEAR(line.Evaluate(0.5f), 2, 1e-5);
    EXPECT_NEAR(line.Evaluate(1.5f), 4, 1e-5);
    const AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(eased.Evaluate(0.5f), 0.5f, 1e-5);
    EXPECT_LT(eased.Evaluate(0.1f), 0.1f);

    AnimationCurve saw({{0, 0, 1, 1}, {1, 1, 1, 1}});
    saw.postWrapMode = CurveWrap::Loop;
    saw.preWrapMode = CurveWrap::PingPong;
    EXPECT_NEAR(saw.Evaluate(2.25f), 0.25f, 1e-5);
    EXPECT_NEAR(saw.Evaluate(-0.25f), 0.25f, 1e-5);

    // Keys added out of order are kept in time order; an empty or one-key curve is flat.
    AnimationCurve added;
    EXPECT_EQ(added.Evaluate(0.3f), 0.0f);
    added.AddKey({1, 3, 0, 0});
    EXPECT_EQ(added.Evaluate(-1), 3.0f);
    added.AddKey({0, 1, 0, 0});
    EXPECT_EQ(added.keys().front().time, 0.0f);
    EXPECT_NEAR(added.Evaluate(0.5f), 2.0f, 1e-5);
    EXPECT_NEAR(added.AsEase()(0.5f), 2.0f, 1e-5);
}
