// Gem balls: the level brings `gemCount` of them, spread over its insertion time. A gem rides in
// its chain, breaks away at the front and drops into the hole, where it sends flyers that destroy
// up to ten random plain balls and scores 1000 points (WDetachableBall).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/CountedSpecialBall.h"
#include "level_features/WDetachableBall.h"

namespace tamrik {

class WBall;

class WGemBall : public WDetachableBall, public CountedKindStatics<SpecialKind::Gem> {
public:
    WGemBall() : WDetachableBall(WBallType::ball_gem) {}

    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline float& gemAverageShow = schedule.averageShow;
    // The next may come once the level clock has passed this.
    static inline float& nextCreationTime = schedule.nextCreationTime;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }
    // Whether the new path ball becomes one (a ball that already is one comes in as one again).
    static bool AddGemSprite(WBall* ball) { return CountedKind::Of(SpecialKind::Gem).Add(ball); }
};

TAMRIK_RESET_STATICS(WGemBall);

}  // namespace tamrik
