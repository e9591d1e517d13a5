// Curved flights, shakes, waits, looping values, delayed actions and small helpers of Auto.
#include <cmath>

#include "core/Random.h"
#include "core/Task.h"
#include "core/motion/Auto.h"
#include "core/motion/MotionStep.h"
#include "core/pool/GenericObjectPoolExtensions.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace tamrik {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

// Builds flights, shakes, waits and delayed actions as routines, and computes looping values, a
// deep child search and touch scaling directly. The public flights wrap the transform with OwnerOf
// and the ease with OrLinear, then reach motion::Run through file-local routines that supply the
// curve as a lambda. CurveFrom also moves the object at the call, before its routine is stepped.
// Loop and Wave store nothing and derive each value from Time::time(). What calls do share is the
// touch cap below and the random source of the shakes.
float Auto::maxTouchDeltaFactor = -99.0f;

// Restores the marker that FixedTouchDelta tests for, so its next call takes the cap from the
// screen again.
void Auto::ResetStatics() { maxTouchDeltaFactor = -99.0f; }

namespace {

using motion::GameObjectRef;
using motion::OrLinear;
using motion::OwnerOf;

Vector3 Quadratic(Vector3 start, Vector3 control, Vector3 target, float e) {
    const float u = 1.0f - e;
    return start * (u * u) + control * (2.0f * u * e) + target * (e * e);
}

// p4 is the start of the curve, despite its number, and p3 the end. At e = 0.5 the weights are 1/8
// for p4 and p3 and 3/8 for p1 and p2.
Vector3 Cubic(Vector3 p4, Vector3 p1, Vector3 p2, Vector3 p3, float e) {
    const float u = 1.0f - e;
    return p4 * (u * u * u) + p1 * (3.0f * u * u * e) + p2 * (3.0f * u * e * e) + p3 * (e * e * e);
}

// Turns the object about z to face from `before` to where it is now, plus angleDiff.
void FaceAlong(Transform* t, Vector3 before, float angleDiff) {
    // The new position must already be written when this is read. Only x and y count: from (0, 0)
    // to (1, 1) with angleDiff -90 the angle is 45 - 90 = -45 degrees. Without movement atan2
    // yields 0, leaving just angleDiff.
    const Vector3 now = t->position();
    const float angle = std::atan2(now.y - before.y, now.x - before.x) * 57.29578f + angleDiff;
    t->setRotation(Quaternion::AngleAxis(angle, Vector3{0, 0, 1}));
}

// ---------------------------------------------------------------------------------------
// Flights

Routine CurveToRoutine(GameObjectRef go, Vector3 control, Vector3 target, float duration, Easer ease) {
    // The lambdas capture by value because they run long after this call has returned. The last
    // one writes the target itself, so the end does not depend on rounding or on what the ease
    // returns for 1.
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::Never,
        [](const GameObjectRef& g) { return g->transform()->localPosition(); },
        [control, target](const GameObjectRef& g, Vector3 start, float e) {
            g->transform()->setLocalPosition(Quadratic(start, control, target, e));
        },
        [target](const GameObjectRef& g, Vector3) { g->transform()->setLocalPosition(target); });
}

// A world-space flight along `at(start, e)` to `target`; with `lookAt` the object turns to
// face along it at every animated step (the closing step does not turn it).
template <typename At>
Routine GlobalFlightRoutine(GameObjectRef go, Vector3 target, float duration, Easer ease, bool lookAt, float angleDiff,
                            At at) {
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::OnceStarted,
        [](const GameObjectRef& g) { return g->transform()->position(); },
        [at, lookAt, angleDiff](const GameObjectRef& g, Vector3 start, float e) {
            Transform* t = g->transform();
            // Taken before the write below, as it is the only record of the previous position; the
            // direction is that of the actual step, not the curve's tangent.
            const Vector3 before = t->position();
            t->setPosition(at(start, e));
            if (lookAt) FaceAlong(t, before, angleDiff);
        },
        [target](const GameObjectRef& g, Vector3) { g->transform()->setPosition(target); });
}

Routine CurveToGlobalRoutine(GameObjectRef go, Vector3 control, Vector3 target, float duration, Easer ease,
                             bool lookAt, float angleDiff) {
    return GlobalFlightRoutine(
        std::move(go), target, duration, std::move(ease), lookAt, angleDiff,
        [control, target](Vector3 start, float e) { return Quadratic(start, control, target, e); });
}

