// The twister's tornado at the shooter. A second after it rises it takes the balls it was given
// (each starts spiralling in, see TornadoBooster) and scores them as booster destruction; it
// shrinks while they come, and goes 2.5 s after the last one has been swallowed.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class WBall;

class TornadoEffect : public engine::Component {
public:
    static constexpr float kRollUpDelay = 1.0f;
    static constexpr float kRemovalDelay = 2.5f;
    // Scale lost per second while shrinking, and where shrinking stops.
    static constexpr float kShrinkPerSecond = 0.6f;
    static constexpr float kSmallestScale = 0.1f;
    static constexpr float kMagnetSeconds = 1.5f;

    // The balls it carries off, handed over when it is made.
    std::vector<engine::Ref<WBall>> flyingTornadoBalls;
    // The objects of those balls still circling.
    std::vector<engine::Ref<engine::GameObject>> flyingTornadoBallsGO;
    // Set on the template: the tornado keeps its size.
    bool isNewTornado = false;
    bool shrinking = false;
    float scale = 1.0f;
    bool rolledUp = false;
    bool removalScheduled = false;

    void RollUpCaughtBalls();
    // A carried ball has been swallowed.
    void Remove(engine::GameObject* ball);

    void Start() override;
    void Update() override;
};

}  // namespace tamrik
