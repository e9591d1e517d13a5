// The emitters' lazy generator gives std::mt19937's sequence from the same seed: raw words
// across several regeneration rounds, and the floats the standard distributions make of them.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/ParticleRandom.h"

using engine::ParticleRandom;

namespace {

// Seeds as the emitters make them (an instance id times a large odd number), plus the edges.
const uint32_t kSeeds[] = {0u, 1u, 5489u, 2654435761u, 7u * 2654435761u, 0xffffffffu, 0x80000000u};

TEST(ParticleRandomTest, MatchesTheStandardEngineWordForWordAcrossRegenerations) {
    for (uint32_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        std::mt19937 reference(seed);
        ParticleRandom lazy(seed);
        // Past three rounds of 624 words, where the wrap-around words are read.
        for (int i = 0; i < 3 * 624 + 5; ++i) {
            const auto want = reference();
            const auto got = lazy();
            ASSERT_EQ(got, want) << "draw " << i;
        }
    }
}

TEST(ParticleRandomTest, GivesTheSameFloatsThroughTheStandardDistributions) {
    for (uint32_t seed : kSeeds) {
        SCOPED_TRACE(seed);
        std::mt19937 reference(seed);
        ParticleRandom lazy(seed);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::uniform_real_distribution<float> range(-3.5f, 12.25f);
        for (int i = 0; i < 1500; ++i) {
            auto& d = i % 3 == 0 ? range : unit;
            const float want = d(reference);
            const float got = d(lazy);
            ASSERT_EQ(got, want) << "draw " << i;
        }
    }
}

}  // namespace
