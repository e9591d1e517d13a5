// Mine balls: a mine at a seam or hit by a shot explodes with the run of balls around it.
// The level core asks it at a seam after a shot, when a plain shot hits one, when a new path
// ball is made and when one is removed. This first form knows only what a level without these
// balls does: a ball that already is one is accepted again when it re-enters.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/Component.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class WMine : public engine::Component {
public:
    // The graphic under a ball is being removed.
    bool isDestory = false;

    // Acts on such a ball standing at the seam between the node's chain and the next one.
    static bool CheckMine(WChainOfChains::ChainNode* node, bool addingAfter);
    // A plain shot hits such a ball: the ball bursts and the feature disposes of the shot.
    static void Explode(WBall* shot, const WChain::NodePtr& hitNode);
    // Whether the new path ball becomes (or stays) one.
    // Whether the new path ball becomes (or stays) one: a chance per ball, in percent of the
    // level's mineAverageShow (a new one only once the kind is switched on,
    // SpecialBallScheduler::kLiveKinds).
    static bool AddMineSprite(WBall* ball);
    // Draws of the chance; made on first use.
    static inline std::unique_ptr<RandomSource> random;
    static void DoMineExplosion(engine::Transform* ballTransform);
};

}  // namespace tamrik
