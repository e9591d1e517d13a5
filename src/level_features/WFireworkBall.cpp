#include "level_features/WFireworkBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallHit.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

// The hook below only takes back balls that already are of the kind; switching the kind on
// needs the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::Firework), "attach the ball before switching the kind on");

bool WFireworkBall::CheckFirework(WChainOfChains::ChainNode*, bool) { return false; }

void WFireworkBall::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool WFireworkBall::AddFireworkSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Counted c{SpecialKind::Firework, WBallType::ball_firework};
    c.averageShow = fireworkAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    if (main) {
        c.count = main->currentLevel.fireworkPercent;
        c.entered = main->fireworkEntered;
    }
    if (SpecialBallScheduler::DecideCounted(c, *ball) == SpecialDecision::Decline) return false;
    // A ball that already is one: counted as entered again.
    if (main) main->fireworkEntered += 1;
    return true;
}

void WFireworkBall::DoFireworkExplosion(engine::Transform*) {}

void WFireworkBall::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    fireworkAverageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, level.fireworkPercent);
    SetNextCreationTime();
}

void WFireworkBall::SetNextCreationTime() {
    nextCreationTime = SpecialBallScheduler::NextCreationTime(SpecialBallScheduler::Draws(random), fireworkAverageShow);
}

void WFireworkBall::ResetTimer() {
    nextCreationTime = 0.0f;
    SetNextCreationTime();
}

}  // namespace tamrik
