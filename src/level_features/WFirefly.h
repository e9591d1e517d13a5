// Fireflies carried by path balls. This first form gives a firefly only where the ball entry
// insists on one (a predefined firefly ball or a firefly carrier coming back) on a level that
// has fireflies, and a destroyed carrier sends nothing off.
#pragma once

namespace tamrik {

class WBall;

class WFirefly {
public:
    static bool AddFireifySprite(WBall* ball, bool forced);
    // A destroyed ball that carries a firefly sends it off.
    static void DestroyingBall(WBall* ball);
};

}  // namespace tamrik
