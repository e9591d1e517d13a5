// Headless runs draw the same numbers every time: the engine's seed starts the sequence of
// the generators made without a seed of their own.
#include <gtest/gtest.h>

#include "core/Random.h"
#include "core/RandomGenerator.h"
#include "engine/HeadlessHost.h"

namespace {

std::vector<int> DrawsOfARun(uint64_t seed) {
    engine::EngineConfig cfg;
    cfg.seed = seed;
    engine::HeadlessHost host(cfg);
    tamrik::Random a;
    tamrik::Random b;
    std::vector<int> out;
    for (int i = 0; i < 4; ++i) out.push_back(a.Next(1000000));
    for (int i = 0; i < 4; ++i) out.push_back(b.Next(1000000));
    out.push_back(static_cast<int>(tamrik::RandomGenerator::GenerateUniqueID().size()));
    return out;
}

TEST(HeadlessSeedTest, SameSeedSameDrawsAcrossRunsOtherSeedOtherDraws) {
    std::vector<int> first = DrawsOfARun(0);  // headless default seed
    std::vector<int> second = DrawsOfARun(0);
    EXPECT_EQ(first, second);
    EXPECT_NE(std::vector<int>(first.begin(), first.begin() + 4), std::vector<int>(first.begin() + 4, first.begin() + 8))
        << "two generators of one run draw apart";
    std::vector<int> other = DrawsOfARun(99);
    EXPECT_NE(first, other);
    EXPECT_EQ(DrawsOfARun(99), other);
}

}  // namespace
