// What the homing flyers of the hole throws (snow flakes, gum) share: the test for a target
// that went back to its pool, the straight step toward the target and the search for a new
// target when the old one was pooled.
#pragma once

#include "core/Random.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Component;
class Transform;
}

namespace tamrik {

class WBall;

class HomingFlight {
public:
    static constexpr float kStep = 0.15f;
    static constexpr float kArrivalDistance = 0.42f;

    // The ball lies where pooled balls wait.
    static bool IsPooled(const WBall* ball);
    // The distance in the x-y plane from the flyer to the target.
    static float Distance(const engine::Transform* flyer, const WBall* target);
    // Moves the flyer toward the target by at most `step` (landing on it when closer), at depth 0.
    static void StepToward(engine::Transform* flyer, const WBall* target, float step);

    enum class Retarget { NewTarget, KeepOld, NoneLeft };
    // A path drawn uniformly: when it has chains, a random plain ball of it (none left: NoneLeft);
    // a path without chains keeps the old target for now.
    static Retarget FindNewTarget(RandomSource& random, WBall*& target);

    // One frame of a throw: a flyer whose target is gone, or has no plain ball left to go for,
    // removes itself; one whose target was pooled picks a new one; otherwise it steps toward
    // its target. Gives the target once the flyer has arrived at it.
    static WBall* Fly(engine::Component& flyer, engine::Ref<WBall>& flyTo, RandomSource& random);
};

}  // namespace tamrik
