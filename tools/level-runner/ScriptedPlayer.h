// A fair scripted player for headless runs: it sees what a player sees (the balls on the
// paths, the shooter's current and next ball), never the balls still to enter. When it may
// shoot it picks the ball of its colour where a shot makes a run of three or more (else a pair),
// with a clear line of fire, leads it by the chain's movement, aims and clicks; when only the
// next ball has a use it swaps; with nothing to aim at it fires off the field. On a boss level
// it shoots the boss whenever it stands in a clear line of fire, unless the balls are near a
// hole and a run of three is on offer.
#pragma once

#include <optional>

#include "engine/Math.h"
#include "level/WBallType.h"

namespace tamrik {

class WBall;

class ScriptedPlayer {
public:
    struct Target {
        engine::Vector3 point;  // world point to aim at
        int runLength = 0;      // the run the shot makes
    };

    // Called once per frame before the frame runs: queues the pointer events of its move.
    void Act();
    // The best target for a ball of this type, if any.
    static std::optional<Target> FindTarget(WBallType type);
    // The boss, while it stands in sight with a clear line of fire.
    static std::optional<Target> FindBossTarget();
    // For a blast on the shooter (a chakra fire ball, a bomb): the chain ball nearest a hole
    // that a straight shot reaches.
    static std::optional<Target> FindBlastTarget();

    int shotsQueued = 0;
    int swaps = 0;

private:
    void Click(engine::Vector3 world);
    int m_waitFrames = 0;
    bool m_released = true;
};

}  // namespace tamrik
