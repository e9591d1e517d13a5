/*
 * Rolls the level's gum chance for one new ball and dresses the ball when it wins.
 */
#include "level_features/WGummy.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

bool WGummy::AddGummySprite(WBall* ball) {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    const float chance = main->currentLevel.gummyAverageShow;
    // Needs its own exit: a draw of 0 is not above 0, so one ball in 100 would still get gum.
    if (chance == 0.0f) return false;
    ball->gummy = false;
    if (static_cast<float>(SpecialBallScheduler::Draws(random).Next(100)) > chance) return false;
    ball->gummy = true;
    ball->SetGummySprite(false);
    return true;
}

}  // namespace tamrik
