/*
 * Runs one open flower from its life routine to its removal, which comes by withering or by a
 * flying shot ball reaching it. The routine and the fixed-tick distance check run side by side,
 * and two flags keep them apart: one gives the place back once, the other pays the bonus once. A
 * withering flower can still be collected, since only collecting ends the tick check.
 */
#include "level_features/WFlowerNew.h"

#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WBallType.h"
#include "level/WChainOfChains.h"
#include "level/WGap.h"
#include "level/WMain.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/WChakraBallHandlerl.h"
#include "level_features/WFlowers.h"
#include "level_features/WHUD.h"

namespace tamrik {

void WFlowerNew::Start() { transform()->setRotation(engine::Quaternion::identity()); }

void WFlowerNew::FreePlace() {
    // Collecting a flower that is already withering gets here a second time.
    // WFlowers::FlowerDestroyed lowers its count on each call, and by then the place may hold a
    // newer flower, so the second call must not go through.
    if (m_placeFreed) return;
    m_placeFreed = true;
    WFlowers::FlowerDestroyed(positionIndexOnLevel);
}

engine::Routine WFlowerNew::FlowerLife(float lifetime) {
    LevelSounds::Play(AudioTag::FlowerAppear, PlayMode::Frame);
    co_yield engine::WaitSeconds(lifetime);
    FreePlace();
    float expire = 0.0f;
    if (engine::Animator* a = animator.get()) {
        a->Play(kExpireState);
        expire = WTextureResources::AnimationClipLength(a, kExpireState);
    }
    if (expire > 0.0f) co_yield engine::WaitSeconds(expire);
    engine::Object::Destroy(gameObject());
}

void WFlowerNew::FixedUpdate() {
    if (WMain::isGamePaused || m_collected) return;
    WMain* main = WMain::Instance();
    WBall* ball = main ? main->shooterFlyingBall.get() : nullptr;
    if (!ball || ball->ballState != WBall::BallState::FLYING || WChainOfChains::isBallCollided) return;
    const engine::Vector3 d = ball->transform()->position() - transform()->position();
    if (d.x * d.x + d.y * d.y < kCollectDistance * kCollectDistance) CollectFlower(ball);
}

void WFlowerNew::CollectFlower(WBall* ball) {
    if (m_collected || !ball) return;
    m_collected = true;
    WMain* main = WMain::Instance();
    if (main) main->stats.collectedFlowers += 1;
    // Read before the counter goes up, so the first flower of a level is paid for k = 0, which is
    // 500.
    const int bonus = WFlowers::FlowerBonus(WFlowers::hittedFlowersCounter);
    WFlowers::hittedFlowersCounter += 1;
    const engine::Vector3 at = transform()->position();

    // The chakra fire ball is spent here: it blasts without taking any ball with it.
    if (ball->type == WBallType::firechakra_ball) {
        if (auto* handler = ball->gameObject()->GetComponentInChildren<WChakraBallHandlerl>(true))
            handler->DoChakraExplosion(false);
    } else if (flowerBlow) {
        engine::Object::Destroy(engine::Instantiate(*flowerBlow, at, engine::Quaternion::identity()), 1.0f);
    }

    if (WHUD* hud = WHUD::instance()) {
        hud->IncreseScore(0, at - engine::Vector3{0.5f, 0.0f, 0.0f}, WLocalization::Get("bonus_charm"), 0xFFFFFFFFu, "",
                          -4);
        hud->IncreseScore(bonus, at, "", 0, "", -1);
    }
    WGap::PopupateGaps();
    const WShooter* shooter = WShooter::instance();
    WGap::CheckGapNew(ball->transform()->position(), shooter ? shooter->transform()->position() : engine::Vector3{});
    LevelSounds::PlayAt(AudioTag::FlowerHit, PlayMode::Frame, ball->transform()->position());

    FreePlace();
    StopAllRoutines();
    engine::Object::Destroy(gameObject());
    // The gap check and the sound above read the ball's position, so the ball goes to the pool
    // after them; the level then drops its reference to the spent ball.
    WBallPool::InstanceShooter()->Add(ball);
    if (main && main->shooterFlyingBall.get() == ball) main->shooterFlyingBall = nullptr;
}

}  // namespace tamrik
