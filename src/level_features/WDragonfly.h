// Dragonfly balls of the dragonfly levels. This first form knows only what a level without
// dragonflies does: a ball that already is one is accepted again (and counted as entered).
#pragma once

namespace tamrik {

class WBall;

class WDragonfly {
public:
    // Average seconds between dragonfly balls; 0 when the level has none.
    static inline float dragonflyAverageShow = 0.0f;
    static inline float nextCreationTime = 0.0f;

    static bool AddDragonifySprite(WBall* ball);
    static void ResetTimer();
};

}  // namespace tamrik
