#include "level_features/WSkull.h"

#include "level/WBall.h"

namespace tamrik {

bool WSkull::CheckSkull(WChainOfChains::ChainNode*, bool) { return false; }

bool WSkull::AddSkullSprite(WBall* ball) { return ball && ball->type == WBallType::skull_ball; }

void WSkull::InstantiateFX(WBall*) {}

}  // namespace tamrik
