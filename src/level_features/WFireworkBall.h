// Firework balls: a run of them at a seam or hit by a shot sets off fireworks.
// The level core asks it at a seam after a shot, when a plain shot hits one, when a new path
// ball is made and when one is removed. This first form knows only what a level without these
// balls does: a ball that already is one is accepted again when it re-enters. The level brings
// `fireworkPercent` of them (a count despite its name), spread over its insertion time; their
// scheduling state lives here, and a new ball becomes one only once the kind is switched on
// (SpecialBallScheduler::kLiveKinds).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/Component.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class WFireworkBall : public engine::Component {
public:
    // Acts on such a ball standing at the seam between the node's chain and the next one.
    static bool CheckFirework(WChainOfChains::ChainNode* node, bool addingAfter);
    // A plain shot hits such a ball: the ball bursts and the feature disposes of the shot.
    static void Explode(WBall* shot, const WChain::NodePtr& hitNode);
    // Whether the new path ball becomes (or stays) one.
    static bool AddFireworkSprite(WBall* ball);
    static void DoFireworkExplosion(engine::Transform* ballTransform);

    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline float fireworkAverageShow = 0.0f;
    // The next may come once the level clock has passed this.
    static inline float nextCreationTime = 0.0f;
    // A scheduled one comes only once more than this many path balls were made.
    static inline int minimumBallsCreated = 10;
    // Draws of the waits; made on first use.
    static inline std::unique_ptr<RandomSource> random;
    // The level's mean interval and the first creation time.
    static void InitAverageShow();
    static void SetNextCreationTime();
    // A new path: a fresh wait from now.
    static void ResetTimer();
};

}  // namespace tamrik
