// Start bombs: chosen before the level, they ride in the chains as bomb balls and blow up every
// ball within two ball diameters when a shot touches one, when a shot ball lands right beside
// one, or when one is destroyed any other way; a bomb the blast reaches goes off in turn, each
// bomb once. The chosen ones enter among the first balls and then at random waits over the
// insertion time, never within 3 seconds of a start rocket's next one. An instance sits on each
// bomb ball's graphic (a child named "BallStartBombIdleFX(Clone)").
#pragma once

#include <memory>

#include "core/Random.h"
#include "level_features/CountedSpecialBall.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;

class VyxBallStartBomb : public engine::Component, public CountedKindStatics<SpecialKind::StartBomb> {
public:
    static constexpr const char* kGraphicName = "BallStartBombIdleFX(Clone)";
    // A blast reaches balls whose centres lie closer than two ball diameters.
    static constexpr float kBlastRadius = 1.28f;
    // What a direct hit adds to the special balls it destroyed.
    static constexpr int kHitBonusBalls = 6;
    static constexpr float kFirstWait = 3.0f;

    // This bomb has gone off.
    bool isDestory = false;

    // Balls the blasts of the current hit or seam check destroyed, and the sum of their places.
    static inline int blastCount = 0;
    static inline engine::Vector3 blastPositionSum{};
    static void ResetBlastTally() {
        blastCount = 0;
        blastPositionSum = engine::Vector3::zero();
    }

    // One blast: every ball within reach of the centre, in every chain of every path, takes
    // the delayed destruction (ice and gum in its place), and a bomb among them goes off.
    static void ExplodeAround(engine::Vector3 centre);
    // The bomb ball goes off, once.
    static void DoStartBombExplosion(WBall* ball);
    // A shot touched the bomb at `hitNode`.
    static void Explode(WBall* shot, const WChain::NodePtr& hitNode);
    // A shot ball was inserted at the seam after `leftChain`: a bomb beside it goes off. True
    // when the blast took something and the shot is accounted for.
    static bool CheckStartBomb(WChainOfChains::ChainNode* leftChain, bool addingAfter);
    // Whether the new path ball becomes (or stays) a start bomb.
    static bool AddStartBombSprite(WBall* ball);
    // Waits 0.2 s and asks for a camera shake.
    static engine::Routine ShakeCamera();

    // Mean seconds between two of them (the insertion span over the count, in whole seconds);
    // 0 when none was chosen.
    static inline float& startBombAverageShow = schedule.averageShow;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }

private:
    static void ResetBlast();
};

TAMRIK_RESET_WITH(VyxBallStartBomb_blasts, VyxBallStartBomb::ResetBlastTally);

TAMRIK_RESET_STATICS(VyxBallStartBomb);

}  // namespace tamrik
