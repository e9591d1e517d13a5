// Swap-colour balls: plain balls that carry an overlay and, every few seconds of level time,
// all trade their colour for its partner at once (red with blue, green with purple, yellow with
// orange), so that runs form and break under the player's eyes. The first swap comes 0 to
// twice the level's mean interval after play starts, each later one 1 to twice the mean plus
// one seconds after the last; the overlay's "SwapBall" animation makes the change at its swap
// moment (WSwapColorFromAnimation).
#pragma once

#include <map>
#include <memory>

#include "core/Random.h"
#include "level/WBallType.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;

class WSwapColor {
public:
    // The overlay's animator state that swaps the ball's colour.
    static constexpr const char* kSwapState = "SwapBall";

    static inline std::unique_ptr<RandomSource> random;
    // When the next swap happens, in seconds of WLevelTimer::Time.
    static inline float nextCreationTime = 0.0f;
    // Each colour's partner, for the plain, firefly and power-up variants, both ways.
    static const std::map<WBallType, WBallType>& swapMatrix();

    // The level has swap-colour balls: both its swap interval and its chance are set.
    static bool IsSwapColorLevel();
    // When play starts: the first swap's time.
    static void InitSwapColor();
    // Each level tick: when due, every marked ball's overlay plays its swap.
    static void SwapColor();
    // Whether the new path ball is marked: a plain ball whose colour and partner colour both
    // are the level's, by the level's chance per ball.
    static bool SetSwapThisNewBall(WBall* ball);
    // The ball takes its partner colour (the swap moment of its overlay's animation).
    static void SwapBallColour(WBall* ball);

    static void ResetStatics();
};

TAMRIK_RESET_STATICS(WSwapColor);

}  // namespace tamrik
