#include "level_features/WParticleMagnet.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace tamrik {

void WParticleMagnet::Awake() {
    if (!particles) particles = GetComponent<engine::ParticleSystem>();
}

void WParticleMagnet::LateUpdate() {
    if (activate) Pull(engine::Time::deltaTime());
}

void WParticleMagnet::Pull(float seconds) {
    engine::ParticleSystem* system = particles.get();
    engine::Transform* to = target;
    if (!system || !to) return;
    system->GetParticles(m_live);
    const engine::Vector3 goal = to->position();
    const bool local = system->main.simulationSpace == engine::ParticleSystemSimulationSpace::Local;
    for (engine::Particle& p : m_live) {
        const engine::Vector3 at = local ? system->transform()->TransformPoint(p.position) : p.position;
        const engine::Vector3 d = goal - at;
        const float distance = d.magnitude();
        const engine::Vector3 direction = distance > 1e-5f ? d / distance : engine::Vector3::zero();
        p.velocity += direction * force * seconds;
    }
    system->SetParticles(m_live);
}

}  // namespace tamrik
