// The colour-bomb visual riding on a shot ball.
#pragma once

#include "engine/Component.h"
#include "level/WBallType.h"

namespace tamrik {

class VyxBallColorBomb : public engine::Component {
public:
    // The visual leaves the shot ball and bursts (in this first form it simply goes).
    void DetachAndExplode(WBallType hitType);
    WBallType explodedOn = WBallType::any;
};

}  // namespace tamrik
