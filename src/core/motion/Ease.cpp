/*
 * Computes the curves that turn a motion's time into its eased fraction, and offers them as shared
 * function objects, by field or through FromType. For most families the In curve holds the
 * formula, the Out curve mirrors it as 1 - In(1 - t), and the InOut curve plays both at half size,
 * one after the other. Derived curves reach their base through the static fields, so those must be
 * initialised before a derived curve runs. Nothing here clamps t.
 */
#include "core/motion/Ease.h"
#include "engine/Math.h"

#include <cmath>

namespace tamrik {

namespace {
// The eases in single precision, as the motions use them.
float LinearFn(float t) { return t; }
float QuadInFn(float t) { return t * t; }
// The In curve turned about the middle, so it starts fast and slows down: 0.25 gives 1 - 0.75 *
// 0.75 = 0.4375.
float QuadOutFn(float t) { return 1.0f - Ease::QuadIn(1.0f - t); }
float QuadInOutFn(float t) {
    // Each half stretches its part of t to 0..1 and halves the result: 0.25 gives QuadIn(0.5) *
    // 0.5 = 0.125, and 0.75 gives 0.75 * 0.5 + 0.5 = 0.875. Both halves give 0.5 at the middle, so
    // there is no jump.
    if (t <= 0.5f) return Ease::QuadIn(t * 2.0f) * 0.5f;
    return Ease::QuadOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}
float CubeInFn(float t) { return t * t * t; }
float CubeOutFn(float t) { return 1.0f - Ease::CubeIn(1.0f - t); }
float CubeInOutFn(float t) {
    if (t <= 0.5f) return Ease::CubeIn(t * 2.0f) * 0.5f;
    return Ease::CubeOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}
// Below zero until t is about 0.63, which makes the pull back: 0.5 gives about -0.088. The two
// constants must differ by exactly 1 for the curve to end at 1.
float BackInFn(float t) { return t * t * (2.70158f * t - 1.70158f); }
float BackOutFn(float t) { return 1.0f - Ease::BackIn(1.0f - t); }
// The same shape with a smaller pull back: the lowest value is about -0.018, near t = 0.27.
float MiniBackInFn(float t) { return t * t * (1.70158f * t - 0.70158f); }
float MiniBackOutFn(float t) { return 1.0f - Ease::MiniBackIn(1.0f - t); }
float BackInOutFn(float t) {
    if (t <= 0.5f) return Ease::BackIn(t * 2.0f) * 0.5f;
    return Ease::BackOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}
// No special case at the ends: ExpoIn(0) is 1/1024.
float ExpoInFn(float t) { return std::pow(2.0f, 10.0f * (t - 1.0f)); }
// Starts at exactly 0 but ends at 1023/1024, so a motion relies on its separate write of the end
// value.
float ExpoOutFn(float t) { return 1.0f - Ease::ExpoIn(1.0f - t); }
float ExpoInOutFn(float t) {
    if (t < 0.5f) return Ease::ExpoIn(t * 2.0f) * 0.5f;
    return Ease::ExpoOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}
// 1.5707964 is half of pi, so t covers a quarter of a wave.
float SineInFn(float t) { return 1.0f - std::cos(t * 1.5707964f); }
float SineOutFn(float t) { return std::sin(t * 1.5707964f); }
float SineInOutFn(float t) { return 0.5f - std::cos(t * engine::kPi) * 0.5f; }
// Period 0.3, shifted by a quarter period.
float ElasticOutFn(float t) { return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * 6.2831855f / 0.3f) + 1.0f; }
// Here the Out curve holds the formula and In mirrors it. ElasticOut(1) is about 1.0005, so this
// one starts at about -0.0005 and ends at 1.
float ElasticInFn(float t) { return 1.0f - Ease::ElasticOut(1.0f - t); }
float ElasticInOutFn(float t) {
    if (t <= 0.5f) return Ease::ElasticIn(t * 2.0f) * 0.5f;
    return Ease::ElasticOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}
// A ball dropped onto the end value: a rise to 1, then three ever smaller rebounds.
float HollinBoucingInFn(float t) {
    // Each piece is a parabola that reaches 1 at its borders, so the pieces join: 7.5625 is 2.75
    // squared and this border is 1 / 2.75.
    if (t < 0.36363637f) return 7.5625f * t * t;
    if (t < 0.72727275f) {
        // Measures t from the middle of the rebound, where the value dips to 0.75; at the borders,
        // 0.1818 away, 0.25 is added and gives 1.
        t -= 0.54545456f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 0.90909094f) {
        t -= 0.8181818f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 0.95454544f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// Filled in this order before first use.
const Easer Ease::Linear = LinearFn;
const Easer Ease::QuadIn = QuadInFn;
const Easer Ease::QuadOut = QuadOutFn;
const Easer Ease::QuadInOut = QuadInOutFn;
const Easer Ease::CubeIn = CubeInFn;
const Easer Ease::CubeOut = CubeOutFn;
const Easer Ease::CubeInOut = CubeInOutFn;
const Easer Ease::BackIn = BackInFn;
const Easer Ease::BackOut = BackOutFn;
const Easer Ease::MiniBackIn = MiniBackInFn;
const Easer Ease::MiniBackOut = MiniBackOutFn;
const Easer Ease::BackInOut = BackInOutFn;
const Easer Ease::ExpoIn = ExpoInFn;
const Easer Ease::ExpoOut = ExpoOutFn;
const Easer Ease::ExpoInOut = ExpoInOutFn;
const Easer Ease::SineIn = SineInFn;
const Easer Ease::SineOut = SineOutFn;
const Easer Ease::SineInOut = SineInOutFn;
// May stand before ElasticOut, which it uses: the initialiser only stores the function and does
// not call it.
const Easer Ease::ElasticIn = ElasticInFn;
const Easer Ease::HollinBoucingIn = HollinBoucingInFn;
const Easer Ease::ElasticOut = ElasticOutFn;
const Easer Ease::ElasticInOut = ElasticInOutFn;

// Gives a reference to the static field, so no function object is copied and the result outlives
// the call.
const Easer& Ease::FromType(EaseType type) {
    switch (type) {
        case EaseType::QuadIn: return QuadIn;
        case EaseType::QuadOut: return QuadOut;
        case EaseType::QuadInOut: return QuadInOut;
        case EaseType::CubeIn: return CubeIn;
        case EaseType::CubeOut: return CubeOut;
        case EaseType::CubeInOut: return CubeInOut;
        case EaseType::BackIn: return BackIn;
        case EaseType::BackOut: return BackOut;
        case EaseType::MiniBackIn: return MiniBackIn;
        case EaseType::MiniBackOut: return MiniBackOut;
        case EaseType::BackInOut: return BackInOut;
        case EaseType::ExpoIn: return ExpoIn;
        case EaseType::ExpoOut: return ExpoOut;
        case EaseType::ExpoInOut: return ExpoInOut;
        case EaseType::SineIn: return SineIn;
        case EaseType::SineOut: return SineOut;
        case EaseType::SineInOut: return SineInOut;
        case EaseType::ElasticIn: return ElasticIn;
        case EaseType::ElasticOut: return ElasticOut;
        case EaseType::ElasticInOut: return ElasticInOut;
        case EaseType::HollinBoucingIn: return HollinBoucingIn;
        // A new EaseType value without a case above would land here and move linearly, with no
        // error.
        default: return Linear;
    }
}

}  // namespace tamrik
