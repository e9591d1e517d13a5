// The generator's distance comparisons answer exactly as the hypot calls the shipped content was
// made with, most of all at the limits themselves, where a squared distance alone can round the
// other way.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "DistanceLimit.h"

using contentgen::DistanceLimit;

namespace {

// The generator's own limits, a tiny and a large one.
constexpr float kLimits[] = {0.00095f, 0.00105f, 0.15f, 0.42f, 0.6f, 0.8f, 0.85f, 1.0f, 1.05f, 1.4f, 1.45f, 110.0f, 160.0f};

void ExpectAsHypot(const DistanceLimit& limit, float value, float dx, float dy) {
    const float d = std::hypot(dx, dy);
    EXPECT_EQ(limit.Below(dx, dy), d < value) << value << " (" << dx << ", " << dy << ") hypot " << d;
    EXPECT_EQ(limit.Above(dx, dy), d > value) << value << " (" << dx << ", " << dy << ") hypot " << d;
}

TEST(DistanceLimitTest, AnswersAsHypotOnTheLimitAndEachFloatStepAround) {
    for (float value : kLimits) {
        const DistanceLimit limit(value);
        // Along the axes the distance is the coordinate itself: eight float steps below the
        // limit, on it and eight above.
        float d = value;
        for (int s = 0; s < 8; ++s) d = std::nextafter(d, 0.0f);
        for (int s = 0; s <= 16; ++s, d = std::nextafter(d, 1e9f)) {
            ExpectAsHypot(limit, value, d, 0.0f);
            ExpectAsHypot(limit, value, 0.0f, -d);
        }
        // Across many directions, the points whose distance rounds to the limit's float
        // neighbours, where the squared distance and hypot can disagree.
        for (int k = 0; k < 2000; ++k) {
            const double angle = k * 0.000785398;
            for (int step = -3; step <= 3; ++step) {
                float r = value;
                for (int s = 0; s < std::abs(step); ++s) r = std::nextafter(r, step < 0 ? 0.0f : 1e9f);
                ExpectAsHypot(limit, value, float(r * std::cos(angle)), float(r * std::sin(angle)));
            }
        }
    }
}

TEST(DistanceLimitTest, AnswersAsHypotFarFromTheLimitAndForBrokenDistances) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> unit(-3.0f, 3.0f);
    for (float value : kLimits) {
        const DistanceLimit limit(value);
        for (int k = 0; k < 2000; ++k) ExpectAsHypot(limit, value, unit(rng) * value, unit(rng) * value);
        const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
        ExpectAsHypot(limit, value, inf, 0.0f);
        ExpectAsHypot(limit, value, -inf, nan);
        ExpectAsHypot(limit, value, nan, 0.0f);
        ExpectAsHypot(limit, value, std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
        ExpectAsHypot(limit, value, std::numeric_limits<float>::denorm_min(), 0.0f);
    }
}

}  // namespace
