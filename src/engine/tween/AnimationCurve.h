// Keyframe curves: values at times with in and out slopes, cubic Hermite between keys. The
// interface's tweens take them as easing curves (time and value 0..1) and the text benders read
// them as shapes. Outside its keys a curve holds its end values, or repeats (Loop, PingPong).
#pragma once

#include <vector>

#include "engine/tween/TweenEase.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

enum class CurveWrap { Once = 0, Clamp = 1, Loop = 2, PingPong = 3 };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys with their slopes as given.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // Keys at (time, value) with smooth slopes: each inner key takes the slope between its
    // neighbours, the end keys the slope towards their neighbour.
    static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return m_keys; }
    int length() const { return int(m_keys.size()); }
    void AddKey(Keyframe key);
    CurveWrap preWrapMode = CurveWrap::Clamp;
    CurveWrap postWrapMode = CurveWrap::Clamp;

    // The curve as a tween's easing.
    TweenCurve AsEase() const;

private:
    std::vector<Keyframe> m_keys;  // by time
};

}  // namespace engine
