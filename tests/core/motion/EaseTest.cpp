// The game's easing functions: the table by type and the values the motions rely on.
#include <gtest/gtest.h>

#include "core/motion/Ease.h"

using tamrik::Ease;
using tamrik::EaseType;
using tamrik::Easer;

namespace {

// The checks compare addresses, so FromType has to return a reference to the shared static
// function object. An equal copy would fail even though it computed the same curve.
TEST(Ease, FromTypeNamesTheSameFunctionsAndFallsBackToLinear) {
    EXPECT_EQ(&Ease::FromType(EaseType(21)), &Ease::HollinBoucingIn);
    EXPECT_EQ(&Ease::FromType(EaseType::ElasticIn), &Ease::ElasticIn);
    EXPECT_EQ(&Ease::FromType(EaseType::ElasticOut), &Ease::ElasticOut);
    EXPECT_EQ(&Ease::FromType(EaseType::MiniBackOut), &Ease::MiniBackOut);
    // 21 above is still a type of its own, so 22 is the first number past it. Zero, negative and
    // far too large numbers must give Linear rather than read outside the table.
    for (int v : {0, -1, 22, 1000})
        EXPECT_EQ(&Ease::FromType(EaseType(v)), &Ease::Linear) << v;
}

// One row of the value table. The ease is held by pointer, so a row refers to the static function
// object and needs no copy of the callable.
struct Point {
    const char* name;
    const Easer* ease;
    float t;
    float expected;
    float tolerance;
};

class EaseValues : public ::testing::TestWithParam<Point> {};

// The name and t go into the failure message because rows with the same function differ only in t.
TEST_P(EaseValues, GiveTheirDocumentedValue) {
    const Point p = GetParam();
    EXPECT_NEAR((*p.ease)(p.t), p.expected, p.tolerance) << p.name << " at " << p.t;
}

// Many expected values follow from the formulas. ExpoIn at 0 is 2^-10 = 1/1024, and ExpoInOut
// halves that to 1/2048; at 0.25 it gives half of 2^-5, which is 1/64. CubeInOut at 0.25 is 0.5 *
// 0.5^3 = 0.0625. HollinBoucingIn has low points of 0.75, 0.9375 and 0.984375; 0.5 lies 1/22
// before the first, so it gives 0.75 + 7.5625/484 = 0.765625.
INSTANTIATE_TEST_SUITE_P(
    Points, EaseValues,
    ::testing::Values(
        Point{"ExpoIn", &Ease::ExpoIn, 0.0f, 1.0f / 1024.0f, 1e-7f},
        Point{"ExpoOut", &Ease::ExpoOut, 0.0f, 0.0f, 1e-7f},
        Point{"ExpoOut", &Ease::ExpoOut, 1.0f, 1.0f - 1.0f / 1024.0f, 1e-7f},
        Point{"ExpoInOut", &Ease::ExpoInOut, 0.0f, 1.0f / 2048.0f, 1e-7f},
        Point{"ExpoInOut", &Ease::ExpoInOut, 1.0f, 1.0f - 1.0f / 2048.0f, 1e-7f},
        Point{"ExpoInOut", &Ease::ExpoInOut, 0.25f, 1.0f / 64.0f, 1e-7f},
        Point{"ExpoInOut", &Ease::ExpoInOut, 0.75f, 1.0f - 1.0f / 64.0f, 1e-7f},
        Point{"ExpoInOut", &Ease::ExpoInOut, 0.5f, 0.5f, 1e-7f},  // the Out branch
        Point{"QuadInOut", &Ease::QuadInOut, 0.5f, 0.5f, 0.0f},   // the In branch
        Point{"MiniBackIn", &Ease::MiniBackIn, 1.0f, 1.0f, 1e-6f},
        Point{"MiniBackOut", &Ease::MiniBackOut, 0.0f, 0.0f, 1e-6f},
        Point{"HollinBoucingIn", &Ease::HollinBoucingIn, 0.5f, 0.765625f, 1e-6f},
        Point{"HollinBoucingIn", &Ease::HollinBoucingIn, 1.5f / 2.75f, 0.75f, 1e-6f},
        Point{"HollinBoucingIn", &Ease::HollinBoucingIn, 2.25f / 2.75f, 0.9375f, 1e-6f},
        Point{"HollinBoucingIn", &Ease::HollinBoucingIn, 2.625f / 2.75f, 0.984375f, 1e-6f},
        Point{"ElasticOut", &Ease::ElasticOut, 1.0f, 1.000488f, 1e-6f},
        Point{"ElasticIn", &Ease::ElasticIn, 0.0f, -0.000488f, 1e-6f},
        Point{"ElasticInOut", &Ease::ElasticInOut, 0.0f, -0.000244f, 1e-6f},
        Point{"ElasticInOut", &Ease::ElasticInOut, 1.0f, 1.000244f, 1e-6f},
        Point{"SineIn", &Ease::SineIn, 0.5f, 1.0f - 0.70710678f, 1e-6f},
        Point{"CubeInOut", &Ease::CubeInOut, 0.25f, 0.0625f, 1e-7f},
        Point{"BackInOut", &Ease::BackInOut, 0.5f, 0.5f, 1e-6f}));

// Every function starts at 0 and ends at 1, but for the exponential and elastic ends above.
TEST(Ease, EveryOtherFunctionRunsFromZeroToOne) {
    // The Expo and Elastic families are left out because their ends miss by up to 1/1024, far more
    // than the 1e-6 allowed here. A new function is covered only once it is added to this list by
    // hand.
    const Easer* all[] = {&Ease::Linear,    &Ease::QuadIn,      &Ease::QuadOut,    &Ease::QuadInOut,
                          &Ease::CubeIn,    &Ease::CubeOut,     &Ease::CubeInOut,  &Ease::BackIn,
                          &Ease::BackOut,   &Ease::MiniBackIn,  &Ease::MiniBackOut, &Ease::BackInOut,
                          &Ease::SineIn,    &Ease::SineOut,     &Ease::SineInOut,  &Ease::HollinBoucingIn};
    for (const Easer* e : all) {
        EXPECT_NEAR((*e)(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR((*e)(1.0f), 1.0f, 1e-6f);
    }
}

// The extremes of the overshooting eases.
TEST(Ease, OvershootsPeakWhereExpected) {
    struct Extreme {
        const Easer* ease;
        bool maximum;
        float value, at;
    };
    // In and Out are mirror images, so their rows pair up: BackIn's -0.100 at 0.42 becomes 1 -
    // (-0.100) = 1.100 at 1 - 0.42 = 0.58 for BackOut.
    const Extreme cases[] = {
        {&Ease::BackIn, false, -0.100f, 0.42f},     {&Ease::BackOut, true, 1.100f, 0.58f},
        {&Ease::MiniBackIn, false, -0.0177f, 0.275f}, {&Ease::MiniBackOut, true, 1.0177f, 0.725f},
        {&Ease::ElasticOut, true, 1.373f, 0.135f},
    };
    for (const Extreme& c : cases) {
        // The start values lie far outside the range of these curves, so the first sample replaces
        // them.
        float best = c.maximum ? -10.0f : 10.0f, bestAt = -1.0f;
        // Both ends are sampled, and the step of 0.0001 is much finer than the 0.01 allowed for
        // the position. Computing t from an integer keeps rounding errors from adding up.
        for (int i = 0; i <= 10000; ++i) {
            const float t = i / 10000.0f;
            const float v = (*c.ease)(t);
            // The strict comparison keeps the earliest t when several samples tie.
            if (c.maximum ? v > best : v < best) {
                best = v;
                bestAt = t;
            }
        }
        EXPECT_NEAR(best, c.value, 0.002f);
        EXPECT_NEAR(bestAt, c.at, 0.01f);
    }
}

}  // namespace
