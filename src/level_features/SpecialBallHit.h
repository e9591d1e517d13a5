// What a plain shot does to a special ball it hits while that ball's own feature is not in the
// level: the hit ball bursts as one special destruction and the shot ball goes back to its pool.
#pragma once

#include "level/WChain.h"

namespace tamrik {

class WBall;

class SpecialBallHit {
public:
    static void Burst(WBall* shot, const WChain::NodePtr& hitNode);
};

}  // namespace tamrik
