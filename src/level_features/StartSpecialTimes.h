// The timetable the start bomb and the start rocket share: how many of the kind the player chose
// before the level, their mean spacing over the insertion time, and the next entry time (a
// first wait, then 4 s to a span less a second; timed levels span five seconds a ball), kept
// three seconds clear of the other kind's next one.
#pragma once

#include <memory>

#include "data/InventoryItemType.h"
#include "level/WBallType.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

class RandomSource;
class WBall;
class WLevel;
class WMain;

namespace StartSpecialTimes {

int ChosenCount(InventoryItemType kind);
float AverageShow(const WLevel& level, int count);
// `random` is the kind's own generator slot, made on its first draw.
float NextTime(int entered, float firstWait, int count, float average, std::unique_ptr<RandomSource>& random,
               float otherNext);

// One start kind: its class-wide schedule and where the level and the level loop keep its count.
struct StartKind {
    SpecialKind kind;
    WBallType type;
    InventoryItemType item;
    float firstWait;
    float& averageShow;
    float& nextTime;
    const float& otherNext;
    int& minimumBallsCreated;
    std::unique_ptr<RandomSource>& random;
    int WLevel::*count;
    int WMain::*entered;
};

// Whether the new path ball becomes one of the kind (counted, and the next one timed).
bool AddSprite(const StartKind& kind, WBall* ball);
// The number the player chose, their mean spacing and the first entry time.
void InitAverageShow(const StartKind& kind);
void SetNextCreationTime(const StartKind& kind);
// A new path: a fresh wait from now.
void ResetTimer(const StartKind& kind);

}  // namespace StartSpecialTimes

}  // namespace tamrik
