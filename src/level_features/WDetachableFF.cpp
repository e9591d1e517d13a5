/*
 * Flies a flyer to its ball and applies its action there. Start draws a speed and starts
 * FlyToTarget, which steps towards the ball's current position once a frame and calls Arrive when
 * close enough. If the ball is gone or pooled, the flyer ends without effect.
 */
#include "level_features/WDetachableFF.h"

#include <algorithm>
#include <cmath>

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WGameSettings.h"
#include "level/WRechainer.h"

namespace tamrik {

namespace {
bool IsPooled(const WBall* ball) {
    // A pooled ball is known by its parking place, not by a flag. The limit is a squared distance,
    // so it means within 0.00001 units.
    return (ball->transform()->position() - WGameSettings::positionOfDeadBalls).sqrMagnitude() < 1e-10f;
}
}  // namespace

void WDetachableFF::Start() {
    speedMulitpiler = RandomExtension::GetRandomNumber(WDetachableBall::FlyerRandom(), speedrange.x, speedrange.y);
    flyRoutine = StartRoutine(FlyToTarget());
}

engine::Routine WDetachableFF::FlyToTarget() {
    for (;;) {
        WBall* target = FlyToBall.get();
        // Checked again each frame, because the ball can be destroyed by something else during the
        // flight.
        if (!target || IsPooled(target)) {
            engine::Object::Destroy(gameObject());
            co_return;
        }
        engine::Transform* t = transform();
        const engine::Vector3 at = t->position();
        const engine::Vector3 to = target->transform()->position();
        const engine::Vector2 d{to.x - at.x, to.y - at.y};
        const float distance = d.magnitude();
        if (distance < kArrivalDistance) {
            Arrive(target);
            co_return;
        }
        // The step never overshoots: with 0.3 left and a step of 0.5, the flyer moves 0.3.
        const float step = std::min(speedMulitpiler * kStep, distance);
        t->setPosition({at.x + d.x / distance * step, at.y + d.y / distance * step, 0.0f});
        t->setRotation(engine::Quaternion::AngleAxis(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg, {0.0f, 0.0f, 1.0f}));
        co_yield engine::WaitEndOfFrame();
    }
}

void WDetachableFF::Arrive(WBall* target) {
    arrived = true;
    using Action = WDetachableBall::ApplyableAction;
    switch (applyableAction) {
        case Action::RemoveGummy:
            if (target->gummy) {
                target->gummy = false;
                target->SetGummySprite(true);
            }
            engine::Object::Destroy(gameObject());
            break;
        case Action::DecrrementFrozen:
            // Tested again on landing, as the ice may have gone since the target was picked.
            if (target->frozen > 0) {
                target->frozen -= 1;
                target->SetFrozenSprite();
                target->SpawnFrozenFX();
            }
            engine::Object::Destroy(gameObject());
            break;
        case Action::GemDestroy:
            // Straight through ice and gum: the ball is marked, not hit.
            target->IsForDestroying = true;
            WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
            if (engine::GameObject* tip = gemBallTip.get()) tip->SetActive(false);
            if (engine::ParticleSystem* trail = gemBallTRailParticles.get()) trail->Stop();
            // The tip vanishes at once, but the object stays for kFadeSeconds so that trail
            // particles already out can fade.
            engine::Object::Destroy(gameObject(), kFadeSeconds);
            break;
    }
    LevelSounds::Play(AudioTag::FireflyDestory, PlayMode::Frame);
}

}  // namespace tamrik
