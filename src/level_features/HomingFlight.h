// What the homing flyers of the hole throws (snow flakes, gum) share: the test for a target
// that went back to its pool, the straight step toward the target and the search for a new
// target when the old one was pooled.
#pragma once

#include "core/Random.h"
#include "engine/Math.h"

namespace engine {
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
};

}  // namespace tamrik
