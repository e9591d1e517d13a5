// A fair scripted player for headless runs: it sees what a player sees (the balls on the
// paths, the shooter's current and next ball), never the balls still to enter. When it may
// shoot it picks the ball of its colour where a shot makes a run of three or more (else a pair,
// at most one in a while),
// with a clear line of fire, leads it by the chain's movement, aims and clicks; when only the
// next ball has a use it swaps; with nothing to aim at it fires off the field. On a boss level
// it shoots the boss whenever it stands in a clear line of fire, unless the balls are near a
// hole and a run of three is on offer.
//
// Played as a person plays, it aims with a normally distributed error, waits a reaction time
// between shots, swaps only when the next ball plainly fits better and never uses a booster;
// its chances come from its own seed, so a run repeats.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/Math.h"
#include "level/WBallType.h"

namespace tamrik {

class WBall;

class ScriptedPlayer {
public:
    struct Human {
        double aimErrorDegrees = 3.0;  // standard deviation of the aim
        double reactionMin = 0.3;      // game seconds between a shot and the next press
        double reactionMax = 0.6;
        uint32_t seed = 1;
    };

    ScriptedPlayer() = default;
    explicit ScriptedPlayer(const Human& human) : m_human(human), m_rng(human.seed) {}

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
    // Whether the human-like player swaps: only when the next ball makes a run of three and
    // the current one makes none. The perfect player swaps whenever the next makes a longer run.
    static bool HumanSwaps(const std::optional<Target>& mine, const std::optional<Target>& other);
    // The aim point turned about the shooter by `degrees` (counter-clockwise).
    static engine::Vector3 TurnAim(engine::Vector3 from, engine::Vector3 aim, double degrees);
    // Where to throw a ball that has no use: a point two units from the shooter in a direction
    // no ball blocks, straight up when every direction is blocked.
    static engine::Vector3 FindThrowPoint();
    // For a blast on the shooter (a chakra fire ball, a bomb): the chain ball nearest a hole
    // that a straight shot reaches.
    static std::optional<Target> FindBlastTarget();
    // Whether the straight line from `from` to `to` passes `clearance` or more from the centre
    // of every ball but the target that lies before it.
    static bool ClearLine(engine::Vector2 from, engine::Vector2 to, const WBall* target,
                          const std::vector<WBall*>& balls, float clearance);
    // A ball on the paths and where it stands in the world, looked up once for the many lines
    // of fire a move weighs.
    struct SeenBall {
        WBall* ball;
        engine::Vector2 at;
    };
    static std::vector<SeenBall> BallsInSight();
    static bool ClearLine(engine::Vector2 from, engine::Vector2 to, const WBall* target,
                          const std::vector<SeenBall>& balls, float clearance);
    // The screen point to press for a shot at `world`: nearer the shooter along the same aim
    // when the point lies under the display's buttons, where a press would not reach the field.
    static engine::Vector2 FieldPress(engine::Vector3 world);

    int shotsQueued = 0;
    int swaps = 0;

private:
    void Click(engine::Vector3 world);
    int m_waitFrames = 0;
    bool m_released = true;
    std::optional<Human> m_human;
    std::mt19937 m_rng;
    double m_nextPressTime = 0.0;
    static constexpr double kPairPause = 0.6;
    double m_lastPairTime = -1.0;
};

}  // namespace tamrik
