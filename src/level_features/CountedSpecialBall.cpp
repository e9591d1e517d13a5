#include "level_features/CountedSpecialBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/WDetachableBall.h"

namespace tamrik {

void CountedSpecialBall::InitAverageShow() const {
    WMain* main = WMain::Instance();
    if (!main) return;
    const WLevel& level = main->currentLevel;
    averageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, static_cast<float>(level.*count));
    SetNextCreationTime();
}

void CountedSpecialBall::SetNextCreationTime() const {
    nextCreationTime = SpecialBallScheduler::NextCreationTime(SpecialBallScheduler::Draws(random), averageShow);
}

void CountedSpecialBall::ResetTimer() const {
    nextCreationTime = 0.0f;
    SetNextCreationTime();
}

bool CountedSpecialBall::Add(WBall* ball) const {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Counted c{kind, type};
    c.averageShow = averageShow;
    c.nextCreationTime = nextCreationTime;
    c.minimumBallsCreated = minimumBallsCreated;
    c.count = static_cast<float>(main->currentLevel.*count);
    c.entered = main->*entered;
    switch (SpecialBallScheduler::DecideCounted(c, *ball)) {
        case SpecialDecision::Decline: return false;
        case SpecialDecision::OwnBall:
            Attach(ball);
            if (!everyBallSchedules) SetNextCreationTime();
            return true;
        case SpecialDecision::NewBall:
            SetNextCreationTime();
            Attach(ball);
            return true;
    }
    return false;
}

void CountedSpecialBall::Attach(WBall* ball) const {
    WMain* main = WMain::Instance();
    WDetachableBall::AttachVisual(ball, type, main->*entered, WTextureResources::Current().*visual);
    if (everyBallSchedules) SetNextCreationTime();
}

}  // namespace tamrik
