#include "level_features/WGemBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

// The hook below only takes back balls that already are of the kind; switching the kind on
// needs the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::Gem), "attach the ball before switching the kind on");

void WGemBall::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    gemAverageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, static_cast<float>(level.gemCount));
    SetNextCreationTime();
}

void WGemBall::SetNextCreationTime() {
    nextCreationTime = SpecialBallScheduler::NextCreationTime(SpecialBallScheduler::Draws(random), gemAverageShow);
}

void WGemBall::ResetTimer() {
    nextCreationTime = 0.0f;
    SetNextCreationTime();
}

bool WGemBall::AddGemSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Counted c{SpecialKind::Gem, WBallType::ball_gem};
    c.averageShow = gemAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    if (main) {
        const WLevel& level = main->currentLevel;
        c.count = static_cast<float>(level.gemCount);
        c.entered = main->gemEntered;
    }
    if (SpecialBallScheduler::DecideCounted(c, *ball) == SpecialDecision::Decline) return false;
    // A ball that already is one: counted as entered again.
    if (main) main->gemEntered += 1;
    return true;
}

}  // namespace tamrik
