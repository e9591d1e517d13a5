#include "level_features/WPearl.h"

#include "level/WBall.h"

namespace tamrik {

void WPearl::FixTypes(WChainOfChains*) {}

bool WPearl::AddPearlSprite(WBall* ball) { return ball && ball->type == WBallType::pearl_ball; }

}  // namespace tamrik
