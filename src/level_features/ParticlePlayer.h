// Plays one particle effect and tidies it up once its particles have died: a copy the pool
// handed out goes back to the pool, any other copy is destroyed. Checked every frame except
// every twentieth.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace engine {
class ParticleSystem;
}

namespace tamrik {

class ParticlePlayer : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> MainParticle;
    bool CreatedFromPool = false;
    bool isPlaying = false;
    // The template the pool made this copy from (none for a copy made otherwise).
    engine::Template* sourceTemplate = nullptr;

    virtual void CheckFinished();
    void Update() override;
    virtual void StopEmitting();
    virtual void Play();
    virtual void Finish();

    // Takes the particles off their parent first, so they stay where they are.
    void PlayWithoutParent();
    // Stops emitting at once and tidies up now.
    void HardStop();
    // Stops emitting; tidies up once the last particle has died.
    void SoftStop();
};

}  // namespace tamrik
