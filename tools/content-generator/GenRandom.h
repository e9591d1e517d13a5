// The generator's own seeded random source. Only the engine's raw output sequence is used
// (fixed by the standard), so the same seed gives the same content everywhere.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace contentgen {

class GenRandom {
public:
    explicit GenRandom(uint32_t seed) : m_engine(seed) {}

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(m_engine()) / 4294967296.0; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform whole number in [lo, hi].
    int Int(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(Unit() * (hi - lo + 1)); }
    bool Chance(double p) { return Unit() < p; }
    template <typename T>
    const T& Pick(const std::vector<T>& v) { return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))]; }
    // The source of one item of one kind, so an item stays the same when others change.
    static GenRandom For(uint32_t seed, uint32_t kind, uint32_t index) {
        return GenRandom(Mix(Mix(Mix(seed) ^ kind) ^ index));
    }

    static uint32_t Mix(uint32_t x) {
        x += 0x9E3779B9u;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        return x ^ (x >> 16);
    }

private:
    std::mt19937 m_engine;
};

}  // namespace contentgen
