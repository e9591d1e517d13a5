/*
 * Runs the shock wave as a timed routine instead of shooting a ball. OnEnable holds the game and
 * locks the buttons, SpitFire starts the sequence once, and DestroyME undoes the hold at its end.
 * The blast and the booking of the booster happen together in DestroyAngle, partway through.
 */
#include "level_features/BoosterInGameShockWave.h"

#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WShooter.h"
#include "level_features/WBallsDestroyer.h"
#include "level_features/WHUD.h"

namespace tamrik {

void BoosterInGameShockWave::OnEnable() {
    if (m_fired) return;
    WMain::GF(WMain::GameFlow::STANDING);
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(false);
}

void BoosterInGameShockWave::SpitFire() {
    // A second shot during the sequence would otherwise start another routine and book the booster
    // twice.
    if (m_fired) return;
    m_fired = true;
    if (engine::GameObject* wave = FireWave.get()) wave->SetActive(true);
    StartRoutine(ShockWaveSequence());
}

engine::Routine BoosterInGameShockWave::ShockWaveSequence() {
    PlayThunderSound();
    // Counted from the shot, the wedge is cleared at 0.8 s, the charged ball hidden at 1.0 s and
    // the object destroyed at 2.0 s.
    co_yield engine::WaitSeconds(kThunderSeconds);
    DestroyAngle();
    co_yield engine::WaitSeconds(kAfterBlastSeconds);
    if (engine::GameObject* look = ShockWaveBall.get()) look->SetActive(false);
    co_yield engine::WaitSeconds(kFadeSeconds);
    DestroyME();
}

void BoosterInGameShockWave::PlayThunderSound() { LevelSounds::Play(AudioTag::ZorbelFire, PlayMode::Frame); }

void BoosterInGameShockWave::DestroyAngle() {
    WShooter* shooter = WShooter::instance();
    WBall* ball = shooter ? shooter->currentBallToShoot.get() : nullptr;
    // The shooter's ball sits in front of it along its aim.
    const engine::Vector3 target = ball ? ball->transform()->position() : transform()->position();
    WBallsDestroyer::DestroyInAngle(target, kWedgeAngle);
    WHUD* hud = WHUD::instance();
    if (hud) hud->ActivateBoosterCancelButton(false);
    if (hud) hud->BoosterCountersFix(2);
}

void BoosterInGameShockWave::DestroyME() {
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(true);
    // The shooter is released here, after the whole sequence, together with the buttons and the
    // game flow.
    if (WShooter* shooter = WShooter::instance()) shooter->boosterBlocking = false;
    WMain::SetGameFlowByPowerUpActive();
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
