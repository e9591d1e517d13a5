/*
 * Binds three events of the character's animator to methods that pass them on to the boss
 * controller, the level-complete popup or a particle system, with the tutorial flag cutting off
 * the first two.
 */
#include "level_features/WVaduvorCahracter.h"

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "level/WSceneGame.h"
#include "level_features/WVaduvor.h"

namespace tamrik {

void WVaduvorCahracter::Awake() {
    // References that are already set are kept; only empty ones are looked up around this object.
    if (!boss) boss = gameObject()->GetComponentInParent<WVaduvor>();
    if (!BossCahracterAnimation) BossCahracterAnimation = gameObject()->GetComponentInChildren<engine::SkeletonPlayer>(true);
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) {
        animator->AddEventHandler("TPin", [this] { TPin(); });
        animator->AddEventHandler("ShowWinPopup", [this] { ShowWinPopup(); });
        animator->AddEventHandler("EmmitHitParticles",
                                  [this](const engine::AnimationEvent& e) { EmmitHitParticles(e.intParameter); });
    }
}

void WVaduvorCahracter::TPin() {
    if (boss && !tutorial) boss->FlyTowardsNextStand();
}

void WVaduvorCahracter::ShowWinPopup() {
    if (!tutorial) WSceneGame::OpenPopupLevelComplete();
}

void WVaduvorCahracter::EmmitHitParticles(int index) {
    // The index comes from animation data, so it is checked before the cast to size_t, which would
    // turn -1 into a huge index. With two systems, 0 and 1 can play and 2 is ignored.
    if (index < 0 || index >= static_cast<int>(vaduvorHitParticles.size()) ||
        !vaduvorHitParticles[static_cast<size_t>(index)])
        return;
    vaduvorHitParticles[static_cast<size_t>(index)]->Play();
}

}  // namespace tamrik
