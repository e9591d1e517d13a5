// Start rockets chosen before the level: they ride in the chains and fire along them.
// The level core asks it at a seam after a shot, when a plain shot hits one, when a new path
// ball is made and when one is removed. This first form knows only what a level without these
// balls does: a ball that already is one is accepted again when it re-enters.
#pragma once

#include "engine/Component.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class VyxBallStartRocket : public engine::Component {
public:
    // The graphic under a ball is being removed.
    bool isDestory = false;

    // Acts on such a ball standing at the seam between the node's chain and the next one.
    static bool CheckStartRocket(WChainOfChains::ChainNode* node, bool addingAfter);
    // A plain shot hits such a ball: the ball bursts and the feature disposes of the shot.
    static void Explode(WBall* shot, const WChain::NodePtr& hitNode);
    // Whether the new path ball becomes (or stays) one.
    static bool AddStartRocketSprite(WBall* ball);
    static void DoStartRocketExplosion(engine::Transform* ballTransform);
    // Clears the scheduler's next creation time.
    static void ResetTimer();
    static inline float nextCreationTime = 0.0f;
};

}  // namespace tamrik
