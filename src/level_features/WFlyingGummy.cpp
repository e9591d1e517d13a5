/*
 * Carries gum to a ball: HomingFlight::Fly moves it each frame and returns the ball once it is
 * reached, which hands control to Arrive.
 */
#include "level_features/WFlyingGummy.h"

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/WBall.h"
#include "level_features/HomingFlight.h"
#include "level_features/WGummyHole.h"

namespace tamrik {

void WFlyingGummy::Update() {
    if (hit) return;
    if (WBall* target = HomingFlight::Fly(*this, FlyToBall, WGummyHole::Random())) Arrive(target);
}

void WFlyingGummy::Arrive(WBall* target) {
    target->gummy = true;
    target->gummyInPath = false;
    target->SetGummySprite(false);
    float fade = 0.0f;
    if (engine::ParticleSystem* trail = gummyTrail.get()) {
        trail->Stop();
        fade = trail->main.duration;
    }
    engine::Object::Destroy(gameObject(), fade);
    // Stops further frames from flying or arriving again while the trail fades.
    hit = true;
}

}  // namespace tamrik
