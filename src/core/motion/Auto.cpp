// Moves, scales, rotations and fades of Auto.
#include "core/motion/Auto.h"

#include "core/motion/MotionStep.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace tamrik {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;

namespace {

using motion::Advance;
using motion::GameObjectRef;
using motion::OrLinear;
using motion::OwnerOf;


// ---------------------------------------------------------------------------------------
// Moves and scales

Routine MoveToRoutine(GameObjectRef go, Vector3 target, float duration, Easer ease) {
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::Always,
        [](const GameObjectRef& g) { return g->transform()->localPosition(); },
        [target](const GameObjectRef& g, Vector3 start, float e) {
            g->transform()->setLocalPosition(start + (target - start) * e);
        },
        [target](const GameObjectRef& g, Vector3) { g->transform()->setLocalPosition(target); });
}

Routine MoveToGlobalRoutine(GameObjectRef go, Vector3 target, float duration, Easer ease) {
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::OnceStarted,
        [](const GameObjectRef& g) { return g->transform()->position(); },
        [target](const GameObjectRef& g, Vector3 start, float e) {
            g->transform()->setPosition(start + (target - start) * e);
        },
        [target](const GameObjectRef& g, Vector3) { g->transform()->setPosition(target); });
}

Routine ScaleToRoutine(GameObjectRef go, Vector3 target, float duration, Easer ease) {
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::OnceStarted,
        [](const GameObjectRef& g) { return g->transform()->localScale(); },
        [target](const GameObjectRef& g, Vector3 start, float e) {
            g->transform()->setLocalScale(start + (target - start) * e);
        },
        [target](const GameObjectRef& g, Vector3) { g->transform()->setLocalScale(target); });
}

Routine ScaleToAndToRoutine(GameObjectRef go, Vector3 first, Vector3 second, float duration, Easer ease) {
    const float hduration = duration * 0.5f;
    float elapsed2 = 0.0f;
    const Vector3 start2 = go->transform()->localScale();
    const Vector3 range2 = first - start2;
    float elapsed = 0.0f;
    Vector3 start, range;
    bool secondHalf = false;
    for (;;) {
        if (!go) co_return;
        Transform* t = go->transform();
        if (!secondHalf) {
            if (elapsed2 < hduration) {
                Advance(elapsed2, hduration);
                const float e = ease(elapsed2 / hduration);
                t->setLocalScale(start2 + range2 * e);
                co_yield nullptr;
                continue;
            }
            // The turn: the first scale exactly, then the second half from there, this step.
            t->setLocalScale(first);
            secondHalf = true;
            start = t->localScale();
            range = second - start;
        }
        if (!(elapsed < hduration)) {
            t->setLocalScale(second);
            co_return;
        }
        Advance(elapsed, hduration);
        const float e = ease(elapsed / hduration);
        t->setLocalScale(start + range * e);
        co_yield nullptr;
    }
}

// ---------------------------------------------------------------------------------------
// Rotations

Routine GlobalRotateToRoutine(GameObjectRef go, Quaternion target, float duration, Easer ease) {
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::OnceStarted,
        [](const GameObjectRef& g) { return g->transform()->rotation(); },
        [target](const GameObjectRef& g, Quaternion start, float e) {
            g->transform()->setRotation(Quaternion::Lerp(start, target, e));
        },
        [target](const GameObjectRef& g, Quaternion) { g->transform()->setRotation(target); });
}

Routine RotateToRoutine(GameObjectRef go, Quaternion target, float duration, Easer ease) {
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::Never,
        [](const GameObjectRef& g) { return g->transform()->localRotation(); },
        [target](const GameObjectRef& g, Quaternion start, float e) {
            g->transform()->setLocalRotation(Quaternion::Lerp(start, target, e));
        },
        [target](const GameObjectRef& g, Quaternion) { g->transform()->setLocalRotation(target); });
}

Routine RotateToEulerRoutine(GameObjectRef go, Vector3 target, float duration, Easer ease) {
    return motion::Run(
        std::move(go), duration, std::move(ease), motion::Looks::Never,
        [](const GameObjectRef& g) { return g->transform()->localEulerAngles(); },
        [target](const GameObjectRef& g, Vector3 start, float eased) {
            const float e = engine::Mathf::Clamp01(eased);
            g->transform()->setLocalEulerAngles(Vector3{start.x + (target.x - start.x) * e,
                                                        start.y + (target.y - start.y) * e,
                                                        start.z + (target.z - start.z) * e});
        },
        [target](const GameObjectRef& g, Vector3) { g->transform()->setLocalEulerAngles(target); });
}

// ---------------------------------------------------------------------------------------
// Fades

// The material's alpha; the renderer hands out its own material each time it is asked.
template <typename R>
Routine MaterialFadeRoutine(Ref<R> renderer, float start, float target, float duration, Easer ease) {
    return motion::Run(
        std::move(renderer), duration, std::move(ease), motion::Looks::Never,
        [](const Ref<R>& r) { return r->material()->color(); },
        [start, target](const Ref<R>& r, Color color, float e) {
            r->material()->setColor(Color{color.r, color.g, color.b, start + (target - start) * e});
        },
        [target](const Ref<R>& r, Color color) { r->material()->setColor(Color{color.r, color.g, color.b, target}); });
}

