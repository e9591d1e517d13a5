// Colour gradients with colour keys and alpha keys (times 0..1), as lines and particles use.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(Color from, Color to) { SetKeys({{from, 0}, {to, 1}}, {{from.a, 0}, {to.a, 1}}); }
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return m_colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphas; }
    // Linear blend between the keys around `t`; white when there are no keys.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> m_colors;
    std::vector<GradientAlphaKey> m_alphas;
};

}  // namespace engine
