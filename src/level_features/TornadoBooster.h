// A ball the twister's tornado carries off: it spirals in toward the shooter, closing in by
// about 3.15 world units a second, and goes back to the path pool once it reaches the centre.
// The level core then finds the parked ball in its chain and drops it without effect or score
// (the tornado scored it).
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace tamrik {

class TornadoEffect;

class TornadoBooster : public engine::Component {
public:
    static constexpr float kStartSpeed = 8.0f;
    // Depth of a carried ball, in front of the chains.
    static constexpr float kDepth = -7.0f;

    engine::Ref<TornadoEffect> rootTornado;
    engine::Vector3 startPosition{};
    engine::Vector3 centre{};
    float distanceFromShooter = 0.0f;
    float width = 0.0f;
    float speed = 0.0f;
    float timeCounter = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    // Draws of the closing and speed-up rates.
    std::unique_ptr<RandomSource> random = std::make_unique<Random>();

    // The angle on the circle around `centre` (x = sin, y = cos) where `point` lies, so the
    // ball goes on from its own place.
    static float StartAngle(engine::Vector3 centre, engine::Vector3 point);
    // One frame of `delta` seconds.
    void Step(float delta);

    void Start() override;
    void Update() override;

private:
    float Draw(float min, float max);
    bool m_swallowed = false;
};

}  // namespace tamrik
