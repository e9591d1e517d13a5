#include "level_features/WGemBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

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
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Counted c{SpecialKind::Gem, WBallType::ball_gem};
    c.averageShow = gemAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    c.count = static_cast<float>(main->currentLevel.gemCount);
    c.entered = main->gemEntered;
    switch (SpecialBallScheduler::DecideCounted(c, *ball)) {
        case SpecialDecision::Decline: return false;
        case SpecialDecision::OwnBall:
            AttachGem(ball);
            SetNextCreationTime();
            return true;
        case SpecialDecision::NewBall:
            SetNextCreationTime();
            AttachGem(ball);
            return true;
    }
    return false;
}

void WGemBall::AttachGem(WBall* ball) {
    WMain* main = WMain::Instance();
    AttachVisual(ball, WBallType::ball_gem, main->gemEntered, WTextureResources::Current().GemBall);
}

}  // namespace tamrik
