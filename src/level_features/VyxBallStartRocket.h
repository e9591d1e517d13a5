// Start rockets: chosen before the level, they ride in the chains as rocket balls. A rocket
// goes off when a shot touches it or lands right beside it: it takes the ball next to it on
// each side and runs on through rockets beside it; each rocket's explosion then sends three
// homing flyers, first at iced and gummy balls, then at random plain ones. The chosen ones
// enter among the first balls and then at random waits over the insertion time, never within
// 3 seconds of a start bomb's next one. An instance sits on each rocket ball's graphic (a
// child named "BallStartRocketIdleFX(Clone)").
#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/CountedSpecialBall.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class VyxBallStartRocket : public engine::Component, public CountedKindStatics<SpecialKind::StartRocket> {
public:
    static constexpr const char* kGraphicName = "BallStartRocketIdleFX(Clone)";
    // What a direct hit adds to the special balls it destroyed.
    static constexpr int kHitBonusBalls = 6;
    // Flyers each rocket's explosion sends.
    static constexpr int kFlyers = 3;
    static constexpr float kFirstWait = 1.0f;

    // This rocket has gone off.
    bool isDestory = false;

    // The rocket goes off (its explosion effect), once.
    static void DoStartRocketExplosion(engine::Transform* ballTransform);
    // A shot touched the rocket at `hitNode`.
    static void Explode(WBall* shot, const WChain::NodePtr& hitNode);
    // A shot ball was inserted at the seam after `leftChain`: a rocket right beside it goes
    // off with the shot ball. True when it did and the shot is accounted for.
    static bool CheckStartRocket(WChainOfChains::ChainNode* leftChain, bool addingAfter);
    // Flyers from `position` to the balls CollectTargetBalls picks.
    static void ApplyActionToRandomBalls(engine::Vector3 position, int count);
    // Up to `count` targets: every iced ball, then every gummy one, then random plain balls to
    // make up the count; when the iced and gummy ones are more than the count, a random
    // choice among them.
    static std::vector<WBall*> CollectTargetBalls(int count);
    // Called by the explosion's animation: the delayed destructions are due.
    static void DestructionExecution();
    // Whether the new path ball becomes (or stays) a start rocket.
    static bool AddStartRocketSprite(WBall* ball);

    // Mean seconds between two of them (the insertion span over the count, in whole seconds);
    // 0 when none was chosen.
    static inline float& startRocketAverageShow = schedule.averageShow;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }
};

TAMRIK_RESET_STATICS(VyxBallStartRocket);

}  // namespace tamrik
