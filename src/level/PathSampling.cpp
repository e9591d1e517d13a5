#include "level/PathSampling.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <algorithm>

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

namespace {
constexpr float kRadToDeg = engine::Mathf::Rad2Deg;

// The sample count of a length, rounded as the closed form's count is: to the nearest whole
// step, an exact half rounding down.
float StepCount(float length, float step) {
    const float whole = std::floor(length / step);
    return std::fmod(length, step) > step / 2.0f ? whole + 1.0f : whole;
}

// A piece whose closed-form length broke down (its points in a line, or nearly): its length
// is measured along a fine chain of chords instead, and samples are placed every step along
// that chain. A straight piece thus gives a straight line of evenly spaced samples.
struct ChordPiece {
    static constexpr int kChords = 4096;
    PathSampling::Piece piece;
    std::vector<double> along;  // length from the start to each chord's end point
    double length = 0.0;

    explicit ChordPiece(const PathSampling::Piece& p) : piece(p), along(kChords + 1, 0.0) {
        engine::Vector2 prev = p.start;
        for (int i = 1; i <= kChords; ++i) {
            const engine::Vector2 q = At(static_cast<float>(i) / kChords);
            const double dx = static_cast<double>(q.x) - prev.x, dy = static_cast<double>(q.y) - prev.y;
            along[i] = along[i - 1] + std::sqrt(dx * dx + dy * dy);
            prev = q;
        }
        length = along[kChords];
    }
    engine::Vector2 At(float t) const {
        const float m = 1.0f - t;
        return piece.start * (m * m) + piece.control * (2.0f * m * t) + piece.end * (t * t);
    }
    // Samples 1..count, sample count on the piece's end.
    void Append(int count, PathSamples& out) const {
        int chord = 1;
        for (int k = 1; k <= count; ++k) {
            const double target = length * k / count;
            while (chord < kChords && along[chord] < target) ++chord;
            const double span = along[chord] - along[chord - 1];
            const double f = span > 0.0 ? std::clamp((target - along[chord - 1]) / span, 0.0, 1.0) : 1.0;
            const float t = (static_cast<float>(chord - 1) + static_cast<float>(f)) / kChords;
            const engine::Vector2 a = At(static_cast<float>(chord - 1) / kChords);
            const engine::Vector2 b = At(static_cast<float>(chord) / kChords);
            const engine::Vector2 pos = k == count ? piece.end : a + (b - a) * static_cast<float>(f);
            // Direction of travel: the curve's own, or the chord's where the curve stands still.
            engine::Vector2 d = (piece.control - piece.start) * (1.0f - t) + (piece.end - piece.control) * t;
            if (d.x == 0.0f && d.y == 0.0f) d = b - a;
            out.push_back({pos.x, pos.y, std::atan2(d.y, d.x) * kRadToDeg});
        }
    }
};
}  // namespace

PathSamples PathSampling::Sample(const std::vector<engine::Vector2>& points, const Options& options) {
    PathSamples samples;
    const std::vector<Piece> pieces = Pieces(points);
    const float step = WGameSettings::lengthOfOneStepInPath;
    // Room for every piece's samples at once, so that none is moved as pieces are appended
    // (a piece sampled along its chords may take a few more).
    float expected = 0.0f;
    for (const Piece& p : pieces) {
        const float n = WMaths::GetSteps({p.start.x, p.start.y, 0.0f}, {p.control.x, p.control.y, 0.0f},
                                         {p.end.x, p.end.y, 0.0f}, step);
        if (n >= 1.0f && n <= 1e7f) expected += n;
    }
    if (expected < 1e8f) samples.reserve(static_cast<size_t>(expected));
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        float n = WMaths::GetSteps({p.start.x, p.start.y, 0.0f}, {p.control.x, p.control.y, 0.0f},
                                   {p.end.x, p.end.y, 0.0f}, step);
        const float closedLength = WMaths::curveLength();
        const bool closedFormHolds = std::isfinite(closedLength) && LengthPlausible(p, closedLength);
        std::optional<ChordPiece> chords;
        if (!closedFormHolds) {
            chords.emplace(p);
            n = StepCount(static_cast<float>(chords->length), step);
            if (options.onBrokenLength) options.onBrokenLength(static_cast<int>(i), closedLength);
        }
        if (options.maxStepsPerPiece > 0.0f && n > options.maxStepsPerPiece) {
            if (options.onTooManySteps) options.onTooManySteps(static_cast<int>(i), n);
            break;
        }
        if (!(n >= 1.0f)) continue;  // shorter than half a step
        if (chords)
            chords->Append(static_cast<int>(n), samples);
        else
            WMaths::AppendSamples(n, samples);
    }
    return samples;
}

engine::Vector2 PathSampling::EditorToWorld(engine::Vector2 pixel) {
    return {pixel.x * 0.01f - 6.83f, 3.84f - pixel.y * 0.01f};
}

}  // namespace tamrik
