// The path sampler and the self-crossing finder shared by the game's loader and the level
// editor. A control polygon becomes a chain of quadratic pieces through the midpoints of its
// points (the first piece starts on the first point, the last ends on the last), and every
// piece is sampled every 0.001 world units by arc length.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "level/WMaths.h"

namespace tamrik {

class PathSampling {
public:
    struct Piece {
        engine::Vector2 start, control, end;
    };

    // The quadratic pieces of a control polygon (none for fewer than three points).
    static std::vector<Piece> Pieces(const std::vector<engine::Vector2>& points);

    struct Options {
        // A piece with more steps than this ends the sampling (0: no limit).
        float maxStepsPerPiece = 0.0f;
        // Called for the piece that ended the sampling, with its index and step count.
        std::function<void(int piece, float steps)> onTooManySteps;
        // Called for a piece whose closed-form length is not a number or lies outside what its
        // control points allow (the closed form breaks down when the points are in a line);
        // such a piece is measured and sampled along a fine chain of chords instead, so a
        // straight piece gives a straight line of samples one step apart.
        std::function<void(int piece, float length)> onBrokenLength;
    };

    // Samples the polygon: sample 0 lies one step after the first point, the last sample on
    // the last point.
    static PathSamples Sample(const std::vector<engine::Vector2>& points, const Options& options);

    struct Crossings {
        std::vector<int> later;    // sample index of the later pass over each crossing
        std::vector<int> earlier;  // sample index of the earlier pass
    };

    struct Cell {
        int first = 0;   // the grid's first coordinate (0..firstCount - 1)
        int second = 0;  // its second coordinate (0..secondCount - 1)
        bool operator==(const Cell& o) const { return first == o.first && second == o.second; }
    };

    // Finds where the samples pass over ground they covered at least 1000 samples earlier,
    // on a grid of firstCount x secondCount cells; cellOf maps a sample to its cell.
    // Detections whose indexes lie within 99 of the one before are thinned as the editor has
    // always thinned them: each list separately, and the element after a removed one is not
    // compared again.
    // (cellOf is called inline: it runs once for each of a path's tens of thousands of samples.)
    template <class CellOf>
    static Crossings FindCrossings(const PathSamples& samples, int firstCount, int secondCount, const CellOf& cellOf);

    // A path is laid out in editor pixels on a 1366 x 768 area, x right and y down; the world
    // point of a pixel (x, y) is (x * 0.01 - 6.83, 3.84 - y * 0.01).
    static engine::Vector2 EditorToWorld(engine::Vector2 pixel);
};

template <class CellOf>
PathSampling::Crossings PathSampling::FindCrossings(const PathSamples& samples, int firstCount, int secondCount,
                                                    const CellOf& cellOf) {
    Crossings result;
    if (firstCount <= 0 || secondCount <= 0) return result;
    // 0 marks an empty cell, so sample 0 never counts as recorded.
    std::vector<int> grid(static_cast<size_t>(firstCount) * static_cast<size_t>(secondCount), 0);
    Cell previous{0, 0};
    const int count = static_cast<int>(samples.size());
    for (int i = 0; i < count; ++i) {
        const Cell cell = cellOf(samples[i]);
        if (cell.first < 0 || cell.first >= firstCount || cell.second < 0 || cell.second >= secondCount ||
            cell == previous) {
            previous = cell;
            continue;
        }
        int& v = grid[static_cast<size_t>(cell.first) * static_cast<size_t>(secondCount) + static_cast<size_t>(cell.second)];
        if (v != 0 && i - v < 1000) continue;  // the same stretch of path: ignored entirely
        if (v != 0) {
            result.earlier.push_back(v);
            result.later.push_back(i);
        }
        v = i;
        previous = cell;
    }
    for (size_t j = 1; j < result.earlier.size(); ++j) {
        if (std::abs(result.earlier[j] - result.earlier[j - 1]) <= 99) result.earlier.erase(result.earlier.begin() + j);
        if (j < result.later.size() && std::abs(result.later[j] - result.later[j - 1]) <= 99)
            result.later.erase(result.later.begin() + j);
    }
    return result;
}

}  // namespace tamrik
