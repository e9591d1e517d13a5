#include "level_features/WStoneBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

// The hook below only takes back balls that already are of the kind; switching the kind on
// needs the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::Stone), "attach the ball before switching the kind on");

void WStoneBall::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    const float count = static_cast<float>(level.stoneCount);
    stoneAverageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, count);
    SetNextCreationTime();
}

void WStoneBall::SetNextCreationTime() {
    nextCreationTime = SpecialBallScheduler::NextCreationTime(SpecialBallScheduler::Draws(random), stoneAverageShow);
}

void WStoneBall::ResetTimer() {
    nextCreationTime = 0.0f;
    SetNextCreationTime();
}

bool WStoneBall::AddStoneSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Counted c{SpecialKind::Stone, WBallType::ball_stone};
    c.averageShow = stoneAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    if (main) {
        const WLevel& level = main->currentLevel;
        c.count = static_cast<float>(level.stoneCount);
        c.entered = main->stoneEntered;
    }
    if (SpecialBallScheduler::DecideCounted(c, *ball) == SpecialDecision::Decline) return false;
    // A ball that already is one: counted as entered again.
    if (main) main->stoneEntered += 1;
    return true;
}

}  // namespace tamrik
