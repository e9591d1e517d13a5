/*
 * Widens the trail's local x scale from zero to one in a routine started on enable, one step per
 * frame.
 */
#include "level/WballTrailScaler.h"

#include "engine/GameObject.h"

namespace tamrik {

void WballTrailScaler::OnEnable() {
    // The component comes in as a parameter because a capture would die with this local lambda
    // while the coroutine still runs.
    auto grow = [](WballTrailScaler* self) -> engine::Routine {
        // With growFrames 5 the x scale goes 0, 0.2, 0.4, 0.6, 0.8, 1; the <= is what gives the
        // last, full step.
        while (self->grownFrames <= self->growFrames) {
            engine::Transform* t = self->transform();
            const engine::Vector3 s = t->localScale();
            t->setLocalScale({engine::Mathf::Clamp01(self->grownFrames / self->growFrames), s.y, s.z});
            self->grownFrames += 1.0f;
            co_yield engine::WaitEndOfFrame();
        }
    };
    StartRoutine(grow(this));
}

}  // namespace tamrik
