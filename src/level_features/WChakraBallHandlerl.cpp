/*
 * Ties the booster buttons' lock to this component being enabled, and ends the fire ball's hold on
 * the game through DoChakraExplosion.
 */
#include "level_features/WChakraBallHandlerl.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "level/LevelSounds.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/WHUD.h"

namespace tamrik {

void WChakraBallHandlerl::OnEnable() {
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(false);
}

void WChakraBallHandlerl::OnDisable() {
    if (WHUD* hud = WHUD::instance()) hud->SetBoosterButtonsInteractable(true);
}

void WChakraBallHandlerl::DoChakraExplosion(bool silent) {
    // The flag lets the game flow and the shadows be released once, however often this is called;
    // a second release could restart chains stopped since for another reason.
    if (!shadowsReleased) {
        shadowsReleased = true;
        WMain::SetGameFlowByPowerUpActive();
        if (engine::GameObject* shadows = chakraScreenShadows.get())
            if (auto* animator = shadows->GetComponent<engine::Animator>()) animator->Play(kShadowsOut);
    }
    // Leaves after the release, so a silent call skips just the burst and its sound.
    if (silent) return;
    if (const engine::Template* blow = WTextureResources::Current().ChakraBlowExplosion)
        engine::Object::Destroy(engine::Instantiate(*blow, transform()->position(), engine::Quaternion::identity()),
                                kExplosionSeconds);
    LevelSounds::Play(AudioTag::CakraExplode, PlayMode::Frame);
}

}  // namespace tamrik
