#include "level_features/WMine.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/SpecialBallHit.h"

namespace tamrik {

// The hook only takes back balls that already are of the kind; switching the kind on needs
// the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::Mine), "attach the ball before switching the kind on");

bool WMine::CheckMine(WChainOfChains::ChainNode*, bool) { return false; }

void WMine::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool WMine::AddMineSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Chance c{SpecialKind::Mine, WBallType::mine_ball};
    c.percent = main ? main->currentLevel.mineAverageShow : 0.0f;
    c.plainOnly = false;
    // Only a ball that already is one is taken, and it stays as it came.
    RandomSource& draws = SpecialBallScheduler::Draws(random);
    return SpecialBallScheduler::DecideChance(c, *ball, draws) != SpecialDecision::Decline;
}

void WMine::DoMineExplosion(engine::Transform*) {}

}  // namespace tamrik
