/*
 * Plays a stand's particles on its animator's events and keeps its health share both as a number
 * and on an optional bar.
 */
#include "level_features/WVaduvorStand.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

namespace tamrik {

void WVaduvorStand::Awake() {
    // The stand's art times its particles.
    if (auto* animator = gameObject()->GetComponent<engine::Animator>())
        animator->AddEventHandler("EmmitHitParticles",
                                  [this](const engine::AnimationEvent& e) { EmmitHitParticles(e.intParameter); });
}

void WVaduvorStand::EmmitHitParticles(int index) {
    if (index < 0 || index >= static_cast<int>(HitParticles.size()) || !HitParticles[static_cast<size_t>(index)]) return;
    HitParticles[static_cast<size_t>(index)]->Play();
}

// Without a bar this returns the last share set, which is 1 until SetHealthFill is first called.
float WVaduvorStand::HealthFill() const { return vaduvorHPBar ? vaduvorHPBar->fillAmount() : m_fill; }

void WVaduvorStand::SetHealthFill(float fill) {
    // Stored even when there is no bar, and clamped to 0..1: 1.2 becomes 1 and -0.1 becomes 0.
    m_fill = fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
    if (vaduvorHPBar) vaduvorHPBar->setFillAmount(m_fill);
}

}  // namespace tamrik
