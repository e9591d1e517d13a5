// Draws on a generator the caller owns (the level code keeps generators of its own).
#pragma once

#include <cmath>
#include <utility>
#include <vector>

#include "core/Random.h"

namespace tamrik {

class RandomExtension {
public:
    // (max - min) * u + min in single precision, u the double draw in single precision (kept
    // below 1). One draw.
    static float GetRandomNumber(RandomSource& generator, float min, float max) {
        float u = static_cast<float>(generator.NextDouble());
        if (u >= 1.0f) u = std::nextafter(1.0f, 0.0f);
        return (max - min) * u + min;
    }
    // In-place Fisher-Yates from the end. length - 1 draws, none below two elements.
    template <typename T>
    static void Shuffle(RandomSource& generator, std::vector<T>& array) {
        if (array.size() < 2) return;
        int n = int(array.size());
        while (n > 1) {
            const int k = generator.Next(n);
            --n;
            std::swap(array[size_t(k)], array[size_t(n)]);
        }
    }
};

}  // namespace tamrik