// p3 goes in twice, as the curve's last point and as the exact position of the closing step. The
// start read by the flight arrives in the lambda as p4.
Routine Bezier4GlobalRoutine(GameObjectRef go, Vector3 p1, Vector3 p2, Vector3 p3, float duration, Easer ease,
                             bool lookAt, float angleDiff) {
    return GlobalFlightRoutine(std::move(go), p3, duration, std::move(ease), lookAt, angleDiff,
                               [p1, p2, p3](Vector3 p4, float e) { return Cubic(p4, p1, p2, p3, e); });
}

// ---------------------------------------------------------------------------------------
// Shake and waits

// Uniform in [-limit, limit], both ends included.
float ShakeOffset(float limit) {
    // One generator, created at the first call and shared by all shakes, so concurrent shakes draw
    // from the same sequence.
    static RunRandom<> random;
    // A float holds every whole number up to 2^24 exactly, so the cast below loses nothing. With a
    // limit of 0.5, a draw of 0 gives -0.5, 2^23 gives 0 and 2^24 gives 0.5.
    constexpr int kSteps = 1 << 24;
    const float u = static_cast<float>(random.get().Next(0, kSteps + 1)) / static_cast<float>(kSteps);
    return -limit + 2.0f * limit * u;
}

Routine ShakeRoutine(GameObjectRef go, Vector3 amount, float duration) {
    // Every offset is added to this one reading, so offsets do not pile up and the last step can
    // restore it exactly. A routine dropped midway leaves the object at its latest offset.
    const Vector3 start = go->transform()->localPosition();
    Vector3 shake{};
    for (;;) {
        Transform* t = go->transform();
        if (duration > 0.0f) {
            // Time is taken off before the frame is shown, so the frame that uses up the rest
            // still shakes. With 0.05 seconds and frames of 0.02, three frames shake (0.03, 0.01,
            // -0.01 left) and the fourth step restores the start.
            duration -= engine::Time::deltaTime();
            const float x = ShakeOffset(amount.x);
            const float y = ShakeOffset(amount.y);
            const float z = ShakeOffset(amount.z);
            shake = Vector3{x, y, z};
            t->setLocalPosition(start + shake);
            co_yield nullptr;
        } else {
            t->setLocalPosition(start);
            co_return;
        }
    }
}

Routine WaitRoutine(float duration) {
    // The delta of the first step already counts: 0.05 seconds with frames of 0.02 yields three
    // times and ends at the fourth step.
    while (duration > 0.0f) {
        duration -= engine::Time::deltaTime();
        co_yield nullptr;
    }
}

Routine WaitUntilRoutine(Predicate predicate) {
    while (!predicate()) co_yield nullptr;
}

// ---------------------------------------------------------------------------------------
// Delayed actions

enum class DelayedKind { Deactivate, Destroy, Recycle };

