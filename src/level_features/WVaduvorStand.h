// One boss stand: its hit particles and the health bar whose fill is the stand's health left.
// Animation events of the stand call EmmitHitParticles.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class Animator;
class ParticleSystem;
namespace ui {
class Image;
}
}  // namespace engine

namespace tamrik {

class WVaduvorStand : public engine::Component {
public:
    std::vector<engine::ParticleSystem*> HitParticles;
    engine::ui::Image* vaduvorHPBar = nullptr;

    // Plays particle system `index` (nothing for an index it lacks).
    void EmmitHitParticles(int index);
    // The bar's fill, 1 when the stand has no bar.
    float HealthFill() const;
    void SetHealthFill(float fill);

    void Awake() override;

private:
    float m_fill = 1.0f;
};

}  // namespace tamrik
