// A lightning bolt between this object and a target: a few line renderers drawn as jagged,
// flickering strokes whose points wander on smooth noise, widest at the start, and a small
// glowing ball at this end that jitters. A level bolt finds its target by name
// ("LightningBoltTarget"), lives 1.5 seconds and leaves a burst where it stood; a tutorial
// bolt is aimed by its overlay and stays.
#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "level_features/PerlinNoise.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace tamrik {

class WLineRendererBolt : public engine::Component {
public:
    static constexpr const char* kTargetName = "LightningBoltTarget";
    static constexpr float kLifetime = 1.5f;
    static constexpr float kJitterInterval = 0.05f;

    // The object at the other end (its transform is the end).
    engine::Ref<engine::GameObject> target;
    bool tutorial = false;
    std::vector<engine::Ref<engine::LineRenderer>> electricBolts;
    int Ziggz = 10;
    float Scale = 1.0f;
    float Speed = 1.0f;
    bool switchDirection = false;
    float lineAlpha = 1.0f;
    float rangeX = 0.1f;
    engine::Ref<engine::GameObject> electroBall;
    engine::Ref<engine::SpriteRenderer> electricRim;
    const engine::Template* ballExplosionSpecial = nullptr;

    std::unique_ptr<PerlinNoise> noise;
    float pointStep = 0.1f;
    std::vector<float> speedFactorA;
    std::vector<float> speedFactorB;
    std::vector<int> sineArray;
    // The bolt's draws (widths, alphas, speed factors, jitter); made on first use.
    std::unique_ptr<RandomSource> random;

    // The wiggle's envelope for a bolt of `points` points: rises by one a point to the
    // midpoint's height, then falls back the same way, repeating from the start.
    static std::vector<int> MakeSineArray(int points);

    void OnEnable() override;
    void LateUpdate() override;

    // Redraws every bolt from the two ends (after every frame's updates).
    void DrawBolts();
    // Moves the glowing ball to a random spot near this end and tints its rim.
    void JitterElectroBall();

private:
    engine::Routine DestroyAfterDelay();
    RandomSource& Draws();
    float Range(float min, float max);
};

}  // namespace tamrik
