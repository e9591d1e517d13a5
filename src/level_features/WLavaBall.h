// Lava balls. The level brings `lavaCount` of them, spread over its insertion time. Their scheduling
// state lives here; the balls themselves are not in the game yet, so a new ball never becomes
// one (see SpecialBallScheduler::kLiveKinds) and only a ball that already is one (predefined, or
// put back after a rewind) is taken back as it came.
#pragma once

#include <memory>

#include "core/Random.h"

namespace tamrik {

class WBall;

class WLavaBall {
public:
    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline float lavaAverageShow = 0.0f;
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
    // Whether the new path ball becomes (or stays) one.
    static bool AddLavaSprite(WBall* ball);
};

}  // namespace tamrik
