// Destroys many balls at once for the shots and boosters that do so: every ball of the hit
// ball's colour, every ball inside a circle, every ball inside a wedge seen from the shooter.
// Ice and gum absorb a hit; stone, gem, lava and dragonfly balls are left alone. The marked
// balls are reported to the rechainer as one booster tally.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "level/WBallType.h"

namespace tamrik {

class WBall;

class WBallsDestroyer {
public:
    using ConditionDelegate = std::function<bool(const WBall*)>;

    static void DestroyAllSameColor(WBallType type);
    static void DestroyInRadius(engine::Vector3 center, double radius);
    static void DestroyInAngle(engine::Vector3 target, float angle);
    // The common walk over every ball of every path; answers how many were marked.
    static int DestroyAllBallsIfCondition(const ConditionDelegate& condition);

    static bool ConditionIsColor(const WBall* ball, WBallType type);
    static bool ConditionIsSameColor(const WBall* ball);
};

}  // namespace tamrik
