/*
 * Moves a flyer toward a ball one fixed step per call and replaces a target that was pooled on the
 * way. Fly is the entry point: it checks that the target exists, retargets if needed, then either
 * steps or reports arrival. The methods keep no state of their own; the caller holds the target
 * reference, which Fly updates.
 */
#include "level_features/HomingFlight.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"

namespace tamrik {

bool HomingFlight::IsPooled(const WBall* ball) {
    // Compares squared lengths, so 1e-10 means within 0.00001 units.
    return (ball->transform()->position() - WGameSettings::positionOfDeadBalls).sqrMagnitude() < 1e-10f;
}

float HomingFlight::Distance(const engine::Transform* flyer, const WBall* target) {
    const engine::Vector3 a = flyer->position();
    const engine::Vector3 b = target->transform()->position();
    return engine::Vector2{b.x - a.x, b.y - a.y}.magnitude();
}

void HomingFlight::StepToward(engine::Transform* flyer, const WBall* target, float step) {
    const engine::Vector3 a = flyer->position();
    const engine::Vector3 b = target->transform()->position();
    const engine::Vector2 d{b.x - a.x, b.y - a.y};
    const float distance = d.magnitude();
    if (distance <= step || distance <= 0.0f) {
        flyer->setPosition({b.x, b.y, 0.0f});
        return;
    }
    // From (0, 0) to (3, 4) with a step of 0.15 the distance is 5, so the flyer moves to (0.09,
    // 0.12).
    flyer->setPosition({a.x + d.x / distance * step, a.y + d.y / distance * step, 0.0f});
}

HomingFlight::Retarget HomingFlight::FindNewTarget(RandomSource& random, WBall*& target) {
    WMain* main = WMain::Instance();
    if (!main || main->levelPaths.empty()) return Retarget::NoneLeft;
    WLevelPath* path = main->levelPaths[static_cast<size_t>(random.Next(static_cast<int>(main->levelPaths.size())))];
    // The target is left as it was, so Fly goes on toward the pool's place and draws again on the
    // next call.
    if (!path || !path->chainOfAllBalls || path->chainOfAllBalls->Count() == 0) return Retarget::KeepOld;
    WBall* next = path->chainOfAllBalls->GetRandomNonspecialBall();
    if (!next) return Retarget::NoneLeft;
    target = next;
    return Retarget::NewTarget;
}

WBall* HomingFlight::Fly(engine::Component& flyer, engine::Ref<WBall>& flyTo, RandomSource& random) {
    WBall* target = flyTo.get();
    if (!target) {
        engine::Object::Destroy(flyer.gameObject());
        return nullptr;
    }
    if (IsPooled(target)) {
        if (FindNewTarget(random, target) == Retarget::NoneLeft) {
            engine::Object::Destroy(flyer.gameObject());
            return nullptr;
        }
        flyTo = target;
    }
    // Arrival is tested before the step: 0.5 away from a ball at rest, the flyer steps to 0.35,
    // and the next call returns the target. A null result covers both a flyer still on its way and
    // one just destroyed.
    if (Distance(flyer.transform(), target) >= kArrivalDistance) {
        StepToward(flyer.transform(), target, kStep);
        return nullptr;
    }
    return target;
}

}  // namespace tamrik
