#include "level_features/VyxBallStartRocket.h"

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
static_assert(!SpecialBallScheduler::IsLive(SpecialKind::StartRocket), "attach the ball before switching the kind on");

bool VyxBallStartRocket::CheckStartRocket(WChainOfChains::ChainNode*, bool) { return false; }

void VyxBallStartRocket::Explode(WBall* shot, const WChain::NodePtr& hitNode) { SpecialBallHit::Burst(shot, hitNode); }

bool VyxBallStartRocket::AddStartRocketSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Counted c{SpecialKind::StartRocket, WBallType::ball_startRocket};
    c.averageShow = startRocketAverageShow;
    c.nextCreationTime = WMain::startRocketBoosterNextTime;
    c.minimumBallsCreated = minimumBallsCreated;
    c.lastOneWaits = false;
    if (main) {
        c.count = static_cast<float>(main->currentLevel.startRocketCount);
        c.entered = main->startRocketEnterd;
    }
    if (SpecialBallScheduler::DecideCounted(c, *ball) == SpecialDecision::Decline) return false;
    // A ball that already is one: counted as entered again.
    if (main) main->startRocketEnterd += 1;
    return true;
}

void VyxBallStartRocket::DoStartRocketExplosion(engine::Transform*) {}

void VyxBallStartRocket::InitAverageShow() {
    WMain* main = WMain::Instance();
    if (!main) return;
    WLevel& level = main->currentLevel;
    const auto& chosen = WMetaData::SelectedInGameBoosters;
    level.startRocketCount =
        static_cast<int>(std::count(chosen.begin(), chosen.end(), InventoryItemType::StartRocket));
    const int count = level.startRocketCount;
    startRocketAverageShow = count > 0 ? static_cast<float>(level.timeForInsertingBalls / count) : 0.0f;
    SetNextCreationTime();
}

void VyxBallStartRocket::SetNextCreationTime() {
    WMain* main = WMain::Instance();
    if (!main) return;
    const float clock = SpecialBallScheduler::LevelClock();
    float next = 0.0f;
    if (main->startRocketEnterd == 0) {
        next = clock + 1.0f;
    } else {
        const bool timed = WMetaData::GetCurrentLevelType() == LevelType::TIMED;
        const float span = timed ? static_cast<float>(main->currentLevel.startRocketCount * 5) : startRocketAverageShow;
        next = clock + RandomExtension::GetRandomNumber(SpecialBallScheduler::Draws(random), 4.0f, span - 1.0f);
    }
    // Kept clear of the other kind's next one.
    if (std::fabs(next - WMain::startBombBoosterNextTime) < 3.0f) next += 4.0f;
    WMain::startRocketBoosterNextTime = next;
}

void VyxBallStartRocket::ResetTimer() {
    WMain::startRocketBoosterNextTime = 0.0f;
    SetNextCreationTime();
}

}  // namespace tamrik
