/*
 * Flies one firefly to its ball and sets off the destruction there. Each fixed tick first makes
 * sure the target still exists and is not pooled, then either moves one step or, once close
 * enough, calls Arrive. Arrive runs once: it sets the hit flag, and the object stays only until
 * its trail has faded.
 */
#include "level_features/WFlyingFirefly.h"

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level_features/WFirefly.h"

namespace tamrik {

namespace {
bool IsPooled(const WBall* ball) {
    // The squared length is compared, so 1e-10 means within 0.00001 units of the spot where dead
    // balls are kept.
    return (ball->transform()->position() - WGameSettings::positionOfDeadBalls).sqrMagnitude() < 1e-10f;
}
}  // namespace

void WFlyingFirefly::FixedUpdate() {
    if (hit) return;
    if (!FlyToBall) {
        engine::Object::Destroy(gameObject());
        return;
    }
    if (IsPooled(FlyToBall.get()) && !RetargetIfPooled()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    WBall* target = FlyToBall.get();
    engine::Transform* t = transform();
    const engine::Vector3 at = t->position();
    const engine::Vector3 to = target->transform()->position();
    const engine::Vector2 d{to.x - at.x, to.y - at.y};
    const float distance = d.magnitude();
    if (distance >= kArrivalDistance) {
        // With the target at rest 1.0 unit away, four ticks bring the distance to 0.40, and the
        // fifth finds it under 0.42 and arrives. The division is sound because the distance is at
        // least 0.42 here.
        const float step = std::min(kStep, distance);
        t->setPosition({at.x + d.x / distance * step, at.y + d.y / distance * step, 0.0f});
        return;
    }
    Arrive(target);
}

// Draws one random path and takes a plain ball from it; other paths are not tried when that one
// has none to give, and the firefly then ends.
bool WFlyingFirefly::RetargetIfPooled() {
    WMain* main = WMain::Instance();
    if (!main || main->levelPaths.empty()) return false;
    RandomSource& random = WFirefly::RandomGenerator();
    WLevelPath* path = main->levelPaths[static_cast<size_t>(random.Next(static_cast<int>(main->levelPaths.size())))];
    // A path without chains keeps the old target for this tick.
    if (!path || !path->chainOfAllBalls || path->chainOfAllBalls->Count() == 0) return true;
    WBall* next = path->chainOfAllBalls->GetRandomNonspecialBall();
    if (!next) return false;
    FlyToBall = next;
    return true;
}

void WFlyingFirefly::Arrive(WBall* target) {
    target->Match3DestroyBall(false, 0.0f);
    int count = 1;
    engine::Vector3 sum = target->transform()->position();
    if (std::shared_ptr<WChain> chain = target->SharedChain()) {
        const WBallType kind = target->type;
        // Returns whether the run goes on. Only balls really destroyed are counted, so a target
        // with two matching neighbours, one of them iced, gives a count of 2.
        auto visit = [&](WBall* ball) {
            if (!WBall::AreCompatibleTypes(ball, kind)) return false;
            // Ice or gum takes the hit in the ball's place; the run goes on past it.
            if (ball->Match3DestroyBall(false, 0.0f)) {
                count += 1;
                sum += ball->transform()->position();
            }
            return true;
        };
        if (const auto node = chain->Find(target)) {
            // The link is read after the ball was hit, so the walk relies on Match3DestroyBall
            // leaving the nodes in place.
            for (auto* n = node->Previous(); n && visit(n->Value); n = n->Previous()) {
            }
            for (auto* n = node->Next(); n && visit(n->Value); n = n->Next()) {
            }
        }
    }
    WRechainer::SomethingDestroyed(0, count, 0, sum);
    LevelSounds::Play(AudioTag::FireflyDestory, PlayMode::Frame);

    if (sprite) sprite->SetActive(false);
    float fade = 0.0f;
    if (engine::ParticleSystem* trail = trails.get()) {
        trail->Stop();
        fade = trail->main.duration;
    }
    if (ffExplosionFX) ffExplosionFX->SetActive(true);
    engine::Object::Destroy(gameObject(), fade);
    hit = true;
}

}  // namespace tamrik
