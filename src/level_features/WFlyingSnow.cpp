/*
 * Carries ice to a ball: HomingFlight::Fly moves the flake each frame and returns the ball on
 * arrival, and Arrive then raises its ice level once.
 */
#include "level_features/WFlyingSnow.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level_features/HomingFlight.h"
#include "level_features/WSnowBallHole.h"

namespace tamrik {

void WFlyingSnow::Update() {
    if (hit) return;
    if (WBall* target = HomingFlight::Fly(*this, FlyToBall, WSnowBallHole::Random())) Arrive(target);
}

void WFlyingSnow::Arrive(WBall* target) {
    LevelSounds::Play(AudioTag::FlySnowFrozen, PlayMode::Frame);
    // A ball at level 3 hit by a flake worth 2 ends at 4, not 5.
    target->frozen = std::min(target->frozen + levelToAdd, 4);
    target->SetFrozenSprite();
    if (snowHIT) {
        engine::GameObject* fx = engine::Instantiate(*snowHIT, target->transform());
        fx->transform()->setLocalPosition({0.0f, 0.0f, -0.5f});
        auto* ps = fx->GetComponent<engine::ParticleSystem>();
        engine::Object::Destroy(fx, ps ? ps->main.duration : 1.0f);
    }
    float fade = 0.0f;
    // The trail is looked for on the first child only; without one the fade stays 0 and the flake
    // goes without a delay.
    if (transform()->childCount() > 0)
        if (auto* ps = transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) {
            ps->Stop();
            fade = ps->main.duration;
        }
    engine::Object::Destroy(gameObject(), fade);
    hit = true;
}

}  // namespace tamrik
