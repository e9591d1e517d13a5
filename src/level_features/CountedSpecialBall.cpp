/*
 * Rows of one constant table tie each counted kind to its class-wide schedule, its next time and
 * its counters, and the methods work on whichever row they are called on. InitAverageShow must run
 * first, since it sets the mean interval that the later waits are drawn from. Add then hands a new
 * path ball's state to SpecialBallScheduler::DecideCounted and, unless it declines, attaches the
 * kind to the ball and times the next one. The rows hold references, so these const methods still
 * change shared state.
 */
#include "level_features/CountedSpecialBall.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/RandomExtension.h"
#include "level/WBall.h"
#include "level/WLevel.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WTextureResources.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WDetachableBall.h"
#include "level_features/WFireworkBall.h"
#include "level_features/WGemBall.h"
#include "level_features/WLavaBall.h"
#include "level_features/WStoneBall.h"

namespace tamrik {

namespace {

using Timing = CountedKind::Timing;

// A detachable ball's look and count.
template <WBallType Type, int WMain::*Entered, const engine::Template* WTextureResources::*Visual>
void AttachDetachable(WBall* ball) {
    // WMain::Instance() is used without a test because Add, which calls this through attach, has
    // already returned false when there is none.
    WDetachableBall::AttachVisual(ball, Type, WMain::Instance()->*Entered, WTextureResources::Current().*Visual);
}

// A start kind's ball only counts: its look comes with the booster.
template <int WMain::*Entered>
void CountIn(WBall*) {
    WMain::Instance()->*Entered += 1;
}

// Rows are filled by position, so the order of CountedKind's fields must match them. The spread
// rows stop early and take the defaults, a null chosen and otherNext among them. Each start row's
// last entry points at the other start row's next time.
const CountedKind kKinds[] = {
    {SpecialKind::Gem, WBallType::ball_gem, Timing::Spread, WGemBall::schedule, WGemBall::nextCreationTime,
     [](const WLevel& l) { return float(l.gemCount); }, &WMain::gemEntered,
     AttachDetachable<WBallType::ball_gem, &WMain::gemEntered, &WTextureResources::GemBall>},
    {SpecialKind::Stone, WBallType::ball_stone, Timing::Spread, WStoneBall::schedule, WStoneBall::nextCreationTime,
     [](const WLevel& l) { return float(l.stoneCount); }, &WMain::stoneEntered,
     AttachDetachable<WBallType::ball_stone, &WMain::stoneEntered, &WTextureResources::StoneBall>},
    {SpecialKind::Lava, WBallType::ball_lava, Timing::Spread, WLavaBall::schedule, WLavaBall::nextCreationTime,
     [](const WLevel& l) { return float(l.lavaCount); }, &WMain::lavaEntered,
     AttachDetachable<WBallType::ball_lava, &WMain::lavaEntered, &WTextureResources::LavaBall>, true},
    {SpecialKind::Firework, WBallType::ball_firework, Timing::Spread, WFireworkBall::schedule,
     WFireworkBall::nextCreationTime, [](const WLevel& l) { return l.fireworkPercent; }, &WMain::fireworkEntered,
     WFireworkBall::AttachFirework},
    {SpecialKind::StartBomb, WBallType::ball_startBomb, Timing::StartBooster, VyxBallStartBomb::schedule,
     WMain::startBombBoosterNextTime, [](const WLevel& l) { return float(l.startBombCount); }, &WMain::startBombEnterd,
     CountIn<&WMain::startBombEnterd>, false, InventoryItemType::StartBomb, &WLevel::startBombCount,
     VyxBallStartBomb::kFirstWait, &WMain::startRocketBoosterNextTime},
    {SpecialKind::StartRocket, WBallType::ball_startRocket, Timing::StartBooster, VyxBallStartRocket::schedule,
     WMain::startRocketBoosterNextTime, [](const WLevel& l) { return float(l.startRocketCount); },
     &WMain::startRocketEnterd, CountIn<&WMain::startRocketEnterd>, false, InventoryItemType::StartRocket,
     &WLevel::startRocketCount, VyxBallStartRocket::kFirstWait, &WMain::startBombBoosterNextTime},
};

}  // namespace

const CountedKind& CountedKind::Of(SpecialKind kind) {
    const auto row = std::find_if(std::begin(kKinds), std::end(kKinds), [kind](const CountedKind& k) { return k.kind == kind; });
    // A kind missing from the table gets the first row, gem, so the reference is valid for any
    // argument.
    return row != std::end(kKinds) ? *row : kKinds[0];
}

void CountedKind::InitAverageShow() const {
    WMain* main = WMain::Instance();
    if (!main) return;
    WLevel& level = main->currentLevel;
    if (timing == Timing::StartBooster) {
        // The chosen count is stored first: both the mean below and the timed span in
        // StartNextTime are worked out from it.
        level.*chosen = ChosenCount(item);
        schedule.averageShow = StartAverageShow(level, level.*chosen);
    } else {
        schedule.averageShow = SpecialBallScheduler::AverageShow(level.timeForInsertingBalls, count(level));
    }
    SetNextCreationTime();
}

void CountedKind::SetNextCreationTime() const {
    if (timing == Timing::Spread) {
        nextTime = SpecialBallScheduler::NextCreationTime(SpecialBallScheduler::Draws(schedule.random), schedule.averageShow);
        return;
    }
    WMain* main = WMain::Instance();
    if (!main) return;
    // Only the start rows fill chosen and otherNext, so the spread return above must stay ahead of
    // these dereferences.
    nextTime = StartNextTime(main->*entered, firstWait, main->currentLevel.*chosen, schedule.averageShow, schedule.random,
                             *otherNext);
}

void CountedKind::ResetTimer() const {
    // SetNextCreationTime does not read the old time; the zero lasts only when a start kind finds
    // no WMain.
    nextTime = 0.0f;
    SetNextCreationTime();
}

bool CountedKind::Add(WBall* ball) const {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Counted c{kind, type};
    c.averageShow = schedule.averageShow;
    c.nextCreationTime = nextTime;
    c.minimumBallsCreated = schedule.minimumBallsCreated;
    c.count = count(main->currentLevel);
    c.entered = main->*entered;
    // A start kind's last one does not wait for the end of the insertion time.
    c.lastOneWaits = timing == Timing::Spread;
    const SpecialDecision decision = SpecialBallScheduler::DecideCounted(c, *ball);
    if (decision == SpecialDecision::Decline) return false;
    // The ball's own draws come after its look (a ball of the kind coming in again), before it
    // for a new one; a start kind times the next one once this one is counted.
    if (decision == SpecialDecision::NewBall && timing == Timing::Spread) SetNextCreationTime();
    // For a start kind this raises the entered count, so StartNextTime then takes its random
    // branch. Timed before it, the first ball would lead to firstWait again.
    attach(ball);
    if (everyBallSchedules || decision == SpecialDecision::OwnBall || timing == Timing::StartBooster)
        SetNextCreationTime();
    return true;
}

int CountedKind::ChosenCount(InventoryItemType item) {
    const auto& chosen = WMetaData::SelectedInGameBoosters;
    // Duplicates count: bomb, rocket, bomb gives 2 for StartBomb.
    return static_cast<int>(std::count(chosen.begin(), chosen.end(), item));
}

float CountedKind::StartAverageShow(const WLevel& level, int count) {
    // The cast comes after the division, so 100 seconds for 3 balls gives 33; a count of zero
    // gives 0 instead of dividing by it.
    return count > 0 ? static_cast<float>(level.timeForInsertingBalls / count) : 0.0f;
}

float CountedKind::StartNextTime(int entered, float firstWait, int count, float average,
                                 std::unique_ptr<RandomSource>& random, float otherNext) {
    const float clock = SpecialBallScheduler::LevelClock();
    float next = 0.0f;
    if (entered == 0) {
        next = clock + firstWait;
    } else {
        const bool timed = WMetaData::GetCurrentLevelType() == LevelType::TIMED;
        const float span = timed ? static_cast<float>(count * 5) : average;
        // On a timed level with 3 chosen the span is 15, so the wait is drawn between 4 and 14
        // seconds.
        next = clock + RandomExtension::GetRandomNumber(SpecialBallScheduler::Draws(random), 4.0f, span - 1.0f);
    }
    // The shift is made once: 21 against the other kind's 20 becomes 25.
    if (std::fabs(next - otherNext) < 3.0f) next += 4.0f;
    return next;
}

}  // namespace tamrik
