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
    // Only velocities change: the particles are changed in place, and the system's place is
    // looked up once for all of them.
    const engine::Vector3 goal = to->position();
    const bool local = system->main.simulationSpace == engine::ParticleSystemSimulationSpace::Local;
    const engine::Matrix4x4* toWorld = local ? &system->transform()->localToWorldMatrix() : nullptr;
    for (engine::Particle& p : system->liveParticles()) {
        const engine::Vector3 at = toWorld ? toWorld->MultiplyPoint(p.position) : p.position;
        const engine::Vector3 d = goal - at;
        const float distance = d.magnitude();
        const engine::Vector3 direction = distance > 1e-5f ? d / distance : engine::Vector3::zero();
        p.velocity += direction * force * seconds;
    }
}

}  // namespace tamrik
