/*
 * Keeps a gradient's colour and alpha keys in time order and blends between the neighbours of a
 * given time. The two lists are independent, so their keys need not share times or counts.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace engine {

void Gradient::SetKeys(std::vector<GradientColorKey> c, std::vector<GradientAlphaKey> a) {
    // Evaluate relies on this order. Keys with equal times stay as given, which makes a hard step:
    // between the end keys, the first counts at that time and the last just after it.
    std::stable_sort(c.begin(), c.end(), [](auto& x, auto& y) { return x.time < y.time; });
    std::stable_sort(a.begin(), a.end(), [](auto& x, auto& y) { return x.time < y.time; });
    m_colors = std::move(c);
    m_alphas = std::move(a);
}

Color Gradient::Evaluate(float t) const {
    Color out = Color::white();
    if (!m_colors.empty()) {
        if (t <= m_colors.front().time) out = m_colors.front().color;
        else if (t >= m_colors.back().time) out = m_colors.back().color;
        else
            for (size_t i = 1; i < m_colors.size(); ++i)
                if (t <= m_colors[i].time) {
                    const auto& a = m_colors[i - 1];
                    const auto& b = m_colors[i];
                    float span = b.time - a.time;
                    // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way.
                    out = Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
                    break;
                }
    }
    float alpha = 1.0f;
    if (!m_alphas.empty()) {
        if (t <= m_alphas.front().time) alpha = m_alphas.front().alpha;
        else if (t >= m_alphas.back().time) alpha = m_alphas.back().alpha;
        else
            for (size_t i = 1; i < m_alphas.size(); ++i)
                if (t <= m_alphas[i].time) {
                    const auto& a = m_alphas[i - 1];
                    const auto& b = m_alphas[i];
                    float span = b.time - a.time;
                    alpha = Mathf::Lerp(a.alpha, b.alpha, span > 0 ? (t - a.time) / span : 1.0f);
                    break;
                }
    }
    // Replaces any alpha from the colour keys; without alpha keys the result is opaque.
    out.a = alpha;
    return out;
}

}  // namespace engine
