// Skull balls: a skull standing at the seam of a shot's match is blown up with it. This first
// form knows only what a level without skulls does; a skull ball is accepted again when it
// re-enters a path.
#pragma once

#include <memory>

#include "core/Random.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class WSkull {
public:
    // Set on every shot.
    static inline bool ShotHappend = false;

    static bool CheckSkull(WChainOfChains::ChainNode* node, bool addingAfter);
    // Whether the new path ball becomes (or stays) one: a chance per ball, in percent of the
    // level's skullAverageShow (a new one only once the kind is switched on,
    // SpecialBallScheduler::kLiveKinds).
    static bool AddSkullSprite(WBall* ball);
    // Draws of the chance; made on first use.
    static inline std::unique_ptr<RandomSource> random;
    // The removal of a skull: its sound and effects.
    static void InstantiateFX(WBall* ball);
};

}  // namespace tamrik
