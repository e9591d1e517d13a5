#include "level_features/WSkull.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

// The hook only takes back balls that already are of the kind; switching the kind on needs
// the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::Skull), "attach the ball before switching the kind on");

bool WSkull::CheckSkull(WChainOfChains::ChainNode*, bool) { return false; }

bool WSkull::AddSkullSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Chance c{SpecialKind::Skull, WBallType::skull_ball};
    c.percent = main ? main->currentLevel.skullAverageShow : 0.0f;
    c.plainOnly = false;
    // Only a ball that already is one is taken, and it stays as it came.
    RandomSource& draws = SpecialBallScheduler::Draws(random);
    return SpecialBallScheduler::DecideChance(c, *ball, draws) != SpecialDecision::Decline;
}

void WSkull::InstantiateFX(WBall*) {}

}  // namespace tamrik
