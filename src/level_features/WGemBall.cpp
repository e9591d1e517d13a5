/*
 * Binds the gem kind to the shared counted-ball schedule; the functions at the end only forward to
 * that one object.
 */
#include "level_features/WGemBall.h"

#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WTextureResources.h"
#include "level_features/CountedSpecialBall.h"

namespace tamrik {

namespace {
const CountedSpecialBall& Schedule() {
    // Built on the first call and kept, so later calls get the same object. The level's count and
    // the entered counter are given as addresses of members, not as values, which leaves the
    // reading of them to the shared code.
    static const CountedSpecialBall kind{SpecialKind::Gem,
                                         WBallType::ball_gem,
                                         WGemBall::gemAverageShow,
                                         WGemBall::nextCreationTime,
                                         WGemBall::minimumBallsCreated,
                                         WGemBall::random,
                                         &WLevel::gemCount,
                                         &WMain::gemEntered,
                                         &WTextureResources::GemBall,
                                         false};
    return kind;
}
}  // namespace

void WGemBall::InitAverageShow() { Schedule().InitAverageShow(); }
void WGemBall::SetNextCreationTime() { Schedule().SetNextCreationTime(); }
void WGemBall::ResetTimer() { Schedule().ResetTimer(); }
bool WGemBall::AddGemSprite(WBall* ball) { return Schedule().Add(ball); }

}  // namespace tamrik
