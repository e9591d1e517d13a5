/*
 * Takes the game from armed booster to tornado and back to normal play. OnEnable locks the buttons
 * and halts the flow, RollUpBalls hands the chosen balls to a new tornado, and the routine it
 * starts undoes the lock. The rolled flag keeps this to one pass.
 */
#include "level_features/VyxBoosterInGameTwister.h"

#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WShooter.h"
#include "level_features/TornadoEffect.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WHUD.h"

namespace tamrik {

void VyxBoosterInGameTwister::OnEnable() {
    // Enabling again after the roll must not lock the buttons a second time.
    if (m_rolled) return;
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(false);
    WMain::GF(WMain::GameFlow::STANDING);
}

void VyxBoosterInGameTwister::RollUpBalls() {
    if (m_rolled) return;
    m_rolled = true;
    // Every second ball of the level goes to the tornado that rises at the shooter.
    std::vector<WBall*> balls = WBallsDestroyer::TornadoBalls();
    LevelSounds::Play(AudioTag::Twitster, PlayMode::Frame);
    if (tornadoEffect) {
        WShooter* shooter = WShooter::instance();
        // Without a shooter the tornado rises at the origin, still at its own depth.
        const engine::Vector3 s = shooter ? shooter->transform()->position() : engine::Vector3::zero();
        engine::GameObject* tornado =
            engine::Instantiate(*tornadoEffect, {s.x, s.y, kTornadoDepth}, engine::Quaternion::identity());
        if (auto* effect = tornado->GetComponent<TornadoEffect>())
            for (WBall* ball : balls) effect->flyingTornadoBalls.emplace_back(ball);
    }
    WHUD* hud = WHUD::instance();
    if (hud) hud->ActivateBoosterCancelButton(false);
    if (hud) hud->BoosterCountersFix(3);
    StartRoutine(DestroyAfterDelay());
}

engine::Routine VyxBoosterInGameTwister::DestroyAfterDelay() {
    // Zero scale hides the twister at once while the object stays alive to finish this routine and
    // release the game.
    transform()->setLocalScale(engine::Vector3::zero());
    co_yield engine::WaitSeconds(kReleaseSeconds);
    if (WShooter* shooter = WShooter::instance()) shooter->boosterBlocking = false;
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(true);
    WMain::SetGameFlowByPowerUpActive();
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
