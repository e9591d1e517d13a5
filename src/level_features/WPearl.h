// Pearl balls: white balls that match nothing until a ball right beside them is destroyed; then
// they take its colour (a row of touching pearls all take it). A gap wider than one ball breaks
// the connection, and a destroyed special colours nothing.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level/WBallType.h"

namespace tamrik {

class WBall;
class WChainOfChains;

class WPearl {
public:
    static inline std::unique_ptr<RandomSource> random;
    // A new generator on next use.
    static void ResetStatics() { random.reset(); }

    // Before a path is rebuilt, once this tick's destroyed balls are marked: pearls beside a
    // destroyed plain or power-up ball take its plain colour; with destroyed balls on both sides
    // the one toward the path's start wins.
    static void FixTypes(WChainOfChains* chains);
    // Whether the new path ball becomes a pearl: a chance per plain ball, in percent of the
    // level's pearlAverageShow (a pearl coming in again always is one).
    static bool AddPearlSprite(WBall* ball);

private:
    static void AttachPearl(WBall* ball);
    // The ball becomes the plain colour of `type` (605 keeps it a pearl), with its textures; a
    // pearl taking a colour counts in the level's statistics and plays its colour change.
    static void SetPearlColor(WBall* ball, WBallType type);
};

TAMRIK_RESET_STATICS(WPearl);

}  // namespace tamrik
