#include "level_features/VyxBallStartBomb.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallHit.h"

namespace tamrik {

bool VyxBallStartBomb::CheckStartBomb(WChainOfChains::ChainNode*, bool) { return false; }

void VyxBallStartBomb::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool VyxBallStartBomb::AddStartBombSprite(WBall* ball) {
    if (!ball || ball->type != WBallType::ball_startBomb) return false;
    if (WMain* main = WMain::Instance()) main->startBombEnterd += 1;
    return true;
}

void VyxBallStartBomb::DoStartBombExplosion(WBall*) {}

void VyxBallStartBomb::ResetTimer() { nextCreationTime = 0.0f; }

}  // namespace tamrik
