/*
 * Drives the booster bomb from arming to removal through three one-way flags: exploding, blasted
 * and done. Play starts the explosion, the animation's event calls DestroyBalls, and DestroyMe
 * hands the game back once the bomb is out of sight. A bomb that leaves the map skips the blast
 * and goes straight from Update to DestroyMe.
 */
#include "level_features/BoosterInGameBomb.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/VyxBallColorBomb.h"
#include "level_features/WCameraShaker.h"
#include "level_features/WHUD.h"

namespace tamrik {

bool BoosterInGameBomb::CheckIsBallOnMap(const engine::GameObject* object) {
    return VyxBallColorBomb::CheckIsBallOnMap(object);
}

void BoosterInGameBomb::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    // The handler captures this, so its id is kept for OnDestroy to remove it; otherwise the
    // animator could call into a destroyed bomb.
    if (engine::Animator* a = animator.get())
        m_handler = a->AddEventHandler("DestroyBalls", std::function<void()>([this] { DestroyBalls(); }));
}

void BoosterInGameBomb::OnDestroy() {
    if (engine::Animator* a = animator.get()) a->RemoveEventHandler(m_handler);
}

void BoosterInGameBomb::OnEnable() {
    // Enabling the object again during the explosion must not stop the flow and lock the buttons a
    // second time.
    if (m_exploding) return;
    WMain::GF(WMain::GameFlow::STANDING);
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(false);
}

void BoosterInGameBomb::Play(const std::string& state) {
    if (m_exploding) return;
    m_exploding = true;
    engine::Animator* a = animator.get();
    // The clip length is 0 when the controller has no clip named like the state. The blast event
    // would then never come, so the explosion state calls DestroyBalls directly.
    const bool hasState = a && a->runtimeAnimatorController() &&
                          WTextureResources::AnimationClipLength(a, state) > 0.0f;
    if (hasState) a->Play(state);
    else if (state == kExplosionState) DestroyBalls();
}

void BoosterInGameBomb::DestroyBalls() {
    // Both the animation event and Play can lead here; the flag lets the balls be destroyed and
    // the booster booked once.
    if (m_blasted) return;
    m_blasted = true;
    m_exploding = true;
    if (WMain* main = WMain::Instance()) main->Booster3anim(gameObject());
    WCameraShaker::ShakeCamera(WTextureResources::Current().cameraShaker, 1);
    LevelSounds::PlayAt(AudioTag::ZorbelBall, PlayMode::Frame, transform()->position());
}

void BoosterInGameBomb::OnBecameInvisible() {
    // The explosion ends with the bomb hidden.
    if (m_blasted) DestroyMe();
}

void BoosterInGameBomb::Update() {
    if (m_done || CheckIsBallOnMap(gameObject())) return;
    // A missed shot never reaches DestroyBalls, so the use of booster 1 is booked here.
    if (WHUD* hud = WHUD::instance()) hud->BoosterCountersFix(1);
    DestroyMe();
}

void BoosterInGameBomb::DestroyMe() {
    // Invisibility and leaving the map can both ask for removal, and the flow must be given back
    // only once.
    if (m_done) return;
    m_done = true;
    if (WHUD* hud = WHUD::instance()) {
        hud->SetBoosterButtonsInteractable(true);
        hud->ActivateBoosterCancelButton(false);
    }
    WMain::SetGameFlowByPowerUpActive();
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
