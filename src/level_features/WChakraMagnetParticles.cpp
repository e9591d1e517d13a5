/*
 * On each enabling, aims the particle magnet at the chakra meter's target and makes that target's
 * collider the particles' trigger.
 */
#include "level_features/WChakraMagnetParticles.h"

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "level_features/WChakraNew.h"
#include "level_features/WParticleMagnet.h"

namespace tamrik {

void WChakraMagnetParticles::OnEnable() {
    WChakraNew* meter = WChakraNew::instance();
    if (!meter) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::GameObject* targetObject = meter->magnetTarget.get();
    engine::Transform* target = targetObject ? targetObject->transform() : nullptr;
    // Assigned even when null, so a target from an earlier showing does not linger.
    if (WParticleMagnet* magnet = particleMagnet.get()) magnet->target = target;
    engine::ParticleSystem* particles = chakraParticles.get();
    if (!particles || !target) return;
    auto* collider = targetObject->GetComponent<engine::Collider2D>();
    if (!collider) return;
    particles->trigger.enabled = true;
    // The first slot is reused, so repeated enabling does not make the list grow.
    if (particles->trigger.colliders.empty()) particles->trigger.colliders.emplace_back(collider);
    else particles->trigger.colliders[0] = collider;
}

}  // namespace tamrik
