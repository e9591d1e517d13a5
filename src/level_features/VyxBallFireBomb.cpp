/*
 * Carries out the blasts of a bomb that outlives its first contact, then returns its ball to the
 * pool. Both steps find the ball through WMain's shooterFlyingBall rather than through the bomb's
 * parent.
 */
#include "level_features/VyxBallFireBomb.h"

#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WMain.h"
#include "level/WMaths.h"
#include "level/WTextureResources.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WCameraShaker.h"

namespace tamrik {

void VyxBallFireBomb::DestroyBalls() {
    WMain* main = WMain::Instance();
    // With no flying ball no radius is cleared, but the effect, sound, combo reset and unpausing
    // still happen.
    if (WBall* shot = main ? main->shooterFlyingBall.get() : nullptr)
        WBallsDestroyer::DestroyInRadius(shot->transform()->position(), 3.0 * WMaths::GetDubleRadiusOfBall());
    if (engine::GameObject* idle = FireBombIdle.get()) idle->SetActive(false);
    if (FireBombExplodeFX)
        engine::Object::Destroy(
            engine::Instantiate(*FireBombExplodeFX, transform()->position(), engine::Quaternion::identity()),
            kExplosionSeconds);
    LevelSounds::Play(AudioTag::ColorBombExplode, PlayMode::Frame);
    if (main) main->comboCounter = 0;
    WMain::isGamePaused = false;
    StartRoutine(ShakeCamera());
}

engine::Routine VyxBallFireBomb::ShakeCamera() {
    co_yield engine::WaitSeconds(kShakeDelay);
    WCameraShaker::ShakeCamera(WTextureResources::Current().cameraShaker, 1);
}

void VyxBallFireBomb::DestroyME() {
    // The bomb detaches first so the ball does not enter the pool with it as a child.
    transform()->SetParent(nullptr, true);
    if (WMain* main = WMain::Instance()) {
        if (WBall* shot = main->shooterFlyingBall.get()) {
            // The shared reference is cleared before Add, so code reached from there no longer
            // finds a flying ball.
            main->shooterFlyingBall = nullptr;
            if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(shot);
        }
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
