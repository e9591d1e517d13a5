// Stone balls: the level brings `stoneCount` of them, spread over its insertion time. No match
// destroys a stone; it rides in its chain, breaks away at the front and drops into the hole
// (WDetachableBall).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/CountedSpecialBall.h"
#include "level_features/WDetachableBall.h"

namespace tamrik {

class WBall;

class WStoneBall : public WDetachableBall, public CountedKindStatics<SpecialKind::Stone> {
public:
    WStoneBall() : WDetachableBall(WBallType::ball_stone) {}

    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline float& stoneAverageShow = schedule.averageShow;
    // The next may come once the level clock has passed this.
    static inline float& nextCreationTime = schedule.nextCreationTime;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }
    // Whether the new path ball becomes one (a ball that already is one comes in as one again).
    static bool AddStoneSprite(WBall* ball) { return CountedKind::Of(SpecialKind::Stone).Add(ball); }
};

TAMRIK_RESET_STATICS(WStoneBall);

}  // namespace tamrik
