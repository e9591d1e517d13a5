/*
 * Builds curves from keys and reads their value at a time. The constructor and AddKey keep the
 * keys sorted by time, and Evaluate relies on that order for its binary search. Smooth, Linear and
 * EaseInOut differ in the slopes they choose, which Evaluate turns into shape, and AsEase wraps
 * Evaluate as a function.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A stable sort leaves keys with equal times in the order given. That order makes a step: the last
// of them rules from that time on.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
    std::vector<Keyframe> keys;
    for (auto [t, v] : points) keys.push_back({t, v, 0, 0});
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    const size_t n = keys.size();
    auto slope = [&](size_t a, size_t b) {
        const float dt = keys[b].time - keys[a].time;
        return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    // Points (0,0), (1,1), (2,0) get the slopes 1, 0 and -1. The n > 1 test keeps a lone key from
    // asking for a neighbour.
    for (size_t i = 0; i < n && n > 1; ++i) {
        const float s = i == 0 ? slope(0, 1) : i + 1 == n ? slope(n - 2, n - 1) : slope(i - 1, i + 1);
        keys[i].inTangent = keys[i].outTangent = s;
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, s}, {t1, v1, s, 0}});
}

// Flat ends give 3u^2 - 2u^3 between the values: a quarter of the way through the time, 0.15625 of
// the change is done.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(m_keys.begin(), m_keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    m_keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0;
    if (m_keys.size() == 1) return m_keys.front().value;
    const float start = m_keys.front().time, end = m_keys.back().time;
    const float span = end - start;
    auto wrap = [&](CurveWrap mode, float t) {
        if (span <= 0) return std::clamp(t, start, end);
        // fmod keeps the sign of its dividend, hence the added span. With keys over 0..1, Loop
        // reads 2.25 as 0.25 and -0.25 as 0.75, and PingPong reads 1.25 as 0.75.
        if (mode == CurveWrap::Loop) {
            float u = std::fmod(t - start, span);
            if (u < 0) u += span;
            return start + u;
        }
        if (mode == CurveWrap::PingPong) {
            float u = std::fmod(t - start, 2 * span);
            if (u < 0) u += 2 * span;
            return start + (u > span ? 2 * span - u : u);
        }
        return std::clamp(t, start, end);
    };
    if (time < start) time = wrap(preWrapMode, time);
    else if (time > end) time = wrap(postWrapMode, time);
    auto hi = std::upper_bound(m_keys.begin(), m_keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (hi == m_keys.begin()) return m_keys.front().value;
    if (hi == m_keys.end()) return m_keys.back().value;
    const Keyframe& a = *(hi - 1);
    const Keyframe& b = *hi;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float u = (time - a.time) / dt;
    const float u2 = u * u, u3 = u2 * u;
    // Cubic Hermite with the slopes scaled to the segment.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * a.outTangent * dt + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * b.inTangent * dt;
}

// The function holds its own copy, so it can outlive this curve and doesn't see keys added later.
TweenCurve AnimationCurve::AsEase() const {
    AnimationCurve copy = *this;
    return [copy](float t) { return copy.Evaluate(t); };
}

}  // namespace engine
