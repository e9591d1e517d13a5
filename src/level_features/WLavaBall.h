// Lava balls: the level brings `lavaCount` of them, spread over its insertion time. A lava ball
// rides in its chain, breaks away at the front and drops into the hole, where it sends a flyer to
// every iced ball to take a level of ice off it and scores 1000 points (WDetachableBall).
#pragma once

#include <memory>

#include "core/Random.h"
#include "level_features/WDetachableBall.h"

namespace tamrik {

class WBall;

class WLavaBall : public WDetachableBall {
public:
    WLavaBall() : WDetachableBall(WBallType::ball_lava) {}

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
    // Whether the new path ball becomes one (a ball that already is one comes in as one again).
    static bool AddLavaSprite(WBall* ball);
};

}  // namespace tamrik
