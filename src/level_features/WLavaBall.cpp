#include "level_features/WLavaBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

void WLavaBall::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    lavaAverageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, static_cast<float>(level.lavaCount));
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
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Counted c{SpecialKind::Lava, WBallType::ball_lava};
    c.averageShow = lavaAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    c.count = static_cast<float>(main->currentLevel.lavaCount);
    c.entered = main->lavaEntered;
    switch (SpecialBallScheduler::DecideCounted(c, *ball)) {
        case SpecialDecision::Decline: return false;
        case SpecialDecision::OwnBall:
            AttachLava(ball);
            return true;
        case SpecialDecision::NewBall:
            SetNextCreationTime();
            AttachLava(ball);
            return true;
    }
    return false;
}

void WLavaBall::AttachLava(WBall* ball) {
    WMain* main = WMain::Instance();
    AttachVisual(ball, WBallType::ball_lava, main->lavaEntered, WTextureResources::Current().LavaBall);
    // Each lava ball schedules the next, whether it was due or came in as one.
    SetNextCreationTime();
}

}  // namespace tamrik
