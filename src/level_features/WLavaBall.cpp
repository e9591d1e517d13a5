/*
 * Ties the lava ball's static functions to one CountedSpecialBall record that describes the kind,
 * so the scheduling itself is left to that shared class.
 */
#include "level_features/WLavaBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/CountedSpecialBall.h"

namespace tamrik {

namespace {
const CountedSpecialBall& Schedule() {
    // Built on the first call and reused after that. lavaAverageShow and nextCreationTime are
    // references into the kind's schedule, which ResetStatics assigns in place, so they stay bound
    // to the same object after a reset.
    static const CountedSpecialBall kind{SpecialKind::Lava,
                                         WBallType::ball_lava,
                                         WLavaBall::lavaAverageShow,
                                         WLavaBall::nextCreationTime,
                                         WLavaBall::minimumBallsCreated,
                                         WLavaBall::random,
                                         &WLevel::lavaCount,
                                         &WMain::lavaEntered,
                                         &WTextureResources::LavaBall,
                                         true};
    return kind;
}
}  // namespace

void WLavaBall::InitAverageShow() { Schedule().InitAverageShow(); }
void WLavaBall::SetNextCreationTime() { Schedule().SetNextCreationTime(); }
void WLavaBall::ResetTimer() { Schedule().ResetTimer(); }
bool WLavaBall::AddLavaSprite(WBall* ball) { return Schedule().Add(ball); }

}  // namespace tamrik
