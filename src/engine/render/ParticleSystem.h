// Simple particle emitters: particles start at the emitter's shape with a speed, size, colour
// and lifetime (each a random pick between two values), fall with gravity, fade and shrink
// over their life and are drawn as sprites. Emission over time and bursts at set times; a
// duration that loops or ends. Advanced by game time after the frame's routines.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleRandom.h"
#include "engine/render/Sprite.h"

namespace engine {

class Collider2D;
class CircleCollider2D;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType { Point = 0, Circle = 1, Cone = 2 };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    Color startColor = Color::white();
    float rotation = 0;  // degrees
    float angularVelocity = 0;
};

class ParticleSystem : public Renderer {
public:
    struct MinMax {
        float min = 1, max = 1;
        MinMax() = default;
        MinMax(float v) : min(v), max(v) {}
        MinMax(float a, float b) : min(a), max(b) {}
    };
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float startDelay = 0.0f;
        MinMax startLifetime{1.0f};
        MinMax startSpeed{2.0f};
        MinMax startSize{0.3f};
        MinMax startRotation{0.0f};
        MinMax angularVelocity{0.0f};
        Color startColor = Color::white();
        Color startColor2 = Color::white();  // a random blend between the two
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        int maxParticles = 1000;
        bool useUnscaledTime = false;
    };
    struct Burst {
        float time = 0;
        int count = 10;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Circle;
        float radius = 0.1f;
        float angle = 25.0f;  // cone spread around +y, degrees
        float arc = 360.0f;   // circle arc, degrees
    };
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetime {
        bool enabled = false;
        float start = 1.0f, end = 0.0f;  // size multiplier from birth to death
    };
    // Particles inside any of the colliders die.
    struct TriggerModule {
        bool enabled = false;
        std::vector<Ref<Collider2D>> colliders;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    TriggerModule trigger;

    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr s) { m_sprite = std::move(s); }
    BlendMode blendMode() const { return m_blend; }
    void setBlendMode(BlendMode b) { m_blend = b; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Runs the simulation `t` seconds at once (from the start when `restart`).
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && !m_paused && m_particles.empty(); }
    bool isEmitting() const { return m_playing && !m_paused && m_emitting; }
    // Playing or still showing particles (children included).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(m_particles.size()); }
    float time() const { return m_time; }
    void setTime(float t) { m_time = t; }

    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles);
    // The live particles themselves, for changes in place that keep every particle (a
    // velocity, a position) without copying them out and back.
    std::span<Particle> liveParticles() { return m_particles; }

    void Awake() override;
    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

    // One step of the simulation (the frame calls it with game time).
    void Advance(float dt);

private:
    void Spawn(int count);
    float Random(MinMax r);
    std::vector<ParticleSystem*> Family(bool withChildren);
    std::vector<Particle> m_particles;
    // A usable trigger collider as a step tests it: a circle by its centre and radius, any
    // other collider by itself.
    struct TriggerZone {
        const Collider2D* other = nullptr;
        Vector2 center;
        float radiusSquared = 0;
    };
    std::vector<TriggerZone> m_triggerZones;  // kept between steps for its room
    // Each trigger collider's kind, by its place in trigger.colliders, as last found.
    struct TriggerKind {
        const Collider2D* collider = nullptr;
        int id = 0;
        const CircleCollider2D* circle = nullptr;
    };
    std::vector<TriggerKind> m_triggerKinds;
    SpritePtr m_sprite;
    BlendMode m_blend = BlendMode::Alpha;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    float m_time = 0;
    float m_delayLeft = 0;
    float m_emitCarry = 0;
    size_t m_nextBurst = 0;
    ParticleRandom m_rng;
};

}  // namespace engine
