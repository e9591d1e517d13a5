// Stone balls: the level brings `stoneCount` of them, spread over its insertion time. No match
// destroys a stone; it rides in its chain, breaks away at the front and drops into the hole
// (WDetachableBall).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDetachableBall.h"

namespace tamrik {

class WBall;

class WStoneBall : public WDetachableBall {
public:
    WStoneBall() : WDetachableBall(WBallType::ball_stone) {}

    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline CountedSchedule schedule;
    static inline float& stoneAverageShow = schedule.averageShow;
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
    static bool AddStoneSprite(WBall* ball);
};

TAMRIK_RESET_STATICS(WStoneBall);

}  // namespace tamrik
