// The gummy hole: on levels whose holes throw gum (and not snow), each path's end hole throws gum
// at a random plain ball, and the ball it lands on turns gummy (WFlyingGummy).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/HoleThrower.h"

namespace tamrik {

class WFlyingGummy;

class WGummyHole : public HoleThrower {
public:
    WGummyHole() : HoleThrower(WPathHole::HoleKind::Gummy) {}
    // Mean seconds between two throws.
    float gummyAverage = 0.0f;
    static inline std::unique_ptr<RandomSource> random;
    // A new generator on next use.
    static void ResetStatics() { random.reset(); }
    static RandomSource& Random();

    // Gum from the hole to the ball.
    WFlyingGummy* Throw(WBall* target);

protected:
    RandomSource& Draws() override { return Random(); }
    float ReadLevel(const WMain& main) override;
    void ThrowAt(WBall* target) override { Throw(target); }
};

TAMRIK_RESET_STATICS(WGummyHole);

}  // namespace tamrik
