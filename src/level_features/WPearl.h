// Pearl balls take the colour of a neighbour that is destroyed. This first form knows only what
// a level without pearls does; a pearl ball is accepted again when it re-enters a path.
#pragma once

#include <memory>

#include "core/Random.h"

namespace tamrik {

class WBall;
class WChainOfChains;

class WPearl {
public:
    // Before a path is rebuilt: pearls next to destroyed balls take their colour.
    static void FixTypes(WChainOfChains* chains);
    // Whether the new path ball becomes (or stays) one: a chance per plain ball, in percent of
    // the level's pearlAverageShow (a new one only once the kind is switched on,
    // SpecialBallScheduler::kLiveKinds).
    static bool AddPearlSprite(WBall* ball);
    // Draws of the chance; made on first use.
    static inline std::unique_ptr<RandomSource> random;
};

}  // namespace tamrik
