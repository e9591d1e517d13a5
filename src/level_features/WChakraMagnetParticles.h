// The sparks that fly from destroyed specials (and from balls the tornado takes) into the chakra
// meter. Each time they show they are pulled toward the meter's magnet target and end there;
// without a meter they go at once.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace tamrik {

class WParticleMagnet;

class WChakraMagnetParticles : public engine::Component {
public:
    engine::Ref<WParticleMagnet> particleMagnet;
    engine::Ref<engine::ParticleSystem> chakraParticles;

    void OnEnable() override;
};

}  // namespace tamrik
