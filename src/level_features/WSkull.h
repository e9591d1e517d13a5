// Skull balls: a skull matches nothing. It is destroyed only when a shot ball lands right beside
// it (the check after each inserted shot), or as a casualty of a destroyer or an explosion; its
// removal plays its own burst. The skull's rolling look is WSkullBall.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class WSkull {
public:
    // Set by the shooter on every shot; a skull check that destroys skulls clears it, so one
    // shot destroys skulls once at most.
    static inline bool ShotHappend = false;
    // Draws of the chance; made on first use.
    static inline std::unique_ptr<RandomSource> random;
    // Back to the start: no shot yet, a new generator on next use.
    static void ResetStatics() {
        ShotHappend = false;
        random.reset();
    }

    // After a shot ball was inserted at the seam between the node's chain and the next chain
    // (`addingAfter`: it became the next chain's first ball, else this chain's last): the skulls
    // right beside it are destroyed as one special tally. True when any was.
    static bool CheckSkull(WChainOfChains::ChainNode* node, bool addingAfter);
    // Whether the new path ball becomes a skull: a chance per ball, in percent of the level's
    // skullAverageShow (a skull coming in again, or seen again, always is one).
    static bool AddSkullSprite(WBall* ball);
    // The removal of a skull: its sound and burst.
    static void InstantiateFX(WBall* ball);

private:
    static void AttachSkull(WBall* ball);
};

TAMRIK_RESET_STATICS(WSkull);

}  // namespace tamrik
