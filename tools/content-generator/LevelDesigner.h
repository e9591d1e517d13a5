// Designs one level of the map from its number and its path layout: type, colours, speeds,
// ball budget, special balls, power-ups and star scores. Difficulty grows along the map
// (more colours, faster chains, shorter colour runs, more special balls), rises a little
// within each chapter, and every twentieth level is a boss level.
#pragma once

#include <cstdint>

#include "PathDesigner.h"
#include "level/LevelData.h"
#include "level/WLevel.h"

namespace contentgen {

struct LevelPlan {
    tamrik::WLevel level;
    tamrik::LevelData entry;
};

class LevelDesigner {
public:
    // The level type of a level number, fixed before any path is chosen.
    static tamrik::LevelType TypeOf(int level, uint32_t seed);
    static bool IsHard(int level);
    // How hard the level is meant to be, 0 (the first levels) to 1 (the end of the map).
    static double Difficulty(int level);

    // Seconds a chain takes to roll to its hole when nobody shoots, by the designer's estimate.
    static double NoShotSeconds(double pathLength, int speed, int startBalls);
    // The least of those seconds a level is designed for.
    static double NoShotTarget(int level);
    // The chain speed of a level on a path of this length.
    static int ChainSpeed(int level, double shortestPath);

    static LevelPlan Design(int level, int pathIndex, const PathLayout& layout, uint32_t seed);
};

}  // namespace contentgen
