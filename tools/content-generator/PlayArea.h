// The part of the 720 x 1280 reference screen that a level's paths, holes, flowers, boss
// stands and shooters may use: below the header and the score bar, above the booster row,
// inside the edges, with a ball's radius to spare; the circle around each shooter that no
// path enters and no boss stand comes near; and what a boss stand draws, which no path crosses. Positions are in the level's world as the game
// shows it (path files turned a quarter to stand upright).
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "level/LevelElements.h"
#include "level/WMaths.h"

namespace contentgen {

class PlayArea {
public:
    static constexpr float kScreenWidth = 720.0f;
    static constexpr float kScreenHeight = 1280.0f;
    // The level camera shows 13.65 world units over the screen's height.
    static constexpr float kPixelsPerUnit = kScreenHeight / (2.0f * 6.8266664f);
    static constexpr float kBallRadius = 0.32f;
    // No path sample comes nearer a shooter than this.
    static constexpr float kShooterKeepOut = 1.45f;
    // A boss stand is drawn larger than a ball: the island is wider, the boss stands over it and
    // its health bar hangs under it. How much farther in than a ball's centre it keeps, on
    // each side, in world units.
    static constexpr float kStandSide = 0.45f;
    static constexpr float kStandBelow = 1.0f;
    static constexpr float kStandAbove = 0.9f;
    // A boss stand stays this far from every shooter, so the fight is fought across the field.
    static constexpr float kStandFromShooter = 2.6f;
    // What a stand draws round its point: the boss above, the island and the health bar under
    // it, this far to each side. No ball of a path comes into it (a ball's radius to spare).
    static constexpr float kStandDrawnSide = 0.68f;
    static constexpr float kStandDrawnBelow = 1.37f;
    static constexpr float kStandDrawnAbove = 0.6f;
    // A flower is about a ball's size.
    static constexpr float kFlowerMargin = 0.1f;
    // The holes are drawn larger than a ball round a path's ends: the stone mouth the balls come
    // out of and the swirl they roll into, with a strip of ground round the swirl (the radii
    // the level scene draws them at). Each stays whole on the screen.
    static constexpr float kEntryRadius = 0.37f;
    static constexpr float kHoleRadius = 0.57f + 0.04f;

    // The rectangle ball centres may use, in the shown world.
    static float Left();
    static float Right();
    static float Bottom();
    static float Top();
    static bool Contains(engine::Vector2 shown, float extraMargin = 0.0f);
    // Inside with room for something of a stand's size around the point.
    static bool HoldsStand(engine::Vector2 shown);
    // Whether a ball centred at `ball` lies on what the stand at `stand` draws.
    static bool OnStand(engine::Vector2 stand, engine::Vector2 ball);

    // Editor pixels (the path files' own units) to the shown world, as the game places them.
    static engine::Vector2 Shown(engine::Vector2 editorPixel);
    // The shown world back to editor pixels.
    static engine::Vector2 EditorPixel(engine::Vector2 shown);

    // The first place of a layout that leaves the area, comes too near a shooter or runs over a
    // boss stand, or a hole cut by the area's edge; empty when every path sample, hole, flower,
    // stand and shooter keeps its place. `shown` may hold the paths' samples as the game makes
    // them, by path (an empty entry: sampled here).
    static std::string Check(const tamrik::LevelElements& elements,
                             const std::vector<tamrik::PathSamples>* shown = nullptr);
};

}  // namespace contentgen
