/*
 * Supplies the gummy hole's side of HoleThrower: its random draws, the level's mean interval and
 * the throw itself, which ThrowAt reaches through Throw.
 */
#include "level_features/WGummyHole.h"

#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WFlyingGummy.h"

namespace tamrik {

RandomSource& WGummyHole::Random() { return SpecialBallScheduler::Draws(random); }

float WGummyHole::ReadLevel(const WMain& main) {
    gummyAverage = main.currentLevel.GummyHoleAverage;
    return gummyAverage;
}

WFlyingGummy* WGummyHole::Throw(WBall* target) {
    engine::GameObject* obj = MakeFlyer(WTextureResources::Current().flyingGummy, "flyingGummy");
    // A flyer that already carries the component keeps its own; adding another would put two on
    // one object.
    auto* gum = obj->GetComponent<WFlyingGummy>();
    // Without its art the gum still flies and lands, unseen.
    if (!gum) gum = obj->AddComponent<WFlyingGummy>();
    gum->FlyToBall = target;
    return gum;
}

}  // namespace tamrik
