// The step that Auto's motions share, and the small helpers its sources build them with.
#pragma once

#include <utility>

#include "core/motion/Ease.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace tamrik::motion {

// Whether a motion looks for a destroyed target, and from when. A motion that looks ends
// quietly without writing; one that does not fails when it touches the target.
enum class Looks {
    Never,        // never looks
    OnceStarted,  // at every step once the start has been read
    Always,       // at every step, the first included (before the start is read)
};

using GameObjectRef = engine::Ref<engine::GameObject>;

// The object a motion of this transform works on; a null transform gives a null reference.
inline GameObjectRef OwnerOf(engine::Transform* t) { return GameObjectRef(t ? t->gameObject() : nullptr); }

// Advances by the frame's delta, landing exactly on the duration.
inline void Advance(float& elapsed, float duration) {
    const float dt = engine::Time::deltaTime();
    if (duration - elapsed <= dt) elapsed = duration;
    else elapsed += dt;
}

// A missing ease moves linearly.
inline Easer OrLinear(Easer ease) { return ease ? std::move(ease) : Ease::Linear; }

// The common step of a motion. At its first step `readStart(target)` reads the start;
// then, while the elapsed time is below the duration, the elapsed time advances,
// `at(target, start, ease(elapsed / duration))` writes the property and the routine
// waits a frame; the step after the last animated one calls `end(target, start)`, which
// writes the exact end value.
template <typename T, typename ReadStart, typename At, typename End>
engine::Routine Run(engine::Ref<T> target, float duration, Easer ease, Looks looks, ReadStart readStart, At at,
                    End end) {
    if (looks == Looks::Always && !target) co_return;
    const auto start = readStart(target);
    float elapsed = 0.0f;
    for (;;) {
        if (looks != Looks::Never && !target) co_return;
        if (!(elapsed < duration)) {
            end(target, start);
            co_return;
        }
        Advance(elapsed, duration);
        at(target, start, ease(elapsed / duration));
        co_yield nullptr;
    }
}

// A graphic's colour alpha from `start` to `target`, red, green and blue as read at the
// first step.
template <typename G>
engine::Routine AlphaFade(engine::Ref<G> graphic, float start, float target, float duration, Easer ease,
                          Looks looks) {
    return Run(
        std::move(graphic), duration, std::move(ease), looks,
        [](const engine::Ref<G>& g) { return g->color(); },
        [start, target](const engine::Ref<G>& g, engine::Color color, float e) {
            g->setColor(engine::Color{color.r, color.g, color.b, start + (target - start) * e});
        },
        [target](const engine::Ref<G>& g, engine::Color color) {
            g->setColor(engine::Color{color.r, color.g, color.b, target});
        });
}

}  // namespace tamrik::motion
