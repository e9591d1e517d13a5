// Lava balls. This first form knows only what a level without them does: a ball
// that already is one is accepted again (and counted as entered) when it re-enters a path.
#pragma once

namespace tamrik {

class WBall;

class WLavaBall {
public:
    static bool AddLavaSprite(WBall* ball);
    // Clears the scheduler's next creation time.
    static void ResetTimer();
    static inline float nextCreationTime = 0.0f;
};

}  // namespace tamrik
