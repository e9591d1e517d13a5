// The level maker's view of a path, as the game will run it: the same samples as the game's
// path model (one every 0.001 world units) and the places where the path crosses itself. A
// piece whose step count comes out above 10000 (its points nearly in a line) ends the
// sampling and is reported, so the designer can move its points.
#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"
#include "level/LevelElements.h"
#include "level/PathSampling.h"

namespace tamrik {

class EditorPathSampler {
public:
    static constexpr float kMaxStepsPerPiece = 10000.0f;

    // The control points in world units, turned by angle degrees about the origin. A path in
    // spline form (an imported one) holds world units already.
    static std::vector<engine::Vector2> ConvertPathPoints(const BallPath& path, float angle, bool spline = false);

    struct SampleResult {
        PathSamples samples;
        // The piece (index of its first control point) that ended the sampling, or -1.
        int degenerateSegment = -1;
    };
    // Samples a control polygon; pathIndex names the path in the log lines.
    static SampleResult SamplePath(const std::vector<engine::Vector2>& points, int pathIndex);
    static SampleResult SampleRotatedPath(const BallPath& path, int pathIndex, float angle, bool spline = false);
    // Samples only the anchors of a spline-form polygon (points 0, 3, 6, ...), without the
    // piece guard; nothing for fewer than four points.
    static PathSamples SampleSplineAnchors(const std::vector<engine::Vector2>& points);

    // Self-crossings on a grid of columns x (columns / 16 * 9) cells over the editing area;
    // swapAxes reads each sample as (y, x). In spline form a cell is the world place divided
    // by the grid's scale.
    static PathSampling::Crossings FindPathCrossings(const PathSamples& samples, int columns, bool swapAxes,
                                                     bool spline = false);

    struct PathView {
        SampleResult sampled;
        // Sample indexes where the path meets an earlier part of itself; none when the path,
        // searched as drawn and turned a quarter, gives two different counts.
        std::optional<std::vector<int>> crossings;
    };
    // What drawing a path shows: its samples and its crossings.
    static PathView AnalysePath(const BallPath& path, int pathIndex, bool spline = false);
};

}  // namespace tamrik
