#include "level_features/WLavaBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

// The hook below only takes back balls that already are of the kind; switching the kind on
// needs the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::Lava), "attach the ball before switching the kind on");

void WLavaBall::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    const float count = static_cast<float>(level.lavaCount);
    lavaAverageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, count);
    SetNextCreationTime();
}

void WLavaBall::SetNextCreationTime() {
    nextCreationTime = SpecialBallScheduler::NextCreationTime(SpecialBallScheduler::Draws(random), lavaAverageShow);
}

void WLavaBall::ResetTimer() {
    nextCreationTime = 0.0f;
    SetNextCreationTime();
}

bool WLavaBall::AddLavaSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Counted c{SpecialKind::Lava, WBallType::ball_lava};
    c.averageShow = lavaAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    if (main) {
        const WLevel& level = main->currentLevel;
        c.count = static_cast<float>(level.lavaCount);
        c.entered = main->lavaEntered;
    }
    if (SpecialBallScheduler::DecideCounted(c, *ball) == SpecialDecision::Decline) return false;
    // A ball that already is one: counted as entered again.
    if (main) main->lavaEntered += 1;
    return true;
}

}  // namespace tamrik
