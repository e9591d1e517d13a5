/*
 * Moves its object along a shrinking circle around the shooter. Start takes the centre, radius and
 * angle from where the ball is, and Step then places it once a frame until the radius is used up.
 * After that the ball goes to the path pool and the tornado is told to let go of the object.
 */
#include "level_features/TornadoBooster.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WShooter.h"
#include "level_features/TornadoEffect.h"

namespace tamrik {

float TornadoBooster::StartAngle(engine::Vector3 c, engine::Vector3 p) {
    // The x difference goes first because the angle is measured from the y axis: a ball 2 to the
    // right (2, 0) gives π/2, and sin 1, cos 0 put it back on the right.
    return std::atan2(p.x - c.x, p.y - c.y);
}

float TornadoBooster::Draw(float min, float max) {
    return min + (max - min) * static_cast<float>(random->NextDouble());
}

void TornadoBooster::Start() {
    const engine::Vector3 p = transform()->position();
    startPosition = {p.x, p.y, 0.0f};
    WShooter* shooter = WShooter::instance();
    const engine::Vector3 s = shooter ? shooter->transform()->position() : engine::Vector3::zero();
    centre = {s.x, s.y, 0.0f};
    distanceFromShooter = engine::Vector2{startPosition.x - centre.x, startPosition.y - centre.y}.magnitude();
    width = distanceFromShooter;
    speed = kStartSpeed;
    timeCounter = StartAngle(centre, startPosition);
}

void TornadoBooster::Update() { Step(engine::Time::deltaTime()); }

void TornadoBooster::Step(float delta) {
    WBall* ball = GetComponent<WBall>();
    if (width > 0.0f) {
        x = centre.x + std::sin(timeCounter) * width;
        y = centre.y + std::cos(timeCounter) * width;
        // The radius shrinks after the position is computed, so the first frame still uses the
        // starting distance.
        width -= Draw(2.8f, 3.5f) * delta;
        speed += Draw(-0.01f, 0.03f) * delta;
        transform()->setPosition({x, y, kDepth});
        timeCounter += delta * speed;
        return;
    }
    if (!m_swallowed) {
        // Parked once: a second return could take back a ball the pool has given out again.
        m_swallowed = true;
        if (ball)
            if (WBallPool* pool = WBallPool::InstancePath()) pool->Add(ball);
    } else if (ball && !ball->InPool) {
        // The pool gave the ball out again before the level core dropped it from its chain.
        engine::Object::Destroy(this);
        return;
    }
    // Repeats each frame while the ball stays parked, which is harmless as Remove accepts an
    // object no longer listed.
    if (TornadoEffect* tornado = rootTornado.get()) tornado->Remove(gameObject());
}

}  // namespace tamrik
