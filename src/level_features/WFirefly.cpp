/*
 * Chooses which balls carry a firefly, animates the glow on the ball, and sends a flyer at a
 * random ball when the carrier is destroyed. The static methods handle carriers and flyers, while
 * each component instance runs one glow: every tick it scales the graphic, updates the room left
 * for wandering, and moves it by the current drift. Carriers, glow and target path all draw from
 * one shared random source, so an extra draw in one shifts the results of the others.
 */
#include "level_features/WFirefly.h"

#include <cmath>

#include "core/RandomExtension.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WFlyingFirefly.h"

namespace tamrik {

namespace {
constexpr float kBallRadius = 0.32f;
}

RandomSource& WFirefly::RandomGenerator() { return SpecialBallScheduler::Draws(random); }

bool WFirefly::AddFireifySprite(WBall* ball, bool forced) {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Chance c{SpecialKind::Firefly};
    c.percent = main->currentLevel.fireflyAverageShow;
    c.forced = forced;
    if (SpecialBallScheduler::DecideChance(c, *ball, RandomGenerator()) == SpecialDecision::Decline) return false;
    ball->IsSpecialEffectAttached = true;
    return true;
}

void WFirefly::DestroyingBall(WBall* ball) {
    if (!ball || !ball->fireflySprite) return;
    // The carrier is added to the statistics whether or not a flyer could be sent;
    // DestroyRandomBall gives up quietly when it finds no target.
    DestroyRandomBall(ball->transform()->position());
    if (WMain* main = WMain::Instance()) main->stats.AddDestroyedBall(WBallType::firefly_ball);
}

void WFirefly::DestroyRandomBall(engine::Vector3 position) {
    WMain* main = WMain::Instance();
    if (!main || main->levelPaths.empty()) return;
    // One path is drawn and no other is tried, so if its chains are empty no flyer leaves, even
    // when another path has balls.
    const int pick = RandomGenerator().Next(static_cast<int>(main->levelPaths.size()));
    WLevelPath* path = main->levelPaths[static_cast<size_t>(pick)];
    if (!path || !path->chainOfAllBalls || path->chainOfAllBalls->Count() == 0) return;
    WBall* target = path->chainOfAllBalls->GetRandomNonspecialBall();
    if (!target) return;
    const WTextureResources& res = WTextureResources::Current();
    if (!res.flyingFirefly) return;
    engine::GameObject* flyer = engine::Instantiate(*res.flyingFirefly, position, engine::Quaternion::identity());
    if (auto* fly = flyer->GetComponent<WFlyingFirefly>()) fly->FlyToBall = target;
    LevelSounds::Play(AudioTag::FireflyRelease, PlayMode::Frame);
}

void WFirefly::Start() {
    // A factor of 1 keeps the size but sets maxOffset from the glow's actual radius.
    ApplyScaleStep(1.0f);
    scaleStep = RandomExtension::GetRandomNumber(RandomGenerator(), 1.1f, 1.5f);
    drift = RandomDrift();
}

void WFirefly::FixedUpdate() {
    // Above 1.5 a shrinking factor is drawn each tick, below 1.1 a growing one; in between the
    // last factor stays, which makes the glow swing between the two limits. At 1.005 a tick,
    // growing from 1.1 to 1.5 takes 63 ticks.
    if (totalScale > 1.5f) scaleStep = RandomExtension::GetRandomNumber(RandomGenerator(), 0.99f, 1.0f);
    else if (totalScale < 1.1f) scaleStep = RandomExtension::GetRandomNumber(RandomGenerator(), 1.0f, 1.01f);
    ApplyScaleStep(scaleStep);
    if (!fireflyGraphic) return;
    engine::Transform* t = fireflyGraphic->transform();
    const engine::Vector3 p = t->localPosition();
    // Outside the allowed circle a new inward drift is drawn each tick until the glow is back;
    // inside, it keeps a straight course.
    if (std::sqrt(p.x * p.x + p.y * p.y) > maxOffset) drift = RandomDrift();
    t->setLocalPosition(t->localPosition() + drift);
}

void WFirefly::ApplyScaleStep(float factor) {
    if (fireflyGraphic) fireflyGraphic->transform()->setLocalScale(fireflyGraphic->transform()->localScale() * factor);
    totalScale *= factor;
    glowRadius *= factor;
    // Keeps the glow's edge within the ball: radius 0.1 leaves 0.22 to wander, and swollen to 0.15
    // it leaves 0.17.
    maxOffset = kBallRadius - glowRadius;
}

engine::Vector3 WFirefly::RandomDrift() const {
    const engine::Vector3 p = fireflyGraphic ? fireflyGraphic->transform()->localPosition() : engine::Vector3::zero();
    RandomSource& r = RandomGenerator();
    // Back toward the centre on each axis.
    auto toward = [&r](float at) {
        // At x = 0.1 the x drift lies between -0.005 and 0; at -0.1, or exactly 0, it lies between
        // 0 and 0.005.
        return at > 0.0f ? RandomExtension::GetRandomNumber(r, -0.005f, 0.0f)
                         : RandomExtension::GetRandomNumber(r, 0.0f, 0.005f);
    };
    const float x = toward(p.x);
    const float y = toward(p.y);
    return {x, y, 0.0f};
}

}  // namespace tamrik
