// The snow-ball hole: on levels whose holes throw snow, each path's end hole throws a snow flake
// at a random plain ball, and the flake adds the level's ice to the ball it lands on
// (WFlyingSnow).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/HoleThrower.h"

namespace tamrik {

class WFlyingSnow;

class WSnowBallHole : public HoleThrower {
public:
    WSnowBallHole() : HoleThrower(WPathHole::HoleKind::SnowBall) {}
    // Mean seconds between two throws, and the ice levels a flake adds.
    float snowAverage = 0.0f;
    int snowLevel = 0;
    static inline std::unique_ptr<RandomSource> random;
    // A new generator on next use.
    static void ResetStatics() { random.reset(); }
    static RandomSource& Random();

    // A flake from the hole to the ball.
    WFlyingSnow* Throw(WBall* target);

protected:
    RandomSource& Draws() override { return Random(); }
    float ReadLevel(const WMain& main) override;
    void ThrowAt(WBall* target) override { Throw(target); }
};

TAMRIK_RESET_STATICS(WSnowBallHole);

}  // namespace tamrik
