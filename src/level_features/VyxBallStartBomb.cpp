#include "level_features/VyxBallStartBomb.h"

#include <algorithm>
#include <cmath>

#include "core/RandomExtension.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/SpecialBallHit.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

// The hook below only takes back balls that already are of the kind; switching the kind on
// needs the ball's own behaviour here first.
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::StartBomb), "attach the ball before switching the kind on");

bool VyxBallStartBomb::CheckStartBomb(WChainOfChains::ChainNode*, bool) { return false; }

void VyxBallStartBomb::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool VyxBallStartBomb::AddStartBombSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Counted c{SpecialKind::StartBomb, WBallType::ball_startBomb};
    c.averageShow = startBombAverageShow;
    c.nextCreationTime = WMain::startBombBoosterNextTime;
    c.minimumBallsCreated = minimumBallsCreated;
    c.lastOneWaits = false;
    if (main) {
        c.count = static_cast<float>(main->currentLevel.startBombCount);
        c.entered = main->startBombEnterd;
    }
    if (SpecialBallScheduler::DecideCounted(c, *ball) == SpecialDecision::Decline) return false;
    // A ball that already is one: counted as entered again.
    if (main) main->startBombEnterd += 1;
    return true;
}

void VyxBallStartBomb::DoStartBombExplosion(WBall*) {}

void VyxBallStartBomb::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    WLevel& level = main->currentLevel;
    const auto& chosen = WMetaData::SelectedInGameBoosters;
    level.startBombCount =
        static_cast<int>(std::count(chosen.begin(), chosen.end(), InventoryItemType::StartBomb));
    const int count = level.startBombCount;
    startBombAverageShow = count > 0 ? static_cast<float>(level.timeForInsertingBalls / count) : 0.0f;
    SetNextCreationTime();
}

void VyxBallStartBomb::SetNextCreationTime() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const float clock = SpecialBallScheduler::LevelClock();
    float next = 0.0f;
    if (main->startBombEnterd == 0) {
        next = clock + 3.0f;
    } else {
        const bool timed = WMetaData::GetCurrentLevelType() == LevelType::TIMED;
        const float span = timed ? static_cast<float>(main->currentLevel.startBombCount * 5) : startBombAverageShow;
        next = clock + RandomExtension::GetRandomNumber(SpecialBallScheduler::Draws(random), 4.0f, span - 1.0f);
    }
    // Kept clear of the other kind's next one.
    if (std::fabs(next - WMain::startRocketBoosterNextTime) < 3.0f) next += 4.0f;
    WMain::startBombBoosterNextTime = next;
}

void VyxBallStartBomb::ResetTimer() {
    WMain::startBombBoosterNextTime = 0.0f;
    SetNextCreationTime();
}

}  // namespace tamrik
