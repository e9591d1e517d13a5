// Destroys many balls at once for the shots and boosters that do so: every ball of the hit
// ball's colour, every ball inside a circle, every ball inside a wedge seen from the shooter.
// Ice and gum absorb a hit; stone, gem, lava and dragonfly balls are left alone. The marked
// balls are reported to the rechainer as one booster tally. The twister's tornado takes every
// second ball of the level instead.
#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"
#include "level/WBallType.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;

class WBallsDestroyer {
public:
    using ConditionDelegate = std::function<bool(const WBall*)>;

    // State of the call under way.
    static inline int destroyedCount = 0;
    static inline engine::Vector3 destroyedPositionSum{};
    static inline engine::Vector3 areaCenter{};
    static inline double areaRadius = 0.0;
    static inline engine::Vector3 wedgeEdgeA{};
    static inline engine::Vector3 wedgeEdgeB{};

    // Every ball of the colour family of the ball the shot hit (the argument is not read).
    static void DestroyAllSameColor(WBallType type);
    // Every ball whose centre lies strictly within the radius, in the x-y plane.
    static void DestroyInRadius(engine::Vector3 center, double radius);
    // Every ball inside the wedge seen from the shooter whose edges are the target turned by
    // -angle and +angle about the shooter.
    static void DestroyInAngle(engine::Vector3 target, float angle);
    // Every second ball of the level (by one count over all paths and chains, starting at 0),
    // destroyable and neither a start bomb nor a start rocket: what the twister's tornado takes.
    static std::vector<WBall*> TornadoBalls();

    // The common walk over every ball of every path; answers how many were marked.
    static int DestroyAllBallsIfCondition(const ConditionDelegate& condition);

    static bool ConditionIsColor(const WBall* ball, WBallType type);
    static bool ConditionIsSameColor(const WBall* ball);
    static bool ConditionIsInArea(const WBall* ball);
    static bool ConditionIsInAngle(const WBall* ball);

    static void ResetStatics();
};

TAMRIK_RESET_STATICS(WBallsDestroyer);

}  // namespace tamrik
