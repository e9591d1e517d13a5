// Balls that swap their colour on the swap-colour levels. This first form makes no such ball.
#pragma once

namespace tamrik {

class WBall;

class WSwapColor {
public:
    static bool SetSwapThisNewBall(WBall*) { return false; }
};

}  // namespace tamrik
