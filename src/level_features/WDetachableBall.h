// Gem, lava and stone balls: obstacles that ride in a chain like any ball but no match or
// destroyer can take away. The visual on the carrying ball rolls its look each fixed tick; once
// the carrying ball is the one furthest along its path it breaks away from its chain and rolls
// on alone, 3 steps a tick faster up to 270, and drops into the hole. A stone does nothing more;
// a gem sends homing flyers that destroy up to ten random plain balls, a lava ball one to every
// iced ball to take a level of ice off it; both score 1000 points.
#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/WBallType.h"
#include "engine/StaticState.h"

namespace engine {
class Renderer;
class Template;
}

namespace tamrik {

class WBall;
class WDetachableFF;
class WLevelPath;

class WDetachableBall : public engine::Component {
public:
    // What a flyer does where it lands.
    enum class ApplyableAction : int { GemDestroy = 0, DecrrementFrozen = 1, RemoveGummy = 2 };

    // The detached ball's top speed (path steps a tick) and how much faster it gets each tick.
    static constexpr int kMaxOwnSpeed = 270;
    static constexpr int kSpeedStep = 3;
    // Flyer counts: every candidate, or the gem's own rule (see TargetCount).
    static constexpr int kAllTargets = -1;
    static constexpr int kAutomaticTargets = -2;
    static constexpr int kDropPoints = 1000;
    // How long the hole's burst stays.
    static constexpr float kHoleBlowSeconds = 2.0f;

    // Detached balls rolling alone; the level is not won while one is on its way.
    static inline int unchainedCntr = 0;
    // Draws of the flyers' targets and speeds (tests may script it); made on first use.
    static inline std::unique_ptr<RandomSource> flyerRandom;
    static RandomSource& FlyerRandom();
    static void ResetStatics() {
        unchainedCntr = 0;
        flyerRandom.reset();
    }

    engine::Ref<WBall> attachedBall;
    engine::Ref<WLevelPath> levelPath;
    // Still riding in its chain.
    bool isAttached = true;
    // Its own speed once detached, in path steps a tick.
    int stepsOfMoving = 0;
    // The renderer of the visual's first child, whose texture scrolls as the ball rolls.
    engine::Ref<engine::Renderer> ballBack;

    // Binds the visual to its carrying ball and the path of the ball's chain.
    void InitObject(WBall* ball);
    // The kind the visual belongs to (gem, lava or stone).
    WBallType Kind() const { return m_kind; }

    // The flyers' targets: every ball of every path (paths, chains and balls in order) that
    // suits the action: plain and firefly colours for GemDestroy, iced balls for
    // DecrrementFrozen, gummy balls for RemoveGummy.
    static std::vector<WBall*> CollectTargetBalls(ApplyableAction action);
    // How many of `candidates` a count asks for: kAllTargets all of them; kAutomaticTargets ten
    // when there are more than ten, half (rounded down) of two to ten, one of one; any other
    // count as it is.
    static int TargetCount(int count, int candidates);
    // `count` balls drawn one by one from the list (each drawn ball leaves the candidates), or
    // the whole list when it has no more than that.
    static std::vector<WBall*> PickRandomBalls(int count, std::vector<WBall*> list);
    // Flyers from `position` to the balls the action and count choose.
    static void ApplyActionToBalls(engine::Vector3 position, ApplyableAction action, int count);
    // One flyer to the ball (none for RemoveGummy, which the gem and lava never send).
    static WDetachableFF* SendFlyerToBall(ApplyableAction action, engine::Vector3 position, WBall* ball);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // The carrying ball dressed as the kind: its type, the entered count, its own look hidden
    // and the kind's visual as a child.
    static void AttachVisual(WBall* ball, WBallType type, int& entered, const engine::Template* visual);

protected:
    explicit WDetachableBall(WBallType kind) : m_kind(kind) {}

private:
    static void SendFlyersToBalls(const std::vector<WBall*>& balls, ApplyableAction action, engine::Vector3 position);
    bool IsLastBallInPath() const;
    void DetachFromChain();
    // Moves the detached ball; true once it dropped into the hole.
    bool RollAlone();
    void Drop();
    void RollTexture(float amount);

    WBallType m_kind;
    bool m_dropped = false;
};

TAMRIK_RESET_STATICS(WDetachableBall);

}  // namespace tamrik
