// A firefly released by a destroyed carrier. Each fixed tick it flies straight toward its
// target ball (at most 0.15 world units a tick); a target that was destroyed and pooled
// meanwhile is swapped for another random plain ball. On arrival it destroys the target and the
// run of balls of the target's colour on both sides of it, reports them as one special tally,
// bursts and removes itself once its trail has faded.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace tamrik {

class WBall;

class WFlyingFirefly : public engine::Component {
public:
    static constexpr float kStep = 0.15f;
    static constexpr float kArrivalDistance = 0.42f;

    engine::Ref<WBall> FlyToBall;
    engine::Ref<engine::ParticleSystem> trails;
    // Shown on arrival.
    engine::Ref<engine::GameObject> ffExplosionFX;
    // The flyer's own look, hidden on arrival.
    engine::Ref<engine::GameObject> sprite;
    bool hit = false;

    void FixedUpdate() override;

private:
    // False when no target is left (the flyer then removes itself).
    bool RetargetIfPooled();
    void Arrive(WBall* target);
};

}  // namespace tamrik
