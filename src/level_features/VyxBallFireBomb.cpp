#include "level_features/VyxBallFireBomb.h"

#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WMain.h"
#include "level/WMaths.h"
#include "level_features/WBallsDestroyer.h"

namespace tamrik {

void VyxBallFireBomb::DestroyBalls() {
    WMain* main = WMain::Instance();
    WBall* shot = main ? main->shooterFlyingBall.get() : nullptr;
    if (shot) WBallsDestroyer::DestroyInRadius(shot->transform()->position(), 3.0 * WMaths::GetDubleRadiusOfBall());
    LevelSounds::Play(AudioTag::ClassicExplode, PlayMode::Frame);
    if (main) main->comboCounter = 0;
    WMain::isGamePaused = false;
}

void VyxBallFireBomb::DestroyME() {
    transform()->SetParent(nullptr, true);
    if (WMain* main = WMain::Instance()) {
        if (WBall* shot = main->shooterFlyingBall.get()) {
            main->shooterFlyingBall = nullptr;
            if (WBallPool* pool = WBallPool::InstanceShooter()) pool->Add(shot);
        }
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