// The reference is a by-value parameter, so it is kept in the coroutine's own frame across the
// wait.
Routine DelayedAction(GameObjectRef go, float delay, DelayedKind kind) {
    if (delay > 0.0f) co_yield engine::WaitSeconds(delay);
    // Tested after the wait, since the object may have been destroyed during it; each action below
    // needs a live object.
    if (!go) co_return;
    switch (kind) {
        case DelayedKind::Deactivate: go->SetActive(false); break;
        case DelayedKind::Destroy: engine::Object::Destroy(go.get()); break;
        case DelayedKind::Recycle: GenericObjectPoolExtensions::Recycle(go.get()); break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Flights

Routine Auto::CurveTo(Transform* t, Vector3 control, Vector3 target, float duration, Easer ease) {
    return CurveToRoutine(OwnerOf(t), control, target, duration, OrLinear(std::move(ease)));
}
Routine Auto::CurveTo(Transform* t, Vector3 control, Vector3 target, float duration) {
    return CurveTo(t, control, target, duration, Ease::Linear);
}
Routine Auto::CurveTo(Transform* t, Vector3 control, Vector3 target, float duration, EaseType ease) {
    return CurveTo(t, control, target, duration, Ease::FromType(ease));
}

Routine Auto::CurveFrom(Transform* t, Vector3 control, Vector3 from, float duration, Easer ease) {
    GameObjectRef go = OwnerOf(t);
    // Must be read before the next line overwrites it, as it becomes the target of the flight
    // back. CurveTo reads its start at its first step, so it begins at `from` unless something
    // else moves the object first.
    const Vector3 back = go->transform()->localPosition();
    go->transform()->setLocalPosition(from);
    return CurveTo(t, control, back, duration, std::move(ease));
}
Routine Auto::CurveFrom(Transform* t, Vector3 control, Vector3 from, float duration) {
    return CurveFrom(t, control, from, duration, Ease::Linear);
}
Routine Auto::CurveFrom(Transform* t, Vector3 control, Vector3 from, float duration, EaseType ease) {
    return CurveFrom(t, control, from, duration, Ease::FromType(ease));
}

Routine Auto::CurveToGlobal(Transform* t, Vector3 control, Vector3 target, float duration, Easer ease, bool lookAt,
                            float angleDiff) {
    return CurveToGlobalRoutine(OwnerOf(t), control, target, duration, OrLinear(std::move(ease)), lookAt, angleDiff);
}
Routine Auto::CurveToGlobal(Transform* t, Vector3 control, Vector3 target, float duration, EaseType ease) {
    // With lookAt false the rotation is left alone and the angle has no effect.
    return CurveToGlobal(t, control, target, duration, Ease::FromType(ease), false, 0.0f);
}
Routine Auto::CurveToGlobalLookAt(Transform* t, Vector3 control, Vector3 target, float duration, Easer ease,
                                  float angleDiff) {
    return CurveToGlobal(t, control, target, duration, std::move(ease), true, angleDiff);
}

Routine Auto::Bezier4Global(Transform* t, Vector3 p1, Vector3 p2, Vector3 p3, float duration, Easer ease, bool lookAt,
                            float angleDiff) {
    return Bezier4GlobalRoutine(OwnerOf(t), p1, p2, p3, duration, OrLinear(std::move(ease)), lookAt, angleDiff);
}
Routine Auto::Bezier4Global(Transform* t, Vector3 p1, Vector3 p2, Vector3 p3, float duration, EaseType ease) {
    return Bezier4Global(t, p1, p2, p3, duration, Ease::FromType(ease), false, 0.0f);
}
Routine Auto::Bezier4GlobalLookAt(Transform* t, Vector3 p1, Vector3 p2, Vector3 p3, float duration, Easer ease,
                                  float angleDiff) {
    return Bezier4Global(t, p1, p2, p3, duration, std::move(ease), true, angleDiff);
}

// ---------------------------------------------------------------------------------------
// Shake and waits

Routine Auto::Shake(Transform* t, Vector3 amount, float duration) { return ShakeRoutine(OwnerOf(t), amount, duration); }
Routine Auto::Shake(Transform* t, float amount, float duration) {
    return Shake(t, Vector3{amount, amount, amount}, duration);
}

Routine Auto::Wait(float duration) { return WaitRoutine(duration); }
Routine Auto::WaitUntil(Predicate predicate) { return WaitUntilRoutine(std::move(predicate)); }

// ---------------------------------------------------------------------------------------
// Values of the game time

float Auto::Loop(float duration, float from, float to, float offset) {
    const float range = std::fabs(to - from);
    if (range == 0.0f) return from;  // no span: nothing to cycle through
    const float time = engine::Time::time();
    // Progress measured in units of the value: each period adds one full range. From 10 to 4 in 2
    // seconds, at time 3, the range is 6 and the phase 3 * 6 / 2 = 9.
    const float phase = (time + duration * offset) * range / duration;
    if (!std::isfinite(phase)) return from;  // no positive duration: no cycle
    // Removes the whole cycles: 9 / 6 floors to 1, leaving 9 - 6 = 3, and the falling loop returns
    // 10 - 3 = 7. Flooring also keeps the remainder at or above 0 for a negative phase, as a
    // negative offset can give.
    const float cycle = phase - range * static_cast<float>(static_cast<int64_t>(std::floor(phase / range)));
    return to > from ? from + cycle : from - cycle;
}

Vector3 Auto::Loop(float duration, Vector3 from, Vector3 to, float offset) {
    // Runs the float form as a 0 to 1 share, so all axes stay in step; where that form falls back
    // to its `from`, the share is 0 and this returns `from` too.
    const float e = engine::Mathf::Clamp01(Loop(duration, 0.0f, 1.0f, offset));
    return from + (to - from) * e;
}

Quaternion Auto::Loop(float duration, Quaternion from, Quaternion to, float offset) {
    return Quaternion::Lerp(from, to, engine::Mathf::Clamp01(Loop(duration, 0.0f, 1.0f, offset)));
}

float Auto::Wave(float duration, float from, float to, float offset) {
    const float time = engine::Time::time();
    const float half = (to - from) * 0.5f;
    // Swings around the midpoint, where it starts at time 0 without offset. From 2 to 6 with a
    // period of 4, time 0 gives 4, time 1 gives 6 and time 3 gives 2.
    return from + half + half * std::sin((duration * offset + time) / duration * 6.2831855f);
}

Vector3 Auto::Wave(float duration, Vector3 from, Vector3 to, float offset) {
    const float time = engine::Time::time();
    // Maps the sine from -1..1 to a share of 0..1; the clamp keeps rounding from pushing the blend
    // past either end.
    const float e = engine::Mathf::Clamp01(std::sin((duration * offset + time) / duration * 6.2831855f) * 0.5f + 0.5f);
    return from + (to - from) * e;
}

Quaternion Auto::Wave(float duration, Quaternion from, Quaternion to, float offset) {
    const float time = engine::Time::time();
    const float e = engine::Mathf::Clamp01(std::sin((duration * offset + time) / duration * 6.2831855f) * 0.5f + 0.5f);
    return Quaternion::Lerp(from, to, e);
}

// ---------------------------------------------------------------------------------------
// Delayed actions

// Each action runs as a scene task; the task lives on after its handle is dropped.
void Auto::DeactivateSelf(GameObject* go, float delay) {
    Task(DelayedAction(Ref<GameObject>(go), delay, DelayedKind::Deactivate), 0.0f);
}
void Auto::DestroySelf(GameObject* go, float delay) {
    Task(DelayedAction(Ref<GameObject>(go), delay, DelayedKind::Destroy), 0.0f);
}
void Auto::RecycleSelf(GameObject* go, float delay) {
    Task(DelayedAction(Ref<GameObject>(go), delay, DelayedKind::Recycle), 0.0f);
}

// ---------------------------------------------------------------------------------------
// Helpers

Transform* Auto::FindDeepChild(Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    // Tried before any descent, so a direct child wins over an equal name deeper down. Among
    // deeper matches child order decides: an earlier child's subtree is searched to the bottom
    // before the next child is entered.
    if (Transform* direct = parent->Find(name)) return direct;
    for (Transform* child : parent->children())
        if (Transform* found = FindDeepChild(child, name)) return found;
    return nullptr;
}

Vector2 Auto::FixedTouchDelta(const engine::Touch& touch) {
    float factor = engine::Time::deltaTime() / touch.deltaTime;
    // A zero frame delta gives 0, a zero touch time gives infinity or NaN; all fall back to the
    // unscaled movement. This precedes the cap, or an infinite factor would turn into the cap
    // instead of 1.
    if (factor == 0.0f || std::isinf(factor) || std::isnan(factor)) factor = 1.0f;
    if (maxTouchDeltaFactor == -99.0f)
        maxTouchDeltaFactor = static_cast<float>(std::max(engine::Screen::width(), engine::Screen::height()) / 100);
    // Limits enlargement only: with a larger screen side of 2000 the cap is 20, so a factor of 4
    // (a 0.032 frame over a 0.008 touch) passes unchanged and 50 becomes 20.
    factor = std::min(factor, maxTouchDeltaFactor);
    return touch.deltaPosition * factor;
}

// Neither reads nor sets the shared cap, so calling it does not fix the cap for FixedTouchDelta.
Vector2 Auto::FixedTouchDelta2(const engine::Touch& touch) {
    float factor = engine::Time::deltaTime() / touch.deltaTime;
    if (factor == 0.0f || std::isinf(factor) || std::isnan(factor)) factor = 1.0f;
    return touch.deltaPosition * factor;
}

}  // namespace tamrik
