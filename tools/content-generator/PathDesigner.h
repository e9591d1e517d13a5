// Designs the pool of path files: smooth paths in the 1366 x 768 editing area (spirals,
// serpentines, frames with loops that cross themselves, pairs of hooks), shooter places, flower places and
// boss stands, each checked with the game's own sampler and crossing finder before it is
// kept.
#pragma once

#include <string>
#include <vector>

#include "GenRandom.h"
#include "SpareThreads.h"
#include "editor/EditorPathSampler.h"
#include "level/LevelElements.h"

namespace contentgen {

enum class LayoutKind {
    Single,      // one long path, no loops
    SingleLoops, // one path with loops that cross it
    Double,      // two paths
};

struct PathLayout {
    tamrik::LevelElements elements;
    LayoutKind kind = LayoutKind::Single;
    bool boss = false;
    std::string family;
    int loops = 0;                       // self-crossings over all paths
    float shortestPath = 0.0f;           // world units
    float totalLength = 0.0f;            // world units
    std::vector<float> pathLengths;      // world units, by path
    std::vector<tamrik::EditorPathSampler::PathView> views;  // as the editor draws them
};

class PathDesigner {
public:
    // One layout of a kind, designed from the random source until every check passes; with
    // `spare`, the checks' sampling runs on the threads lent there, if any.
    static PathLayout Design(LayoutKind kind, bool boss, bool twoShooters, contentgen::GenRandom& rng,
                             SpareThreads* spare = nullptr);

    // Every check a layout must pass; empty when it passes, else the first problem. With `shown`,
    // each path's samples as the game makes them (turned a quarter) are kept there, by path,
    // for PlayArea::Check.
    static std::string Validate(PathLayout& layout, const std::vector<int>& designedLoops,
                                std::vector<tamrik::PathSamples>* shown = nullptr, SpareThreads* spare = nullptr);
};

}  // namespace contentgen
