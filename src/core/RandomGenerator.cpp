/*
 * Forwards draws to one owned RandomSource and builds floats, booleans and weighted choices from
 * them. Since each result depends on the order of draws, adding or removing a draw shifts all
 * later results of a seeded generator. GenerateUniqueID stands apart, on an engine shared by all
 * callers under a lock.
 */
#include "core/RandomGenerator.h"

#include <cmath>
#include <mutex>
#include <cstdint>
#include <random>

namespace tamrik {

RandomGenerator::RandomGenerator() : m_random(std::make_unique<Random>()) {}
RandomGenerator::RandomGenerator(int seed) : m_random(std::make_unique<Random>(seed)) {}
RandomGenerator::RandomGenerator(std::unique_ptr<RandomSource> source) : m_random(std::move(source)) {
    // A null source is replaced by an unseeded generator, so the other methods can use m_random
    // unchecked.
    if (!m_random) m_random = std::make_unique<Random>();
}

int RandomGenerator::Next(int max) { return m_random->Next(max); }

float RandomGenerator::NextFloat() {
    float u = static_cast<float>(m_random->NextDouble());
    // A double just below 1 rounds up to 1 in single precision; keep the draw inside [0, 1).
    if (u >= 1.0f) u = std::nextafter(1.0f, 0.0f);
    return u;
}

float RandomGenerator::NextFloat(float max) { return NextFloat() * max; }
float RandomGenerator::NextFloat(float min, float max) { return (max - min) * NextFloat() + min; }
bool RandomGenerator::NextBool() { return m_random->Next(2) == 0; }

int RandomGenerator::ChooseWithChance(const std::vector<int>& weights) {
    int total = 0;
    for (int w : weights) total += w;
    return ChooseWithChance(weights, total);
}

int RandomGenerator::ChooseWithChance(const std::vector<int>& weights, int total) {
    const int r = Next(total);
    int s = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // With weights {2, 0, 3} and r = 2, index 0 covers 0 to 1, index 1 covers nothing and
        // index 2 covers 2 to 4, so the result is 2.
        if (s <= r && r < s + weights[i]) return int(i);
        s += weights[i];
    }
    return int(weights.size()) - 1;
}

std::string RandomGenerator::GenerateUniqueID() {
    // Its own generator, seeded from the fresh-seed sequence (again whenever its base is set),
    // so that ids repeat in runs with a fixed seed.
    static std::mutex mutex;
    static std::mt19937_64 engine;
    // Differs from the generation count, which starts at 0, so the first call seeds the engine.
    static uint64_t seededFor = UINT64_MAX;
    uint64_t hi, lo;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const uint64_t generation = Random::SeedBaseGeneration();
        if (seededFor != generation) {
            engine.seed(Random::NextFreshSeed());
            seededFor = generation;
        }
        hi = engine();
        lo = engine();
    }
    hi = (hi & ~0x000000000000F000ull) | 0x0000000000004000ull;  // version 4
    lo = (lo & ~0xC000000000000000ull) | 0x8000000000000000ull;  // RFC 4122 variant
    static const char* hex = "0123456789abcdef";
    std::string out(32, '0');
    // Highest four bits first: i = 0 shifts by 60, i = 15 by 0.
    for (int i = 0; i < 16; ++i) out[size_t(i)] = hex[(hi >> (60 - 4 * i)) & 15];
    for (int i = 0; i < 16; ++i) out[size_t(16 + i)] = hex[(lo >> (60 - 4 * i)) & 15];
    return out;
}

}  // namespace tamrik
