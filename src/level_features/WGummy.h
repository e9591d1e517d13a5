// Gum on new path balls: a gummy ball survives one hit that would destroy it, which only takes
// the gum off. A level gives the chance per new ball in percent.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;

class WGummy {
public:
    static inline std::unique_ptr<RandomSource> random;

    // Whether the new ball gets gum: a whole number drawn from 0 to 99 not above the level's
    // gummyAverageShow (so 20 gives 21 chances in 100).
    static bool AddGummySprite(WBall* ball);

    static void ResetStatics() { random.reset(); }
};

TAMRIK_RESET_STATICS(WGummy);

}  // namespace tamrik
