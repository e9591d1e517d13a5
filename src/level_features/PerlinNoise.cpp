/*
 * The constructor shuffles the numbers 0 to 255 into a table, and Noise hashes the eight corners
 * of the point's unit cube through it, then blends the corners' gradients. Noise changes no state,
 * so a seed's table gives the same value for the same point.
 */
#include "level_features/PerlinNoise.h"

#include <cmath>
#include <numeric>
#include <random>

namespace tamrik {

namespace {
// Runs from 0 through 0.5 at the midpoint to 1, with no slope at either end, so neighbouring cubes
// join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Lerp(float t, float a, float b) { return a + t * (b - a); }
// The dot product of the offset with one of twelve gradients along the cube's edges.
float Grad(int hash, float x, float y, float z) {
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}
}  // namespace

PerlinNoise::PerlinNoise(uint32_t seed) {
    std::array<uint8_t, 256> p{};
    std::iota(p.begin(), p.end(), uint8_t{0});
    std::mt19937 rng(seed);
    for (int i = 255; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(p[static_cast<size_t>(i)], p[static_cast<size_t>(pick(rng))]);
    }
    // The table is stored twice because the sums in Noise reach 255 + 255 + 1 = 511, which then
    // needs no wrapping.
    for (size_t i = 0; i < 512; ++i) m_perm[i] = p[i & 255];
}

float PerlinNoise::Noise(float x, float y, float z) const {
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    // The mask repeats the pattern every 256 units and handles negatives: x = -0.3 floors to -1,
    // becomes cell 255 and leaves the offset 0.7.
    const int X = static_cast<int>(fx) & 255, Y = static_cast<int>(fy) & 255, Z = static_cast<int>(fz) & 255;
    x -= fx;
    y -= fy;
    z -= fz;
    const float u = Fade(x), v = Fade(y), w = Fade(z);
    auto P = [this](int i) { return static_cast<int>(m_perm[static_cast<size_t>(i)]); };
    const int A = P(X) + Y, AA = P(A) + Z, AB = P(A + 1) + Z;
    const int B = P(X + 1) + Y, BA = P(B) + Z, BB = P(B + 1) + Z;
    const float n = Lerp(w,
                         Lerp(v, Lerp(u, Grad(P(AA), x, y, z), Grad(P(BA), x - 1, y, z)),
                              Lerp(u, Grad(P(AB), x, y - 1, z), Grad(P(BB), x - 1, y - 1, z))),
                         Lerp(v, Lerp(u, Grad(P(AA + 1), x, y, z - 1), Grad(P(BA + 1), x - 1, y, z - 1)),
                              Lerp(u, Grad(P(AB + 1), x, y - 1, z - 1), Grad(P(BB + 1), x - 1, y - 1, z - 1))));
    // The gradients' noise stays within about ±1; clamp the rare overshoot.
    return std::fmax(-1.0f, std::fmin(1.0f, n));
}

}  // namespace tamrik
