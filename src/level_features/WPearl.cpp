#include "level_features/WPearl.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

// The hook only takes back balls that already are of the kind; switching the kind on needs
// the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::Pearl), "attach the ball before switching the kind on");

void WPearl::FixTypes(WChainOfChains*) {}

bool WPearl::AddPearlSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Chance c{SpecialKind::Pearl, WBallType::pearl_ball};
    c.percent = main ? main->currentLevel.pearlAverageShow : 0.0f;
    c.plainOnly = true;
    // Only a ball that already is one is taken, and it stays as it came.
    RandomSource& draws = SpecialBallScheduler::Draws(random);
    return SpecialBallScheduler::DecideChance(c, *ball, draws) != SpecialDecision::Decline;
}

}  // namespace tamrik
