/*
 * Supplies HoleThrower with the level's throw interval, a shared random source and the flake
 * itself, which Throw creates and aims at its ball.
 */
#include "level_features/WSnowBallHole.h"

#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WFlyingSnow.h"

namespace tamrik {

RandomSource& WSnowBallHole::Random() { return SpecialBallScheduler::Draws(random); }

// Hands the mean interval back to the base class and keeps the ice level for Throw; a flake thrown
// before this has run adds 0 levels.
float WSnowBallHole::ReadLevel(const WMain& main) {
    snowAverage = main.currentLevel.SnowBallHoleAverage;
    snowLevel = main.currentLevel.SnowBallHoleLevel;
    return snowAverage;
}

WFlyingSnow* WSnowBallHole::Throw(WBall* target) {
    engine::GameObject* obj = MakeFlyer(WTextureResources::Current().flyingSnow, "flyingSnow");
    auto* flake = obj->GetComponent<WFlyingSnow>();
    // Without its art the flake still flies and lands, unseen.
    if (!flake) flake = obj->AddComponent<WFlyingSnow>();
    flake->FlyToBall = target;
    flake->levelToAdd = snowLevel;
    return flake;
}

}  // namespace tamrik
