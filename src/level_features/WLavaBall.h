// Lava balls: the level brings `lavaCount` of them, spread over its insertion time. A lava ball
// rides in its chain, breaks away at the front and drops into the hole, where it sends a flyer to
// every iced ball to take a level of ice off it and scores 1000 points (WDetachableBall).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDetachableBall.h"

namespace tamrik {

class WBall;

class WLavaBall : public WDetachableBall {
public:
    WLavaBall() : WDetachableBall(WBallType::ball_lava) {}

    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline CountedSchedule schedule;
    static inline float& lavaAverageShow = schedule.averageShow;
    // The next may come once the level clock has passed this.
    static inline float& nextCreationTime = schedule.nextCreationTime;
    // A scheduled one comes only once more than this many path balls were made.
    static inline int& minimumBallsCreated = schedule.minimumBallsCreated;
    // Draws of the waits; made on first use.
    static inline std::unique_ptr<RandomSource>& random = schedule.random;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }

    // The level's mean interval and the first creation time.
    static void InitAverageShow();
    static void SetNextCreationTime();
    // A new path: a fresh wait from now.
    static void ResetTimer();
    // Whether the new path ball becomes one (a ball that already is one comes in as one again).
    static bool AddLavaSprite(WBall* ball);
};

TAMRIK_RESET_STATICS(WLavaBall);

}  // namespace tamrik
