// Dragonfly balls of the dragonfly levels: the level brings `dragonflyToCollect` of them,
// spread over its insertion time. A dragonfly ball rides in its chain and cannot be destroyed;
// once it is the ball nearest the hole it breaks away, rolls into the hole and its dragonfly
// flies to the collection point (WDragonFlyBall), which counts it as collected.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

class WBall;

class WDragonfly {
public:
    // Mean seconds of level clock between two dragonfly balls; 0 when the level has none.
    static inline CountedSchedule schedule;
    static inline float& dragonflyAverageShow = schedule.averageShow;
    // The next dragonfly may come once the level clock has passed this.
    static inline float& nextCreationTime = schedule.nextCreationTime;
    // A scheduled dragonfly comes only once more than this many path balls were made.
    static inline int& minimumBallsCreated = schedule.minimumBallsCreated;
    // Draws of the waits and of the fly-off (tests may script it); made on first use.
    static inline std::unique_ptr<RandomSource>& randomGenerator = schedule.random;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }

    // The level's mean interval and the first creation time.
    static void InitAverageShow();
    static void SetNextCreationTime();
    // A new path: the first dragonfly is due at once.
    static void ResetTimer();
    // Whether the new path ball becomes a dragonfly ball (it then carries its dragonfly).
    static bool AddDragonifySprite(WBall* ball);
    // A dragonfly reached the collection point (or the level ended under it): one fewer to
    // collect, and the ball goes back to the path pool.
    static void DestroyingBall(WBall* ball);

    static RandomSource& RandomGenerator();

private:
    static void AttachDragonfly(WBall* ball);
};

TAMRIK_RESET_STATICS(WDragonfly);

}  // namespace tamrik
