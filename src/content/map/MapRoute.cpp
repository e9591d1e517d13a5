#include "content/map/MapRoute.h"
#include "engine/Math.h"

#include <cmath>

namespace tamrik {

namespace {
struct Shape {
    float amplitude;
    float waves;  // half waves over the page: x is 0 at both ends
    float sign;
};
const Shape kShapes[5] = {{1.9f, 3, 1}, {2.1f, 4, -1}, {1.7f, 5, 1}, {2.2f, 3, -1}, {1.9f, 4, 1}};
}  // namespace

float MapRoute::X(int variant, float y, float bottom, float top) {
    const Shape& s = kShapes[(variant - 1 + 5) % 5];
    const float t = (y - bottom) / (top - bottom);
    // A gentle extra bend keeps the loops from looking machine-made.
    return s.sign * (s.amplitude * std::sin(engine::kPi * s.waves * t) + 0.35f * std::sin(engine::kPi * 2 * t));
}

std::vector<engine::Vector2> MapRoute::Stops(int variant, float bottom, float top) {
    // Dense samples along the curve, then 20 points at equal arc length, leaving half a step
    // of route at each end for the joins to the neighbouring pages.
    std::vector<engine::Vector2> dense;
    const int n = 800;
    for (int i = 0; i <= n; ++i) {
        float y = bottom + (top - bottom) * float(i) / float(n);
        dense.push_back({X(variant, y, bottom, top), y});
    }
    std::vector<float> length(dense.size(), 0);
    for (size_t i = 1; i < dense.size(); ++i) length[i] = length[i - 1] + (dense[i] - dense[i - 1]).magnitude();
    const float total = length.back();
    const float step = total / float(kStops);
    std::vector<engine::Vector2> out;
    size_t j = 1;
    for (int k = 0; k < kStops; ++k) {
        const float want = step * (float(k) + 0.5f);
        while (j + 1 < dense.size() && length[j] < want) ++j;
        const float f = (want - length[j - 1]) / std::max(length[j] - length[j - 1], 1e-6f);
        out.push_back(engine::Vector2::Lerp(dense[j - 1], dense[j], f));
    }
    return out;
}

}  // namespace tamrik
