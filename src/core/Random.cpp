#include "core/Random.h"

#include "engine/Application.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

namespace tamrik {

namespace {

std::mutex g_seedMutex;
bool g_seedSet = false;
uint64_t g_seedState = 0;
std::atomic<uint64_t> g_generation{0};
constexpr uint64_t kBeforeStartSeed = 12345;

uint64_t SplitMix64(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t FreshSeed() {
    std::lock_guard<std::mutex> lock(g_seedMutex);
    if (!g_seedSet) {
        if (engine::Application::bootCount() == 0) {
            // Made before any engine started: the engine's seed is not known yet, so the draws
            // start from the fixed headless one rather than from the host, and runs repeat.
            g_seedState = kBeforeStartSeed;
        } else if (uint64_t seed = engine::Application::randomSeed(); seed != 0) {
            // A run with a fixed seed (every headless run) draws the same numbers each time.
            g_seedState = seed;
        } else {
            // A windowed run without --seed: fresh draws each run.
            std::random_device rd;
            g_seedState = (uint64_t(rd()) << 32) ^ rd();
        }
        g_seedSet = true;
    }
    return SplitMix64(g_seedState);
}

}  // namespace

Random::Random() : m_engine(FreshSeed()) {}
uint64_t Random::NextFreshSeed() { return FreshSeed(); }
uint64_t Random::SeedBaseGeneration() { return g_generation.load(); }
Random::Random(int seed) : m_engine(static_cast<uint64_t>(static_cast<uint32_t>(seed))) {}

void Random::SetSeedBase(uint64_t base) {
    std::lock_guard<std::mutex> lock(g_seedMutex);
    g_seedState = base;
    g_seedSet = true;
    ++g_generation;
}

void Random::ResetStatics() {
    std::lock_guard<std::mutex> lock(g_seedMutex);
    g_seedSet = false;
}

double Random::NextDouble() { return double(m_engine() >> 11) * (1.0 / 9007199254740992.0); }

int Random::Next(int max) {
    if (max < 0) throw std::invalid_argument("Random.Next: max must not be negative");
    return static_cast<int>(NextDouble() * max);
}

int Random::Next(int min, int max) {
    if (min > max) throw std::invalid_argument("Random.Next: min must not be above max");
    const int64_t range = int64_t(max) - int64_t(min);
    return static_cast<int>(int64_t(min) + static_cast<int64_t>(NextDouble() * double(range)));
}

}  // namespace tamrik
