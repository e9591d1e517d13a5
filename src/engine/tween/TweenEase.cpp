/*
 * Computes eased fractions as pure functions of their arguments, with no stored state. Evaluate
 * first replaces parameters of 0 or less by the defaults, then picks one formula per ease. The
 * bounce eases share BounceOut, mirrored or halved as needed, and the elastic ones take amplitude
 * and phase from ElasticShape. Time is not clamped on entry, so callers pass 0..1; results may
 * still leave that range for the back and elastic eases.
 */
#include "engine/tween/TweenEase.h"
#include "engine/Math.h"

#include <cmath>

namespace engine::TweenEasing {

namespace {
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal curvature, each shifted in time and raised so that neighbours meet at
// exactly 1, the moment of impact. For t = 0.5 the second applies: t becomes about -0.045 and the
// result is 0.0156 + 0.75 = 0.7656.
float BounceOut(float t) {
    if (t < 1.0f / 2.75f) return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Amplitude (at least 1) and phase shift of the elastic eases.
void ElasticShape(float amplitude, float period, float& a, float& s) {
    a = amplitude;
    // asin needs 1/a to be at most 1, hence the floor. The phase makes a * sin(-s * 2pi / period)
    // equal -1, which is what lets the waves meet 0 and 1; amplitude 1 with period 0.3 gives s =
    // 0.075 in either branch.
    if (a < 1.0f) {
        a = 1.0f;
        s = period / 4.0f;
    } else {
        s = period / kTwoPi * std::asin(1.0f / a);
    }
}
}  // namespace

float Evaluate(TweenEase ease, float t, float overshootOrAmplitude, float period) {
    // One parameter serves two families, so each reads it with its own default.
    const float s = overshootOrAmplitude > 0.0f ? overshootOrAmplitude : kDefaultOvershoot;
    const float amp = overshootOrAmplitude > 0.0f ? overshootOrAmplitude : kDefaultAmplitude;
    const float per = period > 0.0f ? period : kDefaultPeriod;
    switch (ease) {
        case TweenEase::Linear: return t;
        case TweenEase::InSine: return 1.0f - std::cos(t * kHalfPi);
        case TweenEase::OutSine: return std::sin(t * kHalfPi);
        case TweenEase::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case TweenEase::InQuad: return t * t;
        case TweenEase::OutQuad: return -t * (t - 2.0f);
        case TweenEase::InOutQuad:
            if (t < 0.5f) return 2.0f * t * t;
            return -1.0f + (4.0f - 2.0f * t) * t;
        case TweenEase::InCubic: return t * t * t;
        case TweenEase::OutCubic: {
            float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case TweenEase::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        // The exponential eases are pinned at their ends so that a tween lands exactly.
        case TweenEase::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case TweenEase::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case TweenEase::InOutExpo:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 0.5f * (2.0f - std::pow(2.0f, -20.0f * t + 10.0f));
        // fmax keeps rounding, or a time just outside 0..1, from handing sqrt a negative number
        // and returning NaN.
        case TweenEase::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case TweenEase::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
        }
        case TweenEase::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
            float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
        }
        case TweenEase::InBack: return t * t * ((s + 1.0f) * t - s);
        case TweenEase::OutBack: {
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case TweenEase::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot too. The factor
            // makes up for it: 1.70158 becomes about 2.595, whose dip of 0.2 is halved to 0.1, the
            // same depth as InBack.
            const float s2 = s * 1.525f;
            if (t < 0.5f) {
                float u = 2.0f * t;
                return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
            }
            float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
        }
        case TweenEase::InElastic: {
            if (t <= 0.0f) return 0.0f;
            // The decaying wave is still about 0.001 in size at its far end, so both ends are
            // pinned.
            if (t >= 1.0f) return 1.0f;
            float a, ph;
            ElasticShape(amp, per, a, ph);
            float u = t - 1.0f;
            return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - ph) * kTwoPi / per));
        }
        case TweenEase::OutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            float a, ph;
            ElasticShape(amp, per, a, ph);
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - ph) * kTwoPi / per) + 1.0f;
        }
        case TweenEase::InOutElastic: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            // Only the default period is stretched, to 0.45; a period given by the caller is used
            // as it is, and `per` plays no part here.
            const float p2 = period > 0.0f ? period : kDefaultPeriod * 1.5f;
            float a, ph;
            ElasticShape(amp, p2, a, ph);
            // u runs from -1 to 1, and both halves give 0.5 at u = 0, so the curve has no jump in
            // the middle.
            float u = 2.0f * t - 1.0f;
            float wave = std::sin((u - ph) * kTwoPi / p2);
            if (u < 0.0f) return -0.5f * a * std::pow(2.0f, 10.0f * u) * wave;
            return 0.5f * a * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
        }
        case TweenEase::InBounce: return 1.0f - BounceOut(1.0f - t);
        case TweenEase::OutBounce: return BounceOut(t);
        case TweenEase::InOutBounce:
            if (t < 0.5f) return (1.0f - BounceOut(1.0f - 2.0f * t)) * 0.5f;
            return BounceOut(2.0f * t - 1.0f) * 0.5f + 0.5f;
    }
    // Reached only by a value cast to TweenEase that names no enumerator; it plays linearly.
    return t;
}

}  // namespace engine::TweenEasing