template <typename R>
Routine MaterialFadeFromCurrent(R* renderer, float target, float duration, Easer ease) {
    const float start = Ref<R>(renderer)->material()->color().a;
    return MaterialFadeRoutine(Ref<R>(renderer), start, target, duration, OrLinear(std::move(ease)));
}

Routine FadeAndDarkRoutine(Ref<engine::SpriteRenderer> sprite, float start, float target, float duration, Easer ease) {
    using SpriteRef = Ref<engine::SpriteRenderer>;
    return motion::Run(
        std::move(sprite), duration, std::move(ease), motion::Looks::Never,
        // read at the first step, as the other fades do; not used
        [](const SpriteRef& s) { return s->color(); },
        [start, target](const SpriteRef& s, Color, float e) {
            const float v = start + (target - start) * e;
            s->setColor(Color{v, v, v, v});
        },
        [target](const SpriteRef& s, Color) { s->setColor(Color{target, target, target, target}); });
}

Routine SkeletonFadeRoutine(Ref<engine::SkeletonPlayer> skeleton, float start, float target, float duration,
                            EaseType easeType) {
    Easer ease;
    float elapsed = 0.0f;
    float range = 0.0f;
    for (bool first = true;; first = false) {
        if (!skeleton) co_return;
        if (first) {
            ease = Ease::FromType(easeType);
            range = target - start;
        }
        if (!(elapsed < duration)) {
            skeleton->setColor(Color{target, target, target, target});
            co_return;
        }
        Advance(elapsed, duration);
        const float v = start + range * ease(elapsed / duration);
        skeleton->setColor(Color{v, v, v, v});
        co_yield nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Moves

Routine Auto::MoveTo(Transform* t, Vector3 target, float duration, Easer ease) {
    return MoveToRoutine(OwnerOf(t), target, duration, OrLinear(std::move(ease)));
}
Routine Auto::MoveTo(Transform* t, Vector3 target, float duration) { return MoveTo(t, target, duration, Ease::Linear); }
Routine Auto::MoveTo(Transform* t, Vector3 target, float duration, EaseType ease) {
    return MoveTo(t, target, duration, Ease::FromType(ease));
}

Routine Auto::MoveToGlobal(Transform* t, Vector3 target, float duration, Easer ease) {
    return MoveToGlobalRoutine(OwnerOf(t), target, duration, OrLinear(std::move(ease)));
}
Routine Auto::MoveToGlobal(Transform* t, Vector3 target, float duration, EaseType ease) {
    return MoveToGlobal(t, target, duration, Ease::FromType(ease));
}

Routine Auto::MoveFrom(Transform* t, Vector3 from, float duration, Easer ease) {
    GameObjectRef go = OwnerOf(t);
    const Vector3 back = go->transform()->localPosition();
    go->transform()->setLocalPosition(from);
    return MoveTo(t, back, duration, std::move(ease));
}
Routine Auto::MoveFrom(Transform* t, Vector3 from, float duration) { return MoveFrom(t, from, duration, Ease::Linear); }
Routine Auto::MoveFrom(Transform* t, Vector3 from, float duration, EaseType ease) {
    return MoveFrom(t, from, duration, Ease::FromType(ease));
}

// ---------------------------------------------------------------------------------------
// Scales

Routine Auto::ScaleTo(Transform* t, Vector3 target, float duration, Easer ease) {
    return ScaleToRoutine(OwnerOf(t), target, duration, OrLinear(std::move(ease)));
}
Routine Auto::ScaleTo(Transform* t, Vector3 target, float duration) { return ScaleTo(t, target, duration, Ease::Linear); }
Routine Auto::ScaleTo(Transform* t, Vector3 target, float duration, EaseType ease) {
    return ScaleTo(t, target, duration, Ease::FromType(ease));
}

Routine Auto::ScaleFrom(Transform* t, Vector3 from, float duration, Easer ease) {
    GameObjectRef go = OwnerOf(t);
    const Vector3 back = go->transform()->localScale();
    go->transform()->setLocalScale(from);
    return ScaleTo(t, back, duration, std::move(ease));
}
Routine Auto::ScaleFrom(Transform* t, Vector3 from, float duration) { return ScaleFrom(t, from, duration, Ease::Linear); }
Routine Auto::ScaleFrom(Transform* t, Vector3 from, float duration, EaseType ease) {
    return ScaleFrom(t, from, duration, Ease::FromType(ease));
}

Routine Auto::ScaleToAndTo(Transform* t, Vector3 first, Vector3 second, float duration, Easer ease) {
    return ScaleToAndToRoutine(OwnerOf(t), first, second, duration, OrLinear(std::move(ease)));
}

// ---------------------------------------------------------------------------------------
// Rotations

Routine Auto::GlobalRotateTo(Transform* t, Quaternion target, float duration, Easer ease) {
    return GlobalRotateToRoutine(OwnerOf(t), target, duration, OrLinear(std::move(ease)));
}
Routine Auto::GlobalRotateTo(Transform* t, Quaternion target, float duration) {
    return GlobalRotateTo(t, target, duration, Ease::Linear);
}
Routine Auto::GlobalRotateTo(Transform* t, Quaternion target, float duration, EaseType ease) {
    return GlobalRotateTo(t, target, duration, Ease::FromType(ease));
}

Routine Auto::RotateTo(Transform* t, Quaternion target, float duration, Easer ease) {
    return RotateToRoutine(OwnerOf(t), target, duration, OrLinear(std::move(ease)));
}
Routine Auto::RotateTo(Transform* t, Quaternion target, float duration) { return RotateTo(t, target, duration, Ease::Linear); }
Routine Auto::RotateTo(Transform* t, Quaternion target, float duration, EaseType ease) {
    return RotateTo(t, target, duration, Ease::FromType(ease));
}

Routine Auto::RotateTo(Transform* t, Vector3 targetEuler, float duration, Easer ease) {
    return RotateToEulerRoutine(OwnerOf(t), targetEuler, duration, OrLinear(std::move(ease)));
}
Routine Auto::RotateTo(Transform* t, Vector3 targetEuler, float duration, EaseType ease) {
    return RotateTo(t, targetEuler, duration, Ease::FromType(ease));
}

Routine Auto::RotateFrom(Transform* t, Quaternion from, float duration, Easer ease) {
    GameObjectRef go = OwnerOf(t);
    const Quaternion back = go->transform()->localRotation();
    go->transform()->setLocalRotation(from);
    return RotateTo(t, back, duration, std::move(ease));
}
Routine Auto::RotateFrom(Transform* t, Quaternion from, float duration) { return RotateFrom(t, from, duration, Ease::Linear); }
Routine Auto::RotateFrom(Transform* t, Quaternion from, float duration, EaseType ease) {
    return RotateFrom(t, from, duration, Ease::FromType(ease));
}

// ---------------------------------------------------------------------------------------
// Fades

Routine Auto::FadeTo(engine::SpriteRenderer* r, float target, float duration, Easer ease) {
    return MaterialFadeFromCurrent(r, target, duration, std::move(ease));
}
Routine Auto::FadeTo(engine::MeshRenderer* r, float target, float duration, Easer ease) {
    return MaterialFadeFromCurrent(r, target, duration, std::move(ease));
}
Routine Auto::FadeTo(engine::MeshRenderer* r, float start, float target, float duration, Easer ease) {
    return MaterialFadeRoutine(Ref<engine::MeshRenderer>(r), start, target, duration, OrLinear(std::move(ease)));
}
Routine Auto::FadeTo(engine::MeshRenderer* r, float start, float target, float duration, EaseType ease) {
    return FadeTo(r, start, target, duration, Ease::FromType(ease));
}
Routine Auto::FadeTo(engine::LineRenderer* r, float target, float duration, Easer ease) {
    return MaterialFadeFromCurrent(r, target, duration, std::move(ease));
}
Routine Auto::FadeTo(engine::LineRenderer* r, float start, float target, float duration, Easer ease) {
    return MaterialFadeRoutine(Ref<engine::LineRenderer>(r), start, target, duration, OrLinear(std::move(ease)));
}
Routine Auto::FadeTo(engine::LineRenderer* r, float start, float target, float duration, EaseType ease) {
    return FadeTo(r, start, target, duration, Ease::FromType(ease));
}

Routine Auto::FadeTo(engine::SpriteRenderer* s, float start, float target, float duration, Easer ease) {
    return motion::AlphaFade(Ref<engine::SpriteRenderer>(s), start, target, duration, OrLinear(std::move(ease)),
                               motion::Looks::OnceStarted);
}
Routine Auto::FadeTo(engine::SpriteRenderer* s, float start, float target, float duration, EaseType ease) {
    return FadeTo(s, start, target, duration, Ease::FromType(ease));
}

Routine Auto::FadeAndDarkTo(engine::SpriteRenderer* s, float start, float target, float duration, Easer ease) {
    return FadeAndDarkRoutine(Ref<engine::SpriteRenderer>(s), start, target, duration, OrLinear(std::move(ease)));
}
Routine Auto::FadeAndDarkTo(engine::SpriteRenderer* s, float start, float target, float duration, EaseType ease) {
    return FadeAndDarkTo(s, start, target, duration, Ease::FromType(ease));
}

Routine Auto::FadeTo(engine::TextRenderer* text, float start, float target, float duration, Easer ease) {
    return motion::AlphaFade(Ref<engine::TextRenderer>(text), start, target, duration, OrLinear(std::move(ease)),
                               motion::Looks::OnceStarted);
}

Routine Auto::FadeTo(engine::SkeletonPlayer* skeleton, float start, float target, float duration, EaseType ease) {
    return SkeletonFadeRoutine(Ref<engine::SkeletonPlayer>(skeleton), start, target, duration, ease);
}

}  // namespace tamrik
