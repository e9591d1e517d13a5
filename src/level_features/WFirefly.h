// Fireflies carried by path balls. A new ball carries one by chance (the level's
// fireflyAverageShow, in percent) or because it came in as a firefly carrier; the glowing
// firefly swells, shrinks and wanders about the ball's centre. When its ball is destroyed the
// firefly flies off (WFlyingFirefly) to a random plain ball and destroys it with the run of
// its colour around it.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace tamrik {

class WBall;

class WFirefly : public engine::Component {
public:
    // The glowing part that wanders and pulses.
    engine::GameObject* fireflyGraphic = nullptr;
    float glowRadius = 0.1f;
    // Scale factor applied each tick, and the product of all applied so far.
    float scaleStep = 1.0f;
    float totalScale = 1.0f;
    // How far the glow may stray from the ball's centre.
    float maxOffset = 0.22f;
    // Movement per tick.
    engine::Vector3 drift{};

    // Draws of the carriers, the glow and the fly-off; made on first use.
    static inline std::unique_ptr<RandomSource> random;
    // A new generator on next use.
    static void ResetStatics() { random.reset(); }
    static RandomSource& RandomGenerator();

    // Whether the new path ball carries a firefly (the ball entry then adds the graphic).
    static bool AddFireifySprite(WBall* ball, bool forced);
    // The rechainer removes a ball: one carrying a firefly sends it off.
    static void DestroyingBall(WBall* ball);
    // Sends one firefly from the point toward a random plain ball of a random path.
    static void DestroyRandomBall(engine::Vector3 position);

    void Start() override;
    void FixedUpdate() override;

private:
    void ApplyScaleStep(float factor);
    engine::Vector3 RandomDrift() const;
};

TAMRIK_RESET_STATICS(WFirefly);

}  // namespace tamrik
