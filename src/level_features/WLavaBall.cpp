#include "level_features/WLavaBall.h"

#include "level/WBall.h"
#include "level/WMain.h"

namespace tamrik {

bool WLavaBall::AddLavaSprite(WBall* ball) {
    if (!ball || ball->type != WBallType::ball_lava) return false;
    if (WMain* main = WMain::Instance()) main->lavaEntered += 1;
    return true;
}

void WLavaBall::ResetTimer() { nextCreationTime = 0.0f; }

}  // namespace tamrik
