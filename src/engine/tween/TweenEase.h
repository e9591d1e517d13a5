// Named eases of the tweening library, and custom curves. An ease maps the normalised time
// of a tween (0 at its start, 1 at its end) to the fraction of the way from its start value
// to its end value; the back and elastic eases leave 0..1 on purpose.
#pragma once

#include <functional>

namespace engine {

enum class TweenEase : int {
    Linear = 0,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// A custom ease: any function of the normalised time, for example a curve drawn by an artist.
using TweenCurve = std::function<float(float)>;

namespace TweenEasing {
// Overshoot of the back eases when none is given.
constexpr float kDefaultOvershoot = 1.70158f;
// Amplitude and period of the elastic eases when none is given.
constexpr float kDefaultAmplitude = 1.0f;
constexpr float kDefaultPeriod = 0.3f;

// `overshootOrAmplitude` is the back eases' overshoot or the elastic eases' amplitude,
// `period` the elastic eases' period; values of 0 or less pick the defaults above.
float Evaluate(TweenEase ease, float t, float overshootOrAmplitude = 0.0f, float period = 0.0f);
}  // namespace TweenEasing

}  // namespace engine
