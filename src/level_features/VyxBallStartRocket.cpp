#include "level_features/VyxBallStartRocket.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallHit.h"

namespace tamrik {

bool VyxBallStartRocket::CheckStartRocket(WChainOfChains::ChainNode*, bool) { return false; }

void VyxBallStartRocket::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool VyxBallStartRocket::AddStartRocketSprite(WBall* ball) {
    if (!ball || ball->type != WBallType::ball_startRocket) return false;
    if (WMain* main = WMain::Instance()) main->startRocketEnterd += 1;
    return true;
}

void VyxBallStartRocket::DoStartRocketExplosion(engine::Transform*) {}

void VyxBallStartRocket::ResetTimer() { nextCreationTime = 0.0f; }

}  // namespace tamrik
