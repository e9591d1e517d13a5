// The particle emitters' random numbers: exactly the sequence of std::mt19937 from the same
// seed, made lazily. The standard engine fills its 624 words of state when built and
// regenerates all of them at its first draw and every 624 draws after; most emitters draw a
// few dozen numbers in their life or none at all. Here each word is seeded when first needed
// and regenerated just before it is read (the word, its successor and the word 397 ahead
// give it its next value, as in the whole-block regeneration), so an emitter pays for the
// numbers it draws. It is a uniform random bit generator with the standard engine's range, so
// the standard distributions give the same values from it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class ParticleRandom {
public:
    using result_type = uint_fast32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xffffffffu; }

    explicit ParticleRandom(uint32_t seed) { m_x[0] = seed; }

    result_type operator()() {
        const size_t i = m_next;
        const size_t ahead = i + kShift < kWords ? i + kShift : i + kShift - kWords;
        // The first pass reads seed words up to 397 ahead; later words are seeded by then.
        if (m_seeded <= ahead) SeedThrough(ahead);
        const size_t succ = i + 1 == kWords ? 0 : i + 1;
        const uint32_t y = (m_x[i] & 0x80000000u) | (m_x[succ] & 0x7fffffffu);
        m_x[i] = m_x[ahead] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
        m_next = succ;
        uint32_t z = m_x[i];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9d2c5680u;
        z ^= (z << 15) & 0xefc60000u;
        z ^= z >> 18;
        return z;
    }

private:
    static constexpr size_t kWords = 624;
    static constexpr size_t kShift = 397;

    void SeedThrough(size_t last) {
        for (; m_seeded <= last; ++m_seeded) {
            const uint32_t prev = m_x[m_seeded - 1];
            m_x[m_seeded] = 1812433253u * (prev ^ (prev >> 30)) + uint32_t(m_seeded);
        }
    }

    uint32_t m_x[kWords];
    size_t m_seeded = 1;  // words [0, m_seeded) hold their seed value (or a later one)
    size_t m_next = 0;    // the word regenerated and read at the next draw
};

}  // namespace engine
