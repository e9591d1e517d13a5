/*
 * Describes stones to the shared CountedSpecialBall code and passes the static calls on to that
 * one description, so the scheduling itself is not done here.
 */
#include "level_features/WStoneBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/CountedSpecialBall.h"

namespace tamrik {

namespace {
// Built on the first call, so it does not depend on the order in which static objects of different
// source files are set up. The average and the next creation time are neighbours of the same type:
// exchanging them would still compile.
const CountedSpecialBall& Schedule() {
    static const CountedSpecialBall kind{SpecialKind::Stone,
                                         WBallType::ball_stone,
                                         WStoneBall::stoneAverageShow,
                                         WStoneBall::nextCreationTime,
                                         WStoneBall::minimumBallsCreated,
                                         WStoneBall::random,
                                         &WLevel::stoneCount,
                                         &WMain::stoneEntered,
                                         &WTextureResources::StoneBall,
                                         false};
    return kind;
}
}  // namespace

void WStoneBall::InitAverageShow() { Schedule().InitAverageShow(); }
void WStoneBall::SetNextCreationTime() { Schedule().SetNextCreationTime(); }
void WStoneBall::ResetTimer() { Schedule().ResetTimer(); }
bool WStoneBall::AddStoneSprite(WBall* ball) { return Schedule().Add(ball); }

}  // namespace tamrik
