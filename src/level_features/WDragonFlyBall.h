// The dragonfly sitting on a dragonfly ball: a child of the carrying ball that draws the ball
// and its dragonfly. Each fixed tick it rolls the ball's look; once the ball is the one nearest
// the hole it takes the ball out of its chain and rolls it on alone, speeding up by 3 steps a
// tick to 270. Past the path's end the dragonfly leaves the ball: the visual's animator plays
// the fly-away, whose events lift the dragonfly aside (takePosition) and then fly it to the
// collection point (flyAway), where it scores 1000 points and counts as collected.
#pragma once

#include <string>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class Renderer;
class SkeletonPlayer;
}

namespace tamrik {

class WBall;
class WLevelPath;

class WDragonFlyBall : public engine::Component {
public:
    // The dragonfly's own animations: sitting, and flapping hard once it leaves the hole.
    static inline const std::string DragonIdleAnimationId = "xlhjdhdj1";
    static inline const std::string DragonHoleAnimationId = "xlhjdhdj3";
    static inline const std::string DragonReleaseAllAnimationId = "xlhjdhdj3";
    // The visual's animator table and its states.
    static constexpr const char* kControllerName = "DragonFlyBall";
    static constexpr const char* kIdleState = "DragonFlyIdle";
    static constexpr const char* kFlyAwayState = "DrafonFlyAway";
    static constexpr const char* kToTargetState = "DragonFlyToTarget";
    static constexpr const char* kGoneState = "DragonFlyGone";
    // The detached ball's top speed in path steps a tick, and the flight's length in seconds.
    static constexpr int kMaxOwnSpeed = 270;
    static constexpr float kFlightSeconds = 0.6f;

    engine::Ref<WBall> attachedBall;
    engine::Ref<WLevelPath> levelPath;
    engine::Ref<engine::Animator> animator;
    bool initialized = false;
    // Past the path's end: the dragonfly flies off.
    bool inHole = false;
    bool animatorPaused = false;
    // Still riding in its chain.
    bool attachedToChain = true;
    // The ball's own speed once detached.
    int stepsOfMoving = 0;
    // The speed the ball's look rolls by.
    float tempBallSpeed = 0.0f;
    // Roll of the ball's look per unit of speed.
    float rollingSpeed = 0.01f;
    bool endHandled = false;
    // The collection point.
    engine::Ref<engine::GameObject> flyTarget;
    // The part of the visual kept upright; it flies off at the end.
    engine::Ref<engine::GameObject> noRotationRoot;
    engine::Ref<engine::SkeletonPlayer> DragonflyAnimation;
    // What draws the dragonfly; it moves in front of everything for the flight.
    engine::Ref<engine::Renderer> DragonflyRenderer;

    // Binds the visual to its carrying ball.
    void InitObject(WBall* ball);
    // Animation events of the fly-away.
    void takePosition();
    void flyAway();
    // A side offset of the lift: uniform in [0.8, 2] or in [-2, -0.8], each side equally likely.
    static float RandomSideOffset(RandomSource& random);
    // Registers the visual's animator table unless one is registered already: idle, and the
    // fly-away that calls takePosition at once and flyAway once the lift is over.
    static void DefineAnimatorStates();

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    bool IsLastBallInPath() const;
    void UnattachFromChain();
    void MoveInPath(int steps);
    void PauseAnimator(bool paused);
    engine::Routine TakePositionRoutine();
    engine::Routine FlyAwayRoutine();

    int m_takePositionHandler = 0;
    int m_flyAwayHandler = 0;
    float m_animatorSpeed = 1.0f;
};

}  // namespace tamrik
