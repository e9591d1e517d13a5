// The tweening library's front door: make tweens and sequences, reach all tweens of one
// target, and set the defaults.
//
//   engine::Tweens::Init();                                   // defaults, once at start-up
//   engine::Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.2f)
//       ->SetTarget(owner);
//   engine::Tweens::Kill(tr);                                 // every tween of that transform
#pragma once

#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Transform;

class Tweens {
public:
    // Sets the defaults of new tweens and the room kept for running ones. Optional: the
    // library starts itself with the defaults of TweenSettings on first use.
    static void Init(const TweenSettings& settings = TweenSettings{});
    static const TweenSettings& settings();

    // Value tweens from what the getter reads when the tween starts to `end`.
    static Tweener<float>::Ptr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tweener<Vector2>::Ptr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                                    float duration);
    static Tweener<Vector3>::Ptr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                                    float duration);
    static Tweener<Color>::Ptr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // A colour's alpha only; red, green and blue are left as the getter reads them.
    static Tween::Ptr ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                              float duration);

    static Sequence::Ptr NewSequence();

    // Transform shortcuts; each tween's target is the transform.
    static Tween::Ptr Move(Transform* t, Vector3 end, float duration);
    static Tween::Ptr MoveX(Transform* t, float end, float duration);
    static Tween::Ptr MoveY(Transform* t, float end, float duration);
    static Tween::Ptr LocalMove(Transform* t, Vector3 end, float duration);
    static Tween::Ptr LocalMoveX(Transform* t, float end, float duration);
    static Tween::Ptr LocalMoveY(Transform* t, float end, float duration);
    static Tween::Ptr Scale(Transform* t, Vector3 end, float duration);
    static Tween::Ptr Scale(Transform* t, float end, float duration);
    // Turns to Euler angles (degrees), each angle the short way round.
    static Tween::Ptr Rotate(Transform* t, Vector3 endEuler, float duration);
    static Tween::Ptr LocalRotate(Transform* t, Vector3 endEuler, float duration);
    // Swings the local scale or position by `punch` and back, `vibrato` swings, each swing
    // back passing the start by `elasticity` (0..1) of the swing out.
    static Tween::Ptr PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween::Ptr PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    // Shakes the local position or scale by random offsets up to `strength` per axis,
    // `vibrato` of them, ending exactly where it started.
    static Tween::Ptr ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, bool fadeOut = true);
    static Tween::Ptr ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, bool fadeOut = true);

    // Every running top-level tween (sequences included) with this target. Returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform* target, bool complete = false);
    static int Complete(const Object* target);
    static int Complete(const Transform* target);
    static int KillAll(bool complete = false);
    static int CompleteAll();
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Transform* target);
    static int ActiveCount();
    static int PlayingCount();

    // Registers a tween made elsewhere (a tween type of another library) so that it plays.
    template <typename T>
    static std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        TweenManager::Get().Add(tween);
        return tween;
    }
};

}  // namespace engine
