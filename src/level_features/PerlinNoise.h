// Smooth gradient noise in three dimensions (the improved form of Perlin's noise): a value
// between -1 and 1 that changes smoothly with the point and is 0 at every whole-number point.
// The permutation of the lattice's gradients is drawn once, from the seed.
#pragma once

#include <array>
#include <cstdint>

namespace tamrik {

class PerlinNoise {
public:
    explicit PerlinNoise(uint32_t seed = 0);

    float Noise(float x, float y, float z) const;

private:
    std::array<uint8_t, 512> m_perm{};
};

}  // namespace tamrik
