#include "level_features/BoosterInGameBomb.h"

#include "engine/GameObject.h"
#include "level/WMain.h"
#include "level_features/WHUD.h"

namespace tamrik {

void BoosterInGameBomb::Play(const std::string& state) {
    lastState = state;
    if (state != "BombExplosion_2") return;
    if (WMain* main = WMain::Instance()) main->Booster3anim(gameObject());
}

void BoosterInGameBomb::DestroyMe() {
    if (WHUD* hud = WHUD::instance()) {
        hud->SetBoosterButtonsInteractable(true);
        hud->ActivateBoosterCancelButton(false);
    }
    WMain::SetGameFlowByPowerUpActive();
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
