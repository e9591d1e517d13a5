// When a new path ball becomes a special ball. The path's ball entry offers every new ball to
// the fourteen special kinds in a fixed order (dragonfly, firefly, mine, start rocket, start
// bomb, skull, pearl, gem, stone, firework, lava, ice, gum, swap colour); the first that takes
// it ends the offer. Each kind decides by one of two schemes:
//  - a count spread over the level's insertion time: the level brings so many balls of the
//    kind, the next may come once the level clock has passed its creation time (a random wait
//    around the mean interval), never among the first ten balls, and the last one of the level
//    waits for the last ten seconds of the insertion time;
//  - a chance per new ball, in percent.
// The level clock is the seconds of forward flow plus half the seconds of slow flow, so it
// stands while the chains stand or roll back. Each kind keeps its scheduling state in statics
// of its own class, which resets them; the level's set-up fills them and every new path
// restarts the timers.
#pragma once

#include <memory>

#include "core/Random.h"
#include "level/WBallType.h"

namespace tamrik {

class WBall;

// The special kinds, in the order a new ball is offered to them.
enum class SpecialKind : int {
    Dragonfly = 0,
    Firefly,
    Mine,
    StartRocket,
    StartBomb,
    Skull,
    Pearl,
    Gem,
    Stone,
    Firework,
    Lava,
    Frozen,
    Gummy,
    SwapColor,
};

// What a kind makes of a new ball.
enum class SpecialDecision {
    Decline,
    // The ball already is of the kind's type (predefined, or put back after a rewind).
    OwnBall,
    // The schedule or the draw makes it one now.
    NewBall,
};

// The class-wide schedule of one counted kind. Its member initialisers are the start of a
// level run; a kind's reset assigns a fresh one.
struct CountedSchedule {
    float averageShow = 0.0f;
    float nextCreationTime = 0.0f;
    int minimumBallsCreated = 10;
    std::unique_ptr<RandomSource> random;
};

class SpecialBallScheduler {
public:
    // Seconds of forward flow plus half the seconds of slow flow; 0 outside a level.
    static float LevelClock();

    // Once at the level's set-up, after its parameters are final and before its paths exist:
    // the mean intervals of the counted kinds (dragonfly, stone, lava, gem, firework, start
    // bomb, start rocket, in this order) and their first creation times.
    static void InitAverageShow();

    // The mean interval of a counted kind: the insertion span over the count, 0 without any.
    static float AverageShow(int span, float count);
    // The next creation time: the level clock plus a wait drawn uniformly between 1 and
    // 2 × average − 1 seconds (an average below 1 turns the range around).
    static float NextCreationTime(RandomSource& random, float average);

    // The counted scheme for a new ball. `count` is how many the level brings (a float for the
    // firework's count), `entered` how many came so far; `ownType` the kind's ball type.
    struct Counted {
        SpecialKind kind;
        WBallType ownType;
        float averageShow = 0.0f;
        float nextCreationTime = 0.0f;
        int minimumBallsCreated = 10;
        float count = 0.0f;
        int entered = 0;
        // The last one waits for the last ten seconds of the insertion span.
        bool lastOneWaits = true;
    };
    static SpecialDecision DecideCounted(const Counted& c, const WBall& ball);

    // The chance scheme for a new ball: a draw below `percent`. `ownType` is the kind's ball
    // type (any when the kind keeps the ball's own type); `forced` takes the ball at once (a
    // firefly carrier coming in again); `plainOnly` draws only for plain colour balls.
    struct Chance {
        SpecialKind kind;
        WBallType ownType = WBallType::any;
        float percent = 0.0f;
        bool forced = false;
        bool plainOnly = false;
    };
    static SpecialDecision DecideChance(const Chance& c, const WBall& ball, RandomSource& random);
    // A uniform draw in [0, 100) below `percent`.
    static bool DrawBelow(RandomSource& random, float percent);

    // The generator a kind keeps in `slot`, made on first use.
    static RandomSource& Draws(std::unique_ptr<RandomSource>& slot);
};

}  // namespace tamrik
