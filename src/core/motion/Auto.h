// The game's own tween engine. Every motion is a routine that animates one property of one
// object over a duration of game time, shaped by an Easer; nothing happens until whoever
// runs it steps it (a component's StartRoutine, a task, or `co_yield` from another routine),
// except the immediate write of the From forms. Auto keeps no registry: two motions on one
// property both write it, and the one stepped last in a frame shows.
//
// Each motion's step: at its first step the start is read; then, while the elapsed time is
// below the duration, the elapsed time advances by the frame's delta (landing exactly on
// the duration), the property is written for ease(elapsed / duration) and the routine waits
// a frame; the step after the last animated one writes the exact end value and ends.
//
// Whether a motion looks for a destroyed target differs per motion (see each). A motion
// that does not look, or looks only later, fails with engine::MissingReferenceError when it
// touches a destroyed target, which ends the routine.
#pragma once

#include <functional>
#include <string>

#include "core/motion/Ease.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace engine {
class GameObject;
class Transform;
class SpriteRenderer;
class MeshRenderer;
class LineRenderer;
class TextRenderer;
class SkeletonPlayer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

using Predicate = std::function<bool()>;

class Auto {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;
    using Quaternion = engine::Quaternion;
    using Routine = engine::Routine;
    using Transform = engine::Transform;

    // Local position. Looks for a destroyed transform at every step, the first included,
    // and ends without writing.
    static Routine MoveTo(Transform* transform, Vector3 target, float duration, Easer ease);
    static Routine MoveTo(Transform* transform, Vector3 target, float duration);
    static Routine MoveTo(Transform* transform, Vector3 target, float duration, EaseType ease);
    // World position. Looks at every step once the start has been read.
    static Routine MoveToGlobal(Transform* transform, Vector3 target, float duration, Easer ease);
    static Routine MoveToGlobal(Transform* transform, Vector3 target, float duration, EaseType ease);
    // Puts the object at `from` at once and returns a MoveTo back to where it was.
    static Routine MoveFrom(Transform* transform, Vector3 from, float duration, Easer ease);
    static Routine MoveFrom(Transform* transform, Vector3 from, float duration);
    static Routine MoveFrom(Transform* transform, Vector3 from, float duration, EaseType ease);

    // Local scale. Looks for a destroyed transform at every step after the first.
    static Routine ScaleTo(Transform* transform, Vector3 target, float duration, Easer ease);
    static Routine ScaleTo(Transform* transform, Vector3 target, float duration);
    static Routine ScaleTo(Transform* transform, Vector3 target, float duration, EaseType ease);
    static Routine ScaleFrom(Transform* transform, Vector3 from, float duration, Easer ease);
    static Routine ScaleFrom(Transform* transform, Vector3 from, float duration);
    static Routine ScaleFrom(Transform* transform, Vector3 from, float duration, EaseType ease);
    // A pulse: to `first` in half the duration, then to `second` in the other half, both
    // with the same ease. Looks at every step once the start has been read.
    static Routine ScaleToAndTo(Transform* transform, Vector3 first, Vector3 second, float duration, Easer ease);

    // World rotation, a normalised blend that never overshoots. Looks at every step once the
    // start has been read.
    static Routine GlobalRotateTo(Transform* transform, Quaternion target, float duration, Easer ease);
    static Routine GlobalRotateTo(Transform* transform, Quaternion target, float duration);
    static Routine GlobalRotateTo(Transform* transform, Quaternion target, float duration, EaseType ease);
    // Local rotation. Does not look.
    static Routine RotateTo(Transform* transform, Quaternion target, float duration, Easer ease);
    static Routine RotateTo(Transform* transform, Quaternion target, float duration);
    static Routine RotateTo(Transform* transform, Quaternion target, float duration, EaseType ease);
    // Local Euler angles in degrees, from the angles as read (0..360), not wrapped: from 350
    // to 10 the object turns 340 degrees back. Does not look.
    static Routine RotateTo(Transform* transform, Vector3 targetEuler, float duration, Easer ease);
    static Routine RotateTo(Transform* transform, Vector3 targetEuler, float duration, EaseType ease);
    static Routine RotateFrom(Transform* transform, Quaternion from, float duration, Easer ease);
    static Routine RotateFrom(Transform* transform, Quaternion from, float duration);
    static Routine RotateFrom(Transform* transform, Quaternion from, float duration, EaseType ease);

    // An interface image's colour alpha (red, green and blue as read at the first step); the
    // form without a start starts from the image's alpha at the call. Does not look.
    static Routine FadeTo(engine::ui::Image* image, float target, float duration, Easer ease);
    static Routine FadeTo(engine::ui::Image* image, float start, float target, float duration, Easer ease);
    static Routine FadeTo(engine::ui::Image* image, float start, float target, float duration, EaseType ease);
    // An interface text's colour alpha. Looks at every step once the colour has been read.
    static Routine FadeTo(engine::ui::Text* text, float start, float target, float duration, Easer ease);

