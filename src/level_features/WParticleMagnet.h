// Pulls the live particles of its particle system toward a target: after every frame's
// updates, while switched on, each particle's velocity grows toward the target by `force`
// per second.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace tamrik {

class WParticleMagnet : public engine::Component {
public:
    // Where the particles are pulled toward.
    engine::Transform* target = nullptr;
    float force = 1.0f;
    bool activate = false;
    engine::Ref<engine::ParticleSystem> particles;

    void Awake() override;
    void LateUpdate() override;
    // One pull over `seconds`.
    void Pull(float seconds);
};

}  // namespace tamrik
