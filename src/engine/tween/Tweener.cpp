/*
 * Implements the alpha tween and the punch and shake tween. Startup reads the start value once,
 * and Render then computes each value from `to` alone, so playing backwards or jumping needs no
 * extra work. Shakes also draw their random offsets in Startup, and OffsetAt only interpolates
 * between them.
 */
#include "engine/tween/Tweener.h"
#include "engine/Math.h"

#include <cmath>
#include <random>

namespace engine {

namespace {

// Shake offsets come from the library's own generator, so headless runs repeat exactly.
std::mt19937& ShakeRandom() {
    // One generator serves every shake, so the offsets a shake gets depend on how many were drawn
    // before it.
    static std::mt19937 rng(0x5eed7u);
    return rng;
}

float Uniform(float limit) {
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    return d(ShakeRandom()) * limit;
}
}  // namespace

AlphaTweener::AlphaTweener(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration)
    : m_getter(std::move(getter)), m_setter(std::move(setter)), m_end(endAlpha) {
    // A negative or NaN duration also becomes 0, which Render treats as already at the end.
    m_duration = duration > 0.0f ? duration : 0.0;
}

void AlphaTweener::Startup() { m_start = m_getter().a; }

void AlphaTweener::Render(double, double to) {
    float e;
    if (m_duration <= 0.0) {
        e = EaseAt(1.0f);
    } else {
        double t = to / m_duration;
        e = EaseAt(static_cast<float>(t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t)));
    }
    Color c = m_getter();
    // Going from 1 to 0.25 with e = 0.5 writes 0.625.
    c.a = m_start + (m_end - m_start) * e;
    m_setter(c);
}

VibrationTweener::VibrationTweener(Kind kind, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                                   Vector3 strength, float duration, int vibrato, float elasticity, bool fadeOut)
    : m_kind(kind),
      m_getter(std::move(getter)),
      m_setter(std::move(setter)),
      m_strength(strength),
      m_vibrato(vibrato < 1 ? 1 : vibrato),
      m_elasticity(elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity)),
      m_fadeOut(fadeOut) {
    m_duration = duration > 0.0f ? duration : 0.0;
}

void VibrationTweener::Startup() {
    m_start = m_getter();
    if (m_kind != Kind::Shake) return;
    // Offsets at evenly spaced points, the first and last at the start value itself.
    m_points.assign(static_cast<size_t>(m_vibrato) + 2, Vector3{});
    for (int i = 1; i <= m_vibrato; ++i) {
        // With a vibrato of 4 the factors are 1, 0.75, 0.5 and 0.25. The constructor's minimum of
        // 1 keeps the divisor above zero.
        const float fade = m_fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(m_vibrato) : 1.0f;
        m_points[static_cast<size_t>(i)] =
            Vector3{Uniform(m_strength.x), Uniform(m_strength.y), Uniform(m_strength.z)} * fade;
    }
}

Vector3 VibrationTweener::OffsetAt(float p) const {
    // Eases that leave 0..1 give no offset out there, and p = 1 returns the exact start value.
    if (p <= 0.0f || p >= 1.0f) return Vector3{};
    if (m_kind == Kind::Punch) {
        // Swings toward the punch and back, shrinking linearly to nothing at the end.
        float swing = std::sin(kPi * static_cast<float>(m_vibrato) * p);
        // Only the swings back are scaled; with elasticity 0 the value never passes the start.
        // With vibrato 3, elasticity 0.5 and p = 0.5, swing goes from -1 to -0.5 and the offset is
        // -0.25 of the strength.
        if (swing < 0.0f) swing *= m_elasticity;
        return m_strength * ((1.0f - p) * swing);
    }
    // A vibrato of 4 makes 6 points, so p = 0.5 gives x = 2.5, halfway between points 2 and 3.
    const float x = p * static_cast<float>(m_points.size() - 1);
    const size_t i = static_cast<size_t>(x);
    // Rounding can lift x to the last index when p is just below 1; there is no next point to read
    // then.
    if (i + 1 >= m_points.size()) return Vector3{};
    const float f = x - static_cast<float>(i);
    return m_points[i] + (m_points[i + 1] - m_points[i]) * f;
}

void VibrationTweener::Render(double, double to) {
    float e;
    if (m_duration <= 0.0) {
        // With no duration the offset is zero, so the start value is simply written back.
        e = 1.0f;
    } else {
        double t = to / m_duration;
        e = EaseAt(static_cast<float>(t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t)));
    }
    m_setter(m_start + OffsetAt(e));
}

}  // namespace engine
