#include "level_features/WDragonfly.h"

#include "level/WBall.h"
#include "level/WMain.h"

namespace tamrik {

bool WDragonfly::AddDragonifySprite(WBall* ball) {
    if (!ball || ball->type != WBallType::ball_dragonFly) return false;
    if (WMain* main = WMain::Instance()) main->dragonflyEntered += 1;
    return true;
}

void WDragonfly::ResetTimer() { nextCreationTime = 0.0f; }

}  // namespace tamrik
