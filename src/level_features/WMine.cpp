#include "level_features/WMine.h"

#include "level/WBall.h"
#include "level_features/SpecialBallHit.h"

namespace tamrik {

bool WMine::CheckMine(WChainOfChains::ChainNode*, bool) { return false; }

void WMine::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool WMine::AddMineSprite(WBall* ball) { return ball && ball->type == WBallType::mine_ball; }

void WMine::DoMineExplosion(engine::Transform*) {}

}  // namespace tamrik
