// The schedule the level's counted special balls share (gem, lava and stone balls): the level
// brings a number of them, spread over its insertion time, each one waiting a random span
// around the mean interval; a ball that already is of the kind comes in as one again.
#pragma once

#include <memory>

#include "core/Random.h"
#include "level/WBallType.h"
#include "level_features/SpecialBallScheduler.h"

namespace engine {
class Template;
}

namespace tamrik {

class WBall;
class WMain;
class WLevel;
class WTextureResources;

struct CountedSpecialBall {
    SpecialKind kind;
    WBallType type;
    // The kind's class-wide schedule.
    float& averageShow;
    float& nextCreationTime;
    int& minimumBallsCreated;
    std::unique_ptr<RandomSource>& random;
    // How many the level brings, how many came in, and the look a ball of the kind wears.
    int WLevel::*count;
    int WMain::*entered;
    const engine::Template* WTextureResources::*visual;
    // Every ball that comes in schedules the next (so a due one schedules twice), as lava does.
    bool everyBallSchedules = false;

    // The level's mean interval and the first creation time.
    void InitAverageShow() const;
    void SetNextCreationTime() const;
    // A new path: a fresh wait from now.
    void ResetTimer() const;
    // Whether the new path ball becomes one.
    bool Add(WBall* ball) const;

private:
    void Attach(WBall* ball) const;
};

}  // namespace tamrik
