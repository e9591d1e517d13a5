#include "level/PathSampling.h"

#include <cmath>
#include <cstdlib>

#include "level/WGameSettings.h"

namespace tamrik {

std::vector<PathSampling::Piece> PathSampling::Pieces(const std::vector<engine::Vector2>& L) {
    std::vector<Piece> pieces;
    const int n = static_cast<int>(L.size());
    for (int i = 0; i < n - 2; ++i) {
        Piece p;
        p.start = i == 0 ? L[0] : (L[i] + L[i + 1]) / 2.0f;
        p.control = L[i + 1];
        p.end = i > n - 4 ? L[i + 2] : (L[i + 1] + L[i + 2]) / 2.0f;
        pieces.push_back(p);
    }
    return pieces;
}

namespace {
// A quadratic piece is never shorter than its chord nor longer than its control legs. A
// computed length well outside that range comes from cancellation in the closed form.
bool LengthPlausible(const PathSampling::Piece& p, float length) {
    const float chord = (p.end - p.start).magnitude();
    const float legs = (p.control - p.start).magnitude() + (p.end - p.control).magnitude();
    const float slack = 0.01f + legs * 1e-3f;
    return length >= chord - slack && length <= legs + slack;
}
}  // namespace

PathSamples PathSampling::Sample(const std::vector<engine::Vector2>& points, const Options& options) {
    PathSamples samples;
    const std::vector<Piece> pieces = Pieces(points);
    const float step = WGameSettings::lengthOfOneStepInPath;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const float n = WMaths::GetSteps({p.start.x, p.start.y, 0.0f}, {p.control.x, p.control.y, 0.0f},
                                         {p.end.x, p.end.y, 0.0f}, step);
        if (options.maxStepsPerPiece > 0.0f && n > options.maxStepsPerPiece) {
            if (options.onTooManySteps) options.onTooManySteps(static_cast<int>(i), n);
            break;
        }
        if (!(n >= 1.0f)) continue;  // shorter than half a step, or a length that is not a number
        if (!LengthPlausible(p, WMaths::curveLength())) {
            if (options.onBrokenLength) options.onBrokenLength(static_cast<int>(i), WMaths::curveLength());
            continue;
        }
        WMaths::AppendSamples(n, samples);
    }
    return samples;
}

PathSampling::Crossings PathSampling::FindCrossings(const PathSamples& samples, int firstCount, int secondCount,
                                                    const std::function<Cell(const PathSample&)>& cellOf) {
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

engine::Vector2 PathSampling::EditorToWorld(engine::Vector2 pixel) {
    return {pixel.x * 0.01f - 6.83f, 3.84f - pixel.y * 0.01f};
}

}  // namespace tamrik
