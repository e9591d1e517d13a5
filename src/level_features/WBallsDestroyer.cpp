/*
 * Walks the level's balls and applies a hit to those that meet a condition. The conditions take
 * just a ball, so DestroyInRadius and DestroyInAngle first put their geometry into static fields,
 * which the walk then reads back through the condition. The tally fields are also static and start
 * from zero on each walk, so a walk must not be started from inside another one. TornadoBalls uses
 * the same traversal but hands back a list and marks nothing.
 */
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

namespace {
// Every ball of every chain of every path, in order.
template <typename Fn>
void ForEachBall(Fn fn) {
    WMain* main = WMain::Instance();
    if (!main) return;
    for (WLevelPath* path : main->levelPaths) {
        // Missing paths, chains and balls are skipped, so callers receive non-null pointers.
        if (!path || !path->chainOfAllBalls) continue;
        for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
            if (!cn->Value) continue;
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next())
                if (bn->Value) fn(bn->Value);
        }
    }
}

float Cross(engine::Vector3 u, engine::Vector3 v) { return u.x * v.y - u.y * v.x; }
}  // namespace

void WBallsDestroyer::ResetStatics() {
    destroyedCount = 0;
    destroyedPositionSum = engine::Vector3::zero();
    areaCenter = engine::Vector3::zero();
    areaRadius = 0.0;
    wedgeEdgeA = wedgeEdgeB = engine::Vector3::zero();
}

int WBallsDestroyer::DestroyAllBallsIfCondition(const ConditionDelegate& condition) {
    destroyedCount = 0;
    destroyedPositionSum = engine::Vector3::zero();
    WMain* main = WMain::Instance();
    ForEachBall([&](WBall* ball) {
        if (!condition(ball)) return;
        // One call takes off one layer, ice before gum. A gummy ball with frozen at 2 loses ice on
        // two hits and gum on the third, and can be marked on the fourth.
        if (ball->frozen > 0) {
            LevelSounds::Play(AudioTag::FrozenBallBroken, PlayMode::Frame);
            ball->frozen -= 1;
            ball->SetFrozenSprite();
            ball->SpawnFrozenFX();
        } else if (ball->gummy) {
            ball->gummy = false;
            ball->SetGummySprite(true);
        } else if (WBall::IsDestroyable(ball)) {
            // The ball is just flagged here and stays in its chain, so the lists do not change
            // under the walk.
            ball->IsForDestroying = true;
            destroyedCount += 1;
            destroyedPositionSum += ball->transform()->position();
            // The chakra's fire ball keeps a record of what it destroyed.
            if (main && main->stats.destroyerBallType == WBallType::firechakra_ball)
                main->stats.AdToDictWithChackra(ball->type);
        }
    });
    // The rechainer gets the sum of the positions with the count, not their mean: balls at x 1 and
    // 3 give a sum of 4 and a count of 2. When hits took off nothing but ice or gum, no report is
    // made.
    if (destroyedCount > 0) WRechainer::SomethingDestroyed(0, 0, destroyedCount, destroyedPositionSum);
    return destroyedCount;
}

bool WBallsDestroyer::ConditionIsColor(const WBall* ball, WBallType type) {
    // Types numbered above 20 never match, even when AreCompatibleTypes accepts them.
    return WBall::AreCompatibleTypes(ball, type) && ToInt(type) <= 20;
}

bool WBallsDestroyer::ConditionIsSameColor(const WBall* ball) {
    WMain* main = WMain::Instance();
    WBall* hit = main ? main->collidedBallWithTheOneFromShooter.get() : nullptr;
    // With no hit ball recorded there is no colour to compare, so nothing is matched.
    if (!hit) return false;
    return ConditionIsColor(ball, WBall::UnspecialType(hit->type));
}

bool WBallsDestroyer::ConditionIsInArea(const WBall* ball) {
    const engine::Vector3 p = ball->transform()->position();
    const double dx = double(p.x) - double(areaCenter.x), dy = double(p.y) - double(areaCenter.y);
    // The comparison is strict: a ball exactly on the circle is spared, and a radius of 0 takes
    // none.
    return std::sqrt(dx * dx + dy * dy) < areaRadius;
}

bool WBallsDestroyer::ConditionIsInAngle(const WBall* ball) {
    WShooter* shooter = WShooter::instance();
    if (!shooter) return false;
    const engine::Vector3 s = shooter->transform()->position();
    const engine::Vector3 p = ball->transform()->position();
    return Cross(wedgeEdgeA - s, p - s) < 0.0f && Cross(wedgeEdgeB - s, p - s) > 0.0f;
}

void WBallsDestroyer::DestroyAllSameColor(WBallType) { DestroyAllBallsIfCondition(ConditionIsSameColor); }

void WBallsDestroyer::DestroyInRadius(engine::Vector3 center, double radius) {
    // The circle has to be stored before the walk, because ConditionIsInArea reads it for each
    // ball.
    areaCenter = center;
    areaRadius = radius;
    DestroyAllBallsIfCondition(ConditionIsInArea);
}

void WBallsDestroyer::DestroyInAngle(engine::Vector3 target, float angle) {
    WShooter* shooter = WShooter::instance();
    if (!shooter) return;
    const engine::Vector3 s = shooter->transform()->position();
    // Rotates the target about the shooter in the x-y plane by an angle in radians, keeping the
    // target's z.
    auto turn = [&](float a) {
        const float c = std::cos(a), n = std::sin(a);
        const float x = target.x - s.x, y = target.y - s.y;
        return engine::Vector3{s.x + c * x - n * y, s.y + n * x + c * y, target.z};
    };
    wedgeEdgeA = turn(-angle);
    wedgeEdgeB = turn(angle);
    DestroyAllBallsIfCondition(ConditionIsInAngle);
}

std::vector<WBall*> WBallsDestroyer::TornadoBalls() {
    // Nothing is marked: the tornado carries its balls off and they are scored as they go.
    destroyedCount = 0;
    destroyedPositionSum = engine::Vector3::zero();
    std::vector<WBall*> taken;
    int index = 0;
    ForEachBall([&](WBall* ball) {
        // The count goes up before the other tests, so a ball that is passed over still uses its
        // place: of five balls, 1 and 3 are candidates, and if 1 is not destroyable, 2 does not
        // replace it.
        const bool odd = (index++ % 2) == 1;
        if (!odd || !WBall::IsDestroyable(ball)) return;
        if (ball->type == WBallType::ball_startBomb || ball->type == WBallType::ball_startRocket) return;
        taken.push_back(ball);
    });
    return taken;
}

}  // namespace tamrik