    // The alpha of a renderer's own material (red, green and blue as read at the first
    // step). The form without a start starts from the material's alpha at the call. Does
    // not look.
    static Routine FadeTo(engine::SpriteRenderer* renderer, float target, float duration, Easer ease);
    static Routine FadeTo(engine::MeshRenderer* renderer, float target, float duration, Easer ease);
    static Routine FadeTo(engine::MeshRenderer* renderer, float start, float target, float duration, Easer ease);
    static Routine FadeTo(engine::MeshRenderer* renderer, float start, float target, float duration, EaseType ease);
    static Routine FadeTo(engine::LineRenderer* renderer, float target, float duration, Easer ease);
    static Routine FadeTo(engine::LineRenderer* renderer, float start, float target, float duration, Easer ease);
    static Routine FadeTo(engine::LineRenderer* renderer, float start, float target, float duration, EaseType ease);
    // A sprite's colour alpha (red, green and blue as read at the first step). Looks at every
    // step once the colour has been read.
    static Routine FadeTo(engine::SpriteRenderer* sprite, float start, float target, float duration, Easer ease);
    static Routine FadeTo(engine::SpriteRenderer* sprite, float start, float target, float duration, EaseType ease);
    // All four channels of a sprite's colour to the same value: it darkens as it fades.
    // Does not look.
    static Routine FadeAndDarkTo(engine::SpriteRenderer* sprite, float start, float target, float duration, Easer ease);
    static Routine FadeAndDarkTo(engine::SpriteRenderer* sprite, float start, float target, float duration,
                                 EaseType ease);
    // A world text's colour alpha. Looks at every step once the colour has been read.
    static Routine FadeTo(engine::TextRenderer* text, float start, float target, float duration, Easer ease);
    // All four channels of a skeleton's tint to the same value; the ease is looked up at the
    // first step. Looks at every step, the first included.
    static Routine FadeTo(engine::SkeletonPlayer* skeleton, float start, float target, float duration, EaseType ease);

    // Quadratic flights through `control` to `target`, from where the object is at the first
    // step. CurveTo works on the local position and does not look.
    static Routine CurveTo(Transform* transform, Vector3 control, Vector3 target, float duration, Easer ease);
    static Routine CurveTo(Transform* transform, Vector3 control, Vector3 target, float duration);
    static Routine CurveTo(Transform* transform, Vector3 control, Vector3 target, float duration, EaseType ease);
    // Puts the object at `from` at once and returns a CurveTo back to where it was.
    static Routine CurveFrom(Transform* transform, Vector3 control, Vector3 from, float duration, Easer ease);
    static Routine CurveFrom(Transform* transform, Vector3 control, Vector3 from, float duration);
    static Routine CurveFrom(Transform* transform, Vector3 control, Vector3 from, float duration, EaseType ease);
    // World position; with `lookAt` the object turns about z to face along its flight, its
    // right-pointing axis `angleDiff` degrees off the direction. Looks at every step once the
    // start has been read.
    static Routine CurveToGlobal(Transform* transform, Vector3 control, Vector3 target, float duration, Easer ease,
                                 bool lookAt, float angleDiff);
    static Routine CurveToGlobal(Transform* transform, Vector3 control, Vector3 target, float duration, EaseType ease);
    static Routine CurveToGlobalLookAt(Transform* transform, Vector3 control, Vector3 target, float duration, Easer ease,
                                       float angleDiff);
    // Cubic flights through p1 and p2 to p3 in world space, as CurveToGlobal.
    static Routine Bezier4Global(Transform* transform, Vector3 p1, Vector3 p2, Vector3 p3, float duration, Easer ease,
                                 bool lookAt, float angleDiff);
    static Routine Bezier4Global(Transform* transform, Vector3 p1, Vector3 p2, Vector3 p3, float duration, EaseType ease);
    static Routine Bezier4GlobalLookAt(Transform* transform, Vector3 p1, Vector3 p2, Vector3 p3, float duration,
                                       Easer ease, float angleDiff);

    // A new random local offset within ±amount per axis every frame for `duration`, then
    // exactly back to the start. Does not look.
    static Routine Shake(Transform* transform, Vector3 amount, float duration);
    static Routine Shake(Transform* transform, float amount, float duration);

    // Waits out `duration` seconds of game time, a frame at a time; 0 ends at once.
    static Routine Wait(float duration);
    // Ends at the first step at which the predicate holds (the first one included).
    static Routine WaitUntil(Predicate predicate);

    // Sawtooth of the game time: from `from` to `to` in `duration` seconds, then back to
    // `from`; `offset` shifts the cycle by that share of the period.
    static float Loop(float duration, float from, float to, float offset = 0.0f);
    static Vector3 Loop(float duration, Vector3 from, Vector3 to, float offset = 0.0f);
    static Quaternion Loop(float duration, Quaternion from, Quaternion to, float offset = 0.0f);
    // Sine swing of the game time between `from` and `to` with a period of `duration`.
    static float Wave(float duration, float from, float to, float offset = 0.0f);
    static Vector3 Wave(float duration, Vector3 from, Vector3 to, float offset = 0.0f);
    static Quaternion Wave(float duration, Quaternion from, Quaternion to, float offset = 0.0f);

    // After `delay` seconds of game time (at the earliest the next frame), as a task of the
    // current scene: deactivates, destroys, or returns the object to its pool, unless it has
    // been destroyed meanwhile. Leaving the scene first drops the action.
    static void DeactivateSelf(engine::GameObject* gameObject, float delay);
    static void DestroySelf(engine::GameObject* gameObject, float delay);
    static void RecycleSelf(engine::GameObject* gameObject, float delay);

    // A descendant by name: the direct children first (a name with '/' is a path below the
    // parent), then each child's subtree in child order. The parent itself never matches.
    static Transform* FindDeepChild(Transform* parent, const std::string& name);

    // The touch's movement scaled from its own time to the frame's time, the factor capped
    // at the larger screen side / 100 (taken at the first call and kept).
    static Vector2 FixedTouchDelta(const engine::Touch& touch);
    // The same without the cap.
    static Vector2 FixedTouchDelta2(const engine::Touch& touch);

    // The cap of FixedTouchDelta; -99 until first use.
    static float maxTouchDeltaFactor;
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(Auto);

}  // namespace tamrik
