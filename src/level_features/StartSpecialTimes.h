// The timetable the start bomb and the start rocket share: how many of the kind the player chose
// before the level, their mean spacing over the insertion time, and the next entry time (a
// first wait, then 4 s to a span less a second; timed levels span five seconds a ball), kept
// three seconds clear of the other kind's next one.
#pragma once

#include <memory>

#include "data/InventoryItemType.h"

namespace tamrik {

class RandomSource;
class WLevel;

namespace StartSpecialTimes {

int ChosenCount(InventoryItemType kind);
float AverageShow(const WLevel& level, int count);
// `random` is the kind's own generator slot, made on its first draw.
float NextTime(int entered, float firstWait, int count, float average, std::unique_ptr<RandomSource>& random,
               float otherNext);

}  // namespace StartSpecialTimes

}  // namespace tamrik
