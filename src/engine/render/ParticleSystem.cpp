/*
 * Steps and draws particle emitters. The first emitter built registers one world step, which calls
 * Advance on the running emitters. Advance moves the particles, ends those touching trigger
 * colliders, drops the dead and then adds new ones through Spawn, which Emit also uses. Play only
 * prepares the clocks and flags that Advance reads, so its first particles appear with a later
 * step. Positions are in world or emitter space according to main.simulationSpace, and Spawn,
 * Advance, WorldBounds and Draw all have to follow that choice.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"

namespace engine {

namespace {
std::vector<ParticleSystem*>& Emitters() {
    // Raw pointers, not owners: the constructor adds an emitter and the destructor takes it out.
    static std::vector<ParticleSystem*> all;
    return all;
}
// Counts emitters leaving the list, so that a step in which none left need not look each
// one up again.
uint64_t g_emittersGone = 0;

void InstallStep() {
    // One registered step serves all emitters, however many are built.
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddSystem(World::Phase::AfterRoutines, [] {
        static std::vector<ParticleSystem*> snapshot;
        // Walking a copy keeps the loop valid if emitters join or leave the list during the step;
        // one that joins waits for the next step. The vector is static so that its storage is
        // reused.
        snapshot.assign(Emitters().begin(), Emitters().end());
        const uint64_t gone = g_emittersGone;
        // A step of the emitters changes no clock: the frame's two deltas are read once.
        const float scaledDt = Time::deltaTime();
        const float unscaledDt = Time::unscaledDeltaTime();
        World& world = World::Get();
        for (ParticleSystem* p : snapshot) {
            // Once an emitter has left, a pointer in the snapshot may dangle, so this lookup has
            // to come before anything reads through p.
            if (g_emittersGone != gone && std::find(Emitters().begin(), Emitters().end(), p) == Emitters().end()) continue;
            if (!p->alive()) continue;
            // A paused system, or a stopped one with no particles left, has nothing to step.
            if (p->isPaused() || p->isStopped()) continue;
            if (!p->gameObject()->activeInHierarchy()) continue;
            const float dt = p->main.useUnscaledTime ? unscaledDt : scaledDt;
            world.Guard(p, "ParticleSystem", [p, dt] { p->Advance(dt); });
        }
    });
}
}  // namespace

// Multiplying by an odd number modulo 2^32 gives different 32-bit ids different seeds, so emitters
// do not all repeat one sequence.
ParticleSystem::ParticleSystem() : m_rng(uint32_t(GetInstanceID()) * 2654435761u) {
    Emitters().push_back(this);
    Graphics::EnsureInstalled();
    InstallStep();
}

ParticleSystem::~ParticleSystem() {
    auto& a = Emitters();
    a.erase(std::remove(a.begin(), a.end(), this), a.end());
    ++g_emittersGone;
}

void ParticleSystem::Awake() {
    // A sprite set before Awake is kept; the white one is the last resort.
    if (!m_sprite) m_sprite = Sprites::TryLoad("FX/Particle");
    if (!m_sprite) m_sprite = Sprites::White();
    if (main.playOnAwake) Play(false);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        // A paused system resumes where it was: its clock, delay, emission carry and next burst
        // are kept.
        if (p->m_paused) {
            p->m_paused = false;
            continue;
        }
        if (p->m_playing) continue;
        // Advance walks the bursts with one index and stops at the first that is not due, so they
        // must be in time order. Bursts with equal times keep the order they were given in.
        std::stable_sort(p->emission.bursts.begin(), p->emission.bursts.end(),
                         [](const Burst& a, const Burst& b) { return a.time < b.time; });
        p->m_playing = true;
        p->m_emitting = true;
        p->m_time = 0;
        p->m_delayLeft = p->main.startDelay;
        p->m_emitCarry = 0;
        p->m_nextBurst = 0;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Family(withChildren)) {
        // Without the clear below, living particles stay: Advance moves and ages them before it
        // looks at m_playing.
        p->m_playing = false;
        p->m_paused = false;
        p->m_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->m_particles.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren))
        if (p->m_playing) p->m_paused = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->m_particles.clear();
}

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    for (ParticleSystem* p : Family(withChildren)) {
        if (restart) {
            p->m_particles.clear();
            // Both flags must be down, or Play would merely resume the system or skip it instead
            // of starting afresh.
            p->m_playing = false;
            p->m_paused = false;
            p->Play(false);
        }
        const float step = 1.0f / 60.0f;
        // Steps of 1/60 s with a shorter last one: t = 0.04 runs two full steps and one of about
        // 0.0067.
        for (float done = 0; done < t; done += step) p->Advance(std::min(step, t - done));
        // Holds the simulated moment still until Play resumes it.
        p->m_paused = true;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Family is not const because it hands out mutable pointers; nothing is changed through them
    // here.
    auto self = const_cast<ParticleSystem*>(this);
    for (ParticleSystem* p : self->Family(withChildren))
        if (p->m_playing || !p->m_particles.empty()) return true;
    return false;
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = m_particles;
    return int(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    m_particles = particles;
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.remainingLifetime <= 0; }),
                      m_particles.end());
}

float ParticleSystem::Random(MinMax r) {
    // A fixed value uses up no random number. Otherwise the ends may come in either order, as the
    // distribution needs the smaller first.
    if (r.min == r.max) return r.min;
    std::uniform_real_distribution<float> d(std::min(r.min, r.max), std::max(r.min, r.max));
    return d(m_rng);
}

void ParticleSystem::Spawn(int count) {
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // The cap counts living particles: with a maximum of 100 and 95 alive, a count of 10 adds 5. A
    // count of zero or less adds none.
    for (int i = 0; i < count && int(m_particles.size()) < main.maxParticles; ++i) {
        Particle p;
        Vector3 pos, dir{0, 1, 0};
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Point:
                dir = {std::cos(unit(m_rng) * 2 * Mathf::PI), std::sin(unit(m_rng) * 2 * Mathf::PI), 0};
                break;
            case ParticleSystemShapeType::Circle: {
                float a = unit(m_rng) * shape.arc * Mathf::Deg2Rad;
                dir = {std::cos(a), std::sin(a), 0};
                // The square root spreads particles evenly over the area: a draw of 0.25 lands at
                // half the radius, and the inner half of the radius holds a quarter of the area.
                pos = dir * (shape.radius * std::sqrt(unit(m_rng)));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                // The angle is the spread to either side of straight up: 25 gives directions from
                // 65 to 115 degrees. Particles start on a line along x, up to the radius either
                // way.
                float a = (90.0f + (unit(m_rng) * 2.0f - 1.0f) * shape.angle) * Mathf::Deg2Rad;
                dir = {std::cos(a), std::sin(a), 0};
                pos = {(unit(m_rng) * 2.0f - 1.0f) * shape.radius, 0, 0};
                break;
            }
        }
        Vector3 vel = dir * Random(main.startSpeed);
        // Converted once at birth, so world-space particles stay behind when the emitter moves;
        // local ones go through its matrix whenever they are tested or drawn.
        if (world) {
            pos = m.MultiplyPoint(pos);
            vel = m.MultiplyVector(vel);
        }
        p.position = pos;
        p.velocity = vel;
        // The minimum keeps Draw's division by startLifetime away from zero.
        p.startLifetime = p.remainingLifetime = std::max(0.001f, Random(main.startLifetime));
        p.startSize = Random(main.startSize);
        p.startColor = Color::Lerp(main.startColor, main.startColor2, unit(m_rng));
        p.rotation = Random(main.startRotation);
        p.angularVelocity = Random(main.angularVelocity);
        m_particles.push_back(p);
    }
}

void ParticleSystem::Advance(float dt) {
    if (m_paused || dt <= 0) return;
    // Existing particles.
    const float g = -9.81f * main.gravityModifier;
    // Whether any particle reached the end of its life this step: most steps none did, and
    // the pass that drops the dead ones is not needed.
    bool anyDead = false;
    for (Particle& p : m_particles) {
        // Velocity changes before position, so the new speed already counts: from rest with
        // modifier 1 and dt 0.1, y velocity becomes -0.981 and y moves by -0.0981.
        p.velocity.y += g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        p.remainingLifetime -= dt;
        anyDead |= p.remainingLifetime <= 0;
    }
    if (trigger.enabled && !trigger.colliders.empty() && !m_particles.empty()) {
        const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
        const Matrix4x4& m = transform()->localToWorldMatrix();
        // Nothing moves the colliders during the step: each usable one is looked at once, and a
        // circle's centre and radius are worked out once for all particles (the same test as
        // its OverlapPoint).
        std::vector<TriggerZone>& zones = m_triggerZones;
        // A member reused between steps, so that its storage is kept; only the contents are
        // rebuilt.
        zones.clear();
        m_triggerKinds.resize(trigger.colliders.size());
        for (size_t i = 0; i < trigger.colliders.size(); ++i) {
            const Ref<Collider2D>& c = trigger.colliders[i];
            if (!c || !c->usable()) continue;
            // A collider's kind never changes: it is found once per collider in the list (by
            // its id too, as another object may later take the same address).
            TriggerKind& kind = m_triggerKinds[i];
            if (kind.collider != c.get() || kind.id != c->GetInstanceID()) {
                kind.collider = c.get();
                kind.id = c->GetInstanceID();
                // Null for other shapes, and that answer is cached too, so the cast is not
                // repeated for them.
                kind.circle = dynamic_cast<const CircleCollider2D*>(c.get());
            }
            if (const CircleCollider2D* circle = kind.circle) {
                const float r = circle->worldRadius();
                // A null first field marks a circle, tested by squared distance, which needs no
                // square root.
                zones.push_back({nullptr, circle->worldCenter(), r * r});
            } else {
                zones.push_back({c.get(), {}, 0});
            }
        }
        if (!zones.empty()) {
            for (Particle& p : m_particles) {
                // The colliders are tested in world space, so local particles are converted first.
                const Vector3 w = world ? p.position : m.MultiplyPoint(p.position);
                const Vector2 at{w.x, w.y};
                for (const TriggerZone& z : zones) {
                    if (z.other ? z.other->OverlapPoint(at) : (at - z.center).sqrMagnitude() <= z.radiusSquared) {
                        // Zero life marks the particle for the removal pass below; one hit is
                        // enough, so the other zones are skipped.
                        p.remainingLifetime = 0;
                        anyDead = true;
                        break;
                    }
                }
            }
        }
    }
    if (anyDead)
        m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                         [](const Particle& p) { return p.remainingLifetime <= 0; }),
                          m_particles.end());
    // A system that is not playing ends here: its remaining particles have been stepped, but no
    // new ones come.
    if (!m_playing) return;
    if (m_delayLeft > 0) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0) return;
        // The part of the step beyond the delay counts as playing time: 0.010 left and a dt of
        // 0.016 give 0.006.
        dt = -m_delayLeft;
        m_delayLeft = 0;
    }
    m_time += dt;
    if (m_emitting && emission.enabled) {
        // The carry keeps fractions of a particle between steps: a rate of 10 with dt 0.016 adds
        // 0.16 a step, so the seventh reaches 1.12, spawns one and keeps 0.12.
        m_emitCarry += emission.rateOverTime * dt;
        int n = int(std::floor(m_emitCarry));
        m_emitCarry -= float(n);
        Spawn(n);
        // Bursts fire once per cycle, when the cycle's time reaches them.
        for (; m_nextBurst < emission.bursts.size(); ++m_nextBurst) {
            const Burst& b = emission.bursts[m_nextBurst];
            // The index stays on this burst, so a later step picks it up when its time comes.
            if (b.time > m_time) break;
            Spawn(b.count);
        }
    }
    if (m_time >= main.duration) {
        if (main.loop) {
            // Keeps the overshoot so that cycles do not drift: duration 2 and time 2.01 go on from
            // 0.01. The minimum avoids a remainder by zero, which is not a number.
            m_time = std::fmod(m_time, std::max(0.001f, main.duration));
            m_nextBurst = 0;
        } else {
            // A system that does not loop stops emitting here; particles already born live out
            // their time.
            m_emitting = false;
            m_playing = false;
        }
    }
}

Rect ParticleSystem::WorldBounds() const {
    Vector3 o = transform()->position();
    // With nothing alive, a box around the emitter as wide as its shape stands in.
    if (m_particles.empty()) return {o.x - shape.radius, o.y - shape.radius, shape.radius * 2, shape.radius * 2};
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Particle& p : m_particles) {
        Vector3 w = world ? p.position : m.MultiplyPoint(p.position);
        // A quad's corner lies about 0.71 of its size from the centre, so a margin of the whole
        // start size covers any rotation at that size.
        float r = p.startSize;
        x0 = std::min(x0, w.x - r);
        y0 = std::min(y0, w.y - r);
        x1 = std::max(x1, w.x + r);
        y1 = std::max(y1, w.y + r);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (m_particles.empty() || !m_sprite) return;
    const bool world = main.simulationSpace == ParticleSystemSimulationSpace::World;
    // World-space particles need only the view; local ones go through the emitter's transform
    // first.
    Matrix4x4 toView = world ? ctx.view() : ctx.ModelView(transform()->localToWorldMatrix());
    ctx.Use(m_sprite->texture(), m_blend);
    Rect uv = m_sprite->uv();
    for (const Particle& p : m_particles) {
        // Runs from 0 at birth towards 1 at death, and drives both the colour and the size curves.
        float life = 1.0f - p.remainingLifetime / p.startLifetime;
        Color c = p.startColor;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(life);
        float size = p.startSize;
        if (sizeOverLifetime.enabled) size *= Mathf::LerpUnclamped(sizeOverLifetime.start, sizeOverLifetime.end, life);
        if (size <= 0 || c.a <= 0) continue;
        float h = size * 0.5f;
        // The rotated half axes already include the half size, so each corner is the position plus
        // or minus ex and ey.
        float a = p.rotation * Mathf::Deg2Rad, ca = std::cos(a) * h, sa = std::sin(a) * h;
        Vector3 ex{ca, sa, 0}, ey{-sa, ca, 0};
        Color32 k = Color32::From(c);
        auto corner = [&](float sx, float sy, float u, float v) {
            Vector3 q = p.position + ex * sx + ey * sy;
            return ctx.AddVertex(DrawContext::Project(toView, q), k, {u, v});
        };
        // The bottom corners take yMax because v runs downwards in the texture while y runs up in
        // the quad.
        int bl = corner(-1, -1, uv.xMin(), uv.yMax());
        int br = corner(1, -1, uv.xMax(), uv.yMax());
        int tl = corner(-1, 1, uv.xMin(), uv.yMin());
        int tr = corner(1, 1, uv.xMax(), uv.yMin());
        // The two triangles share the diagonal from top right to bottom left.
        ctx.AddTriangle(tl, tr, bl);
        ctx.AddTriangle(tr, br, bl);
    }
}

}  // namespace engine
