/*
 * Times the entry of two special kinds through StartKind, whose references and member pointers
 * reach each kind's own state, so nothing is stored here. InitAverageShow must fill the count and
 * the spacing before a next time is drawn from them. AddSprite then puts each new ball to the
 * scheduler's counted scheme, and a ball that is taken raises the entered count and leads to the
 * next draw.
 */
#include "level_features/StartSpecialTimes.h"

#include <algorithm>
#include <cmath>

#include "core/RandomExtension.h"
#include "level/WBall.h"
#include "level/WLevel.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik::StartSpecialTimes {

int ChosenCount(InventoryItemType kind) {
    const auto& chosen = WMetaData::SelectedInGameBoosters;
    return static_cast<int>(std::count(chosen.begin(), chosen.end(), kind));
}

float AverageShow(const WLevel& level, int count) {
    return count > 0 ? static_cast<float>(level.timeForInsertingBalls / count) : 0.0f;
}

float NextTime(int entered, float firstWait, int count, float average, std::unique_ptr<RandomSource>& random,
               float otherNext) {
    const float clock = SpecialBallScheduler::LevelClock();
    float next = 0.0f;
    if (entered == 0) {
        next = clock + firstWait;
    } else {
        const bool timed = WMetaData::GetCurrentLevelType() == LevelType::TIMED;
        // A timed level with 3 chosen balls has a span of 15 s, so the wait is drawn between 4 and
        // 14 s.
        const float span = timed ? static_cast<float>(count * 5) : average;
        next = clock + RandomExtension::GetRandomNumber(SpecialBallScheduler::Draws(random), 4.0f, span - 1.0f);
    }
    if (std::fabs(next - otherNext) < 3.0f) next += 4.0f;
    return next;
}

bool AddSprite(const StartKind& kind, WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Counted c{kind.kind, kind.type};
    c.averageShow = kind.averageShow;
    c.nextCreationTime = kind.nextTime;
    c.minimumBallsCreated = kind.minimumBallsCreated;
    c.lastOneWaits = false;
    // Without a level loop the count and the entered number both stay 0.
    if (main) {
        c.count = static_cast<float>(main->currentLevel.*kind.count);
        c.entered = main->*kind.entered;
    }
    if (SpecialBallScheduler::DecideCounted(c, *ball) == SpecialDecision::Decline) return false;
    // The entered number goes up before the next time is set: NextTime takes 0 as "none came yet"
    // and would otherwise use the first wait again.
    if (main) main->*kind.entered += 1;
    SetNextCreationTime(kind);
    return true;
}

void InitAverageShow(const StartKind& kind) {
    WMain* main = WMain::Instance();
    if (!main) return;
    WLevel& level = main->currentLevel;
    level.*kind.count = ChosenCount(kind.item);
    kind.averageShow = AverageShow(level, level.*kind.count);
    SetNextCreationTime(kind);
}

void SetNextCreationTime(const StartKind& kind) {
    WMain* main = WMain::Instance();
    if (!main) return;
    kind.nextTime = NextTime(main->*kind.entered, kind.firstWait, main->currentLevel.*kind.count, kind.averageShow,
                             kind.random, kind.otherNext);
}

void ResetTimer(const StartKind& kind) {
    // Cleared first because SetNextCreationTime returns early without a level loop; the old time
    // would then survive.
    kind.nextTime = 0.0f;
    SetNextCreationTime(kind);
}

}  // namespace tamrik::StartSpecialTimes
