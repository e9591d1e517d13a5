// Start rockets chosen before the level: they ride in the chains and fire along them.
// The level core asks it at a seam after a shot, when a plain shot hits one, when a new path
// ball is made and when one is removed. This first form knows only what a level without these
// balls does: a ball that already is one is accepted again when it re-enters.
// The chosen ones enter among the first balls and then at random waits over the insertion
// time, never within 3 seconds of the other kind's next one; the next time is
// WMain::startRocketBoosterNextTime. A new ball becomes one only once the kind is switched on
// (SpecialBallScheduler::kLiveKinds).
#pragma once

#include <memory>

#include "core/Random.h"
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

    // Mean seconds between two of them (the insertion span over the count, in whole seconds);
    // 0 when none was chosen.
    static inline float startRocketAverageShow = 0.0f;
    // A scheduled one comes only once more than this many path balls were made.
    static inline int minimumBallsCreated = 10;
    // Draws of the waits; made on first use.
    static inline std::unique_ptr<RandomSource> random;
    // The level's count from the boosters chosen for it, the mean interval and the first time.
    static void InitAverageShow();
    static void SetNextCreationTime();
    // A new path: the next time cleared and drawn again.
    static void ResetTimer();
};

}  // namespace tamrik
