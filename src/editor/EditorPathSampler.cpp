/*
 * Turns a path's control points into world samples and searches those for self-crossings on a
 * grid. Conversion comes first, because the sampling and the grid both work on world places.
 * AnalysePath runs the chain twice, once as drawn and once turned, and compares the two results.
 * Nothing is kept between calls: the outcome, including the piece that stopped a sampling, travels
 * in the returned structs.
 */
#include "editor/EditorPathSampler.h"

#include "core/LogManager.h"
#include "level/Vector2Serializer.h"

namespace tamrik {

std::vector<engine::Vector2> EditorPathSampler::ConvertPathPoints(const BallPath& path, float angle, bool spline) {
    std::vector<engine::Vector2> out;
    out.reserve(path.points.size());
    for (const auto& p : path.points)
        out.push_back(Vector2Extension::Rotate(spline ? p.ToVector2() : PathSampling::EditorToWorld(p.ToVector2()), angle));
    return out;
}

EditorPathSampler::SampleResult EditorPathSampler::SamplePath(const std::vector<engine::Vector2>& points,
                                                              int pathIndex) {
    SampleResult result;
    PathSampling::Options options;
    options.maxStepsPerPiece = kMaxStepsPerPiece;
    // The callback fills result by reference, so options must not outlive this method.
    options.onTooManySteps = [&result](int piece, float steps) {
        result.degenerateSegment = piece;
        LogManager::Debug(LogTags::LevelBuilder, "steps=====>{0}", steps);
        LogManager::Error(LogTags::LevelBuilder, "points are in a line: Index:{0}", piece);
    };
    options.onBrokenLength = [pathIndex](int piece, float length) {
        LogManager::Debug(LogTags::LevelBuilder, "Path {0}: piece {1} is sampled along its chords ({2})", pathIndex,
                          piece, length);
    };
    result.samples = PathSampling::Sample(points, options);
    return result;
}

EditorPathSampler::SampleResult EditorPathSampler::SampleRotatedPath(const BallPath& path, int pathIndex,
                                                                     float angle, bool spline) {
    return SamplePath(ConvertPathPoints(path, angle, spline), pathIndex);
}

PathSamples EditorPathSampler::SampleSplineAnchors(const std::vector<engine::Vector2>& points) {
    const int n = static_cast<int>(points.size());
    if (n < 4) return {};
    std::vector<engine::Vector2> anchors;
    // The integer division leaves out points after the last complete piece: 9 points give a limit
    // of 6, so 0, 3 and 6 are kept.
    for (int i = 0; i <= 3 * ((n - 1) / 3); i += 3) anchors.push_back(points[i]);
    return PathSampling::Sample(anchors, PathSampling::Options{});
}

PathSampling::Crossings EditorPathSampler::FindPathCrossings(const PathSamples& samples, int columns, bool swapAxes,
                                                             bool spline) {
    // Divided before multiplying: 320 columns give 20 * 9 = 180 rows.
    const int rows = (columns / 16) * 9;
    const float c = static_cast<float>(columns) / 1366.0f;
    return PathSampling::FindCrossings(samples, columns, rows, [c, swapAxes, spline](const PathSample& s) {
        const float u = swapAxes ? s[1] : s[0];
        const float v = swapAxes ? s[0] : s[1];
        PathSampling::Cell cell;
        if (spline) {
            cell.first = static_cast<int>(u / c);
            cell.second = static_cast<int>(v / c);
        } else {
            // Back to editor pixels, then to cells: with 320 columns c is about 0.234, so x = 3.17
            // is pixel 1000 and column 234. Rows divide by a negative step because pixel y runs
            // downwards.
            cell.first = static_cast<int>(c * ((u + 6.83f) / 0.01f));
            cell.second = static_cast<int>(c * ((v - 3.84f) / -0.01f));
        }
        return cell;
    });
}

EditorPathSampler::PathView EditorPathSampler::AnalysePath(const BallPath& path, int pathIndex, bool spline) {
    PathView view;
    view.sampled = SamplePath(ConvertPathPoints(path, 0.0f, spline), pathIndex);
    const auto a = FindPathCrossings(view.sampled.samples, 320, false, spline);
    const auto turned = SampleRotatedPath(path, pathIndex, -90.0f, spline);
    const auto b = FindPathCrossings(turned.samples, 320, true, spline);
    // Only the counts are compared. The quarter turn followed by the axis swap amounts to a
    // mirrored path, which meets the cell borders differently, so a crossing that hangs on the
    // grid's placement can show up as a difference.
    if (a.earlier.size() == b.earlier.size()) view.crossings = a.earlier;
    return view;
}

}  // namespace tamrik
