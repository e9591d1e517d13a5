#include "level_features/WBallsDestroyer.h"

#include <cmath>

#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level/WShooter.h"

namespace tamrik {

int WBallsDestroyer::DestroyAllBallsIfCondition(const ConditionDelegate& condition) {
    WMain* main = WMain::Instance();
    if (!main) return 0;
    int destroyedCount = 0;
    engine::Vector3 destroyedPositionSum = engine::Vector3::zero();
    for (WLevelPath* path : main->levelPaths) {
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) {
                WBall* ball = bn->Value;
                if (!ball || !condition(ball)) continue;
                if (ball->frozen > 0) {
                    LevelSounds::Play(AudioTag::FrozenBallBroken, PlayMode::Frame);
                    ball->frozen -= 1;
                    ball->SetFrozenSprite();
                    ball->SpawnFrozenFX();
                } else if (ball->gummy) {
                    ball->gummy = false;
                    ball->SetGummySprite(true);
                } else if (WBall::IsDestroyable(ball)) {
                    ball->IsForDestroying = true;
                    destroyedCount += 1;
                    destroyedPositionSum += ball->transform()->position();
                }
            }
        }
    }
    if (destroyedCount > 0) WRechainer::SomethingDestroyed(0, 0, destroyedCount, destroyedPositionSum);
    return destroyedCount;
}

bool WBallsDestroyer::ConditionIsColor(const WBall* ball, WBallType type) {
    return WBall::AreCompatibleTypes(ball, type) && ToInt(type) <= 20;
}

bool WBallsDestroyer::ConditionIsSameColor(const WBall* ball) {
    WMain* main = WMain::Instance();
    WBall* hit = main ? main->collidedBallWithTheOneFromShooter.get() : nullptr;
    if (!hit) return false;
    return ConditionIsColor(ball, WBall::UnspecialType(hit->type));
}

void WBallsDestroyer::DestroyAllSameColor(WBallType) { DestroyAllBallsIfCondition(ConditionIsSameColor); }

void WBallsDestroyer::DestroyInRadius(engine::Vector3 center, double radius) {
    DestroyAllBallsIfCondition([center, radius](const WBall* ball) {
        const engine::Vector3 p = ball->transform()->position();
        const double dx = double(p.x) - center.x, dy = double(p.y) - center.y;
        return std::sqrt(dx * dx + dy * dy) < radius;
    });
}

void WBallsDestroyer::DestroyInAngle(engine::Vector3 target, float angle) {
    WShooter* shooter = WShooter::instance();
    if (!shooter) return;
    const engine::Vector3 s = shooter->transform()->position();
    auto turn = [&](float a) {
        const float c = std::cos(a), n = std::sin(a);
        const float x = target.x - s.x, y = target.y - s.y;
        return engine::Vector3{s.x + c * x - n * y, s.y + n * x + c * y, target.z};
    };
    const engine::Vector3 edgeA = turn(-angle);
    const engine::Vector3 edgeB = turn(angle);
    auto cross = [](engine::Vector3 u, engine::Vector3 v) { return u.x * v.y - u.y * v.x; };
    DestroyAllBallsIfCondition([=](const WBall* ball) {
        const engine::Vector3 p = ball->transform()->position();
        return cross(edgeA - s, p - s) < 0.0f && cross(edgeB - s, p - s) > 0.0f;
    });
}

}  // namespace tamrik
