#include "level_features/WStoneBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

void WStoneBall::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    stoneAverageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, static_cast<float>(level.stoneCount));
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
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Counted c{SpecialKind::Stone, WBallType::ball_stone};
    c.averageShow = stoneAverageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    c.count = static_cast<float>(main->currentLevel.stoneCount);
    c.entered = main->stoneEntered;
    switch (SpecialBallScheduler::DecideCounted(c, *ball)) {
        case SpecialDecision::Decline: return false;
        case SpecialDecision::OwnBall:
            AttachStone(ball);
            SetNextCreationTime();
            return true;
        case SpecialDecision::NewBall:
            SetNextCreationTime();
            AttachStone(ball);
            return true;
    }
    return false;
}

void WStoneBall::AttachStone(WBall* ball) {
    WMain* main = WMain::Instance();
    AttachVisual(ball, WBallType::ball_stone, main->stoneEntered, WTextureResources::Current().StoneBall);
}

}  // namespace tamrik
