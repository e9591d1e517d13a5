// Gum thrown by the gummy hole. Each frame it flies toward its target ball, at most 0.15 world
// units; a target pooled meanwhile is swapped for another plain ball. On arrival the ball turns
// gummy and the gum's trail fades out.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace tamrik {

class WBall;

class WFlyingGummy : public engine::Component {
public:
    engine::Ref<WBall> FlyToBall;
    engine::Ref<engine::ParticleSystem> gummyTrail;
    bool hit = false;

    void Update() override;

private:
    void Arrive(WBall* target);
};

}  // namespace tamrik
