// Lava balls: the level brings `lavaCount` of them, spread over its insertion time. A lava ball
// rides in its chain, breaks away at the front and drops into the hole, where it sends a flyer to
// every iced ball to take a level of ice off it and scores 1000 points (WDetachableBall).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/CountedSpecialBall.h"
#include "level_features/WDetachableBall.h"

namespace tamrik {

class WBall;

class WLavaBall : public WDetachableBall, public CountedKindStatics<SpecialKind::Lava> {
public:
    WLavaBall() : WDetachableBall(WBallType::ball_lava) {}

    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline float& lavaAverageShow = schedule.averageShow;
    // The next may come once the level clock has passed this.
    static inline float& nextCreationTime = schedule.nextCreationTime;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }
    // Whether the new path ball becomes one (a ball that already is one comes in as one again).
    static bool AddLavaSprite(WBall* ball) { return CountedKind::Of(SpecialKind::Lava).Add(ball); }
};

TAMRIK_RESET_STATICS(WLavaBall);

}  // namespace tamrik
