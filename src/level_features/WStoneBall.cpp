#include "level_features/WStoneBall.h"

#include "level/WBall.h"
#include "level/WMain.h"

namespace tamrik {

bool WStoneBall::AddStoneSprite(WBall* ball) {
    if (!ball || ball->type != WBallType::ball_stone) return false;
    if (WMain* main = WMain::Instance()) main->stoneEntered += 1;
    return true;
}

void WStoneBall::ResetTimer() { nextCreationTime = 0.0f; }

}  // namespace tamrik
