// The holes at the two ends of a level path. Each finds the path on its parent object when
// it starts and places and turns itself from the path's samples.
#pragma once

#include "engine/Component.h"
#include "level/ILevelPathSamples.h"

namespace tamrik {

class WLevel;

// The hole at a path's end, where balls fall in.
class WPathHole : public engine::Component {
public:
    // Which hole the end hole becomes: a snow-ball hole needs both its interval and its ice
    // level, otherwise a gummy interval makes a gummy hole.
    enum class HoleKind { Plain, SnowBall, Gummy };
    static HoleKind HoleKindFor(const WLevel& level);

    ILevelPathSamples* levelPath = nullptr;

    void Start() override;
    // On the last sample, turned by the second-to-last sample's direction minus 90 degrees.
    // Fewer than two samples leave the hole where it is (logged).
    void PlaceOnPath(const PathSamples& samples);
};

// The hole at a path's start, where balls come in.
class VyxPathStartHole : public engine::Component {
public:
    ILevelPathSamples* levelPath = nullptr;

    void Start() override;
    // On sample 1, turned by sample 0's direction minus 90 degrees.
    void PlaceOnPath(const PathSamples& samples);
};

}  // namespace tamrik
