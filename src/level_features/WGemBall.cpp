#include "level_features/WGemBall.h"

#include "level/WBall.h"
#include "level/WMain.h"

namespace tamrik {

bool WGemBall::AddGemSprite(WBall* ball) {
    if (!ball || ball->type != WBallType::ball_gem) return false;
    if (WMain* main = WMain::Instance()) main->gemEntered += 1;
    return true;
}

void WGemBall::ResetTimer() { nextCreationTime = 0.0f; }

}  // namespace tamrik
