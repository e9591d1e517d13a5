#include "level_features/WFireworkBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallHit.h"

namespace tamrik {

bool WFireworkBall::CheckFirework(WChainOfChains::ChainNode*, bool) { return false; }

void WFireworkBall::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool WFireworkBall::AddFireworkSprite(WBall* ball) {
    if (!ball || ball->type != WBallType::ball_firework) return false;
    if (WMain* main = WMain::Instance()) main->fireworkEntered += 1;
    return true;
}

void WFireworkBall::DoFireworkExplosion(engine::Transform*) {}

void WFireworkBall::ResetTimer() { nextCreationTime = 0.0f; }

}  // namespace tamrik
