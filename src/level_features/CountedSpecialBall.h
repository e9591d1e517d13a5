// The counted special kinds: gem, lava, stone and firework balls, and the start bombs and start
// rockets the player chose before the level. The level brings so many of each, spread over its
// insertion time; one type describes every kind (CountedKind), one table in the source holds the
// six, and each kind's class keeps its class-wide schedule through CountedKindStatics.
//  - A spread kind (gem, lava, stone, firework) waits a random span around the mean interval
//    between two; a ball that already is of the kind comes in as one again.
//  - A start kind (start bomb, start rocket) counts the boosters chosen for the level; the first
//    enters after a wait of its own, the next at random waits (timed levels span five seconds a
//    ball), kept three seconds clear of the other start kind's next one.
#pragma once

#include <memory>

#include "core/Random.h"
#include "data/InventoryItemType.h"
#include "level/WBallType.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

class WBall;
class WLevel;
class WMain;

struct CountedKind {
    enum class Timing { Spread, StartBooster };

    SpecialKind kind;
    WBallType type;
    Timing timing;
    // The kind's class-wide schedule, and when the next one may come (a start kind's next time
    // is kept by the level loop).
    CountedSchedule& schedule;
    float& nextTime;
    // How many the level brings (the firework's count is a float) and how many came in.
    float (*count)(const WLevel& level);
    int WMain::*entered;
    // Makes the new path ball one of the kind (its look, its count).
    void (*attach)(WBall* ball);
    // Every ball that comes in schedules the next (so a due one schedules twice), as lava does.
    bool everyBallSchedules = false;
    // A start kind: the booster the player chose, where the level keeps how many, the wait for
    // the first one and the other start kind's next time.
    InventoryItemType item = InventoryItemType::None;
    int WLevel::*chosen = nullptr;
    float firstWait = 0.0f;
    const float* otherNext = nullptr;

    // The kind's row of the table.
    static const CountedKind& Of(SpecialKind kind);

    // Once at the level's set-up: the count (a start kind's from the chosen boosters), the mean
    // interval and the first creation time.
    void InitAverageShow() const;
    void SetNextCreationTime() const;
    // A new path: a fresh wait from now.
    void ResetTimer() const;
    // Whether the new path ball becomes one.
    bool Add(WBall* ball) const;

    // A start kind: how many boosters of the item the player chose, their mean spacing over the
    // insertion time (whole seconds), and the next entry time.
    static int ChosenCount(InventoryItemType item);
    static float StartAverageShow(const WLevel& level, int count);
    static float StartNextTime(int entered, float firstWait, int count, float average,
                               std::unique_ptr<RandomSource>& random, float otherNext);
};

// The class-wide schedule a counted kind's class carries. Its member initialisers are the start
// of a level run; the class's reset assigns a fresh one.
template <SpecialKind K>
class CountedKindStatics {
public:
    static inline CountedSchedule schedule;
    // A scheduled one comes only once more than this many path balls were made.
    static inline int& minimumBallsCreated = schedule.minimumBallsCreated;
    // Draws of the waits; made on first use.
    static inline std::unique_ptr<RandomSource>& random = schedule.random;

    // The level's mean interval and the first creation time.
    static void InitAverageShow() { CountedKind::Of(K).InitAverageShow(); }
    static void SetNextCreationTime() { CountedKind::Of(K).SetNextCreationTime(); }
    // A new path: a fresh wait from now.
    static void ResetTimer() { CountedKind::Of(K).ResetTimer(); }
};

}  // namespace tamrik
