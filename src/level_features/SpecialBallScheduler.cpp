/*
 * Decides whether a newly created ball becomes a special one, either by a timed quota
 * (DecideCounted) or by a percentage draw (DecideChance). Both only return a decision and leave
 * their counters to the caller. Times are measured on LevelClock, so NextCreationTime and the test
 * against it share one scale.
 */
#include "level_features/SpecialBallScheduler.h"

#include "core/RandomExtension.h"
#include "level/WBall.h"
#include "level/WLevelPath.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WDragonfly.h"
#include "level_features/WFirefly.h"
#include "level_features/WFireworkBall.h"
#include "level_features/WFrozen.h"
#include "level_features/WGemBall.h"
#include "level_features/WGummy.h"
#include "level_features/WGummyHole.h"
#include "level_features/WLavaBall.h"
#include "level_features/WMine.h"
#include "level_features/WPearl.h"
#include "level_features/WSkull.h"
#include "level_features/WSnowBallHole.h"
#include "level_features/WStoneBall.h"
#include "level_features/WSwapColor.h"

namespace tamrik {

float SpecialBallScheduler::LevelClock() {
    WMain* main = WMain::Instance();
    WLevelTimer* timer = main ? main->TimerInstance() : nullptr;
    // Normal and slowed time are added together; without a level or timer the clock reads 0.
    return timer ? timer->TimeFORWARD() + timer->TimeSLOW() : 0.0f;
}

void SpecialBallScheduler::InitAverageShow() {
    WDragonfly::InitAverageShow();
    WStoneBall::InitAverageShow();
    WLavaBall::InitAverageShow();
    WGemBall::InitAverageShow();
    WFireworkBall::InitAverageShow();
    VyxBallStartBomb::InitAverageShow();
    VyxBallStartRocket::InitAverageShow();
}

float SpecialBallScheduler::AverageShow(int span, float count) {
    // A span of 60 with a count of 4 gives 15. A count of 0 gives 0, the average on which
    // DecideCounted declines.
    return count == 0.0f ? 0.0f : static_cast<float>(span) / count;
}

float SpecialBallScheduler::NextCreationTime(RandomSource& random, float average) {
    // An average of 15 draws a wait of 1 to 29, centred on 15. Below 1 the upper bound would fall
    // under the lower one.
    return LevelClock() + RandomExtension::GetRandomNumber(random, 1.0f, 2.0f * average - 1.0f);
}

SpecialDecision SpecialBallScheduler::DecideCounted(const Counted& c, const WBall& ball) {
    const bool own = ball.type == c.ownType;
    if (c.averageShow == 0.0f || ball.IsSpecialEffectAttached) return SpecialDecision::Decline;
    // A ball that already is of the kind is taken before the last-one wait: refused, it would
    // stay a ball of the kind's type without the kind's behaviour.
    if (own) return SpecialDecision::OwnBall;
    WMain* main = WMain::Instance();
    if (!main) return SpecialDecision::Decline;
    const float clock = LevelClock();
    // With a count of 3, 2 entered and 60 for inserting balls, the third is held back until the
    // clock reaches 50. A fractional count never equals entered here, so its last ball does not
    // wait.
    if (c.lastOneWaits && c.count - 1.0f == static_cast<float>(c.entered) &&
        clock < static_cast<float>(main->currentLevel.timeForInsertingBalls) - 10.0f)
        return SpecialDecision::Decline;
    if (WLevelPath::createdBallIsPredefined) return SpecialDecision::Decline;
    // The minimum itself is not enough: with 10, the eleventh created ball is the first to pass.
    if (c.minimumBallsCreated >= main->ballsCreated) return SpecialDecision::Decline;
    if (!(c.count > static_cast<float>(c.entered))) return SpecialDecision::Decline;
    if (!(c.nextCreationTime < clock) || WLevelPath::hasReversedBalls) return SpecialDecision::Decline;
    return SpecialDecision::NewBall;
}

// An ownType of any means the kind has no type of its own, so no ball is taken as already
// belonging to it.
SpecialDecision SpecialBallScheduler::DecideChance(const Chance& c, const WBall& ball, RandomSource& random) {
    const bool own = c.ownType != WBallType::any && ball.type == c.ownType;
    if (c.percent == 0.0f || ball.IsSpecialEffectAttached) return SpecialDecision::Decline;
    // A forced ball skips the predefined, plain and reversed tests below, but not the zero percent
    // test above.
    if (own || c.forced) return SpecialDecision::OwnBall;
    if (WLevelPath::createdBallIsPredefined) return SpecialDecision::Decline;
    if (c.plainOnly && ToInt(ball.type) > 20) return SpecialDecision::Decline;
    // The draw comes first, so a random number is used up even when reversed balls then refuse it.
    if (!DrawBelow(random, c.percent) || WLevelPath::hasReversedBalls) return SpecialDecision::Decline;
    return SpecialDecision::NewBall;
}

bool SpecialBallScheduler::DrawBelow(RandomSource& random, float percent) {
    // The comparison is strict, so 0 percent never passes; 25 passes about one draw in four.
    return RandomExtension::GetRandomNumber(random, 0.0f, 100.0f) < percent;
}

RandomSource& SpecialBallScheduler::Draws(std::unique_ptr<RandomSource>& slot) {
    // A source already in the slot is kept, so its sequence continues from call to call.
    if (!slot) slot = std::make_unique<Random>();
    return *slot;
}

}  // namespace tamrik
