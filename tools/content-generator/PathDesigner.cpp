#include "PathDesigner.h"

#include <algorithm>
#include <numbers>
#include <cmath>
#include <limits>
#include <utility>

#include "DistanceLimit.h"
#include "PlayArea.h"
#include "PointGrid.h"
#include "level/PathSampling.h"
#include "level/WMetaData.h"

namespace contentgen {

using tamrik::BallPath;
using tamrik::EditorPathSampler;
using tamrik::PathSample;
using tamrik::PathSamples;
using tamrik::PathSampling;
using tamrik::Vector2Serializer;
using tamrik::WMetaData;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct Vec {
    double x = 0, y = 0;
    Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
    Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
    Vec operator*(double s) const { return {x * s, y * s}; }
    double Length() const { return std::hypot(x, y); }
};

// The play area in editor pixels (x along the 1366 pixels, y down), a few pixels inside its
// edges so the control points' zigzag keeps the samples in.
struct Box {
    double l, r, t, b;
    double w() const { return r - l; }
    double h() const { return b - t; }
    double cx() const { return (l + r) * 0.5; }
    double cy() const { return (t + b) * 0.5; }
};

constexpr double kInset = 6.0;

const Box& Area() {
    static const Box box = [] {
        const engine::Vector2 a = PlayArea::EditorPixel({PlayArea::Left(), PlayArea::Top()});
        const engine::Vector2 b = PlayArea::EditorPixel({PlayArea::Right(), PlayArea::Bottom()});
        return Box{std::min(a.x, b.x) + kInset, std::max(a.x, b.x) - kInset, std::min(a.y, b.y) + kInset,
                   std::max(a.y, b.y) - kInset};
    }();
    return box;
}

// A dense design curve in editor pixels; radius is the local bend radius (infinite on lines).
struct DPoint {
    Vec p;
    float radius;
};
using Dense = std::vector<DPoint>;

// Draws a curve of lines and arcs. Headings are screen angles (y down): a positive turn
// bends clockwise as seen on the screen.
class Turtle {
public:
    Turtle(Vec start, double headingDeg) : m_pos(start), m_h(headingDeg * std::numbers::pi / 180.0) { pts.push_back({m_pos, kInf}); }

    void Line(double length) {
        if (length <= 0) return;
        const int n = std::max(1, int(length / 2.0));
        const Vec d{std::cos(m_h), std::sin(m_h)};
        const Vec start = m_pos;
        for (int i = 1; i <= n; ++i) pts.push_back({start + d * (length * i / n), kInf});
        m_pos = start + d * length;
    }

    void Arc(double turnDeg, double radius) {
        const double sign = turnDeg >= 0 ? 1.0 : -1.0;
        const double turn = std::fabs(turnDeg) * std::numbers::pi / 180.0;
        const double nx = std::cos(m_h + sign * std::numbers::pi / 2), ny = std::sin(m_h + sign * std::numbers::pi / 2);
        const Vec centre = m_pos + Vec{nx, ny} * radius;
        const int n = std::max(2, int(turn * radius / 2.0));
        for (int i = 1; i <= n; ++i) {
            const double h = m_h + sign * turn * i / n;
            const Vec p = centre - Vec{std::cos(h + sign * std::numbers::pi / 2), std::sin(h + sign * std::numbers::pi / 2)} * radius;
            pts.push_back({p, float(radius)});
        }
        m_h += sign * turn;
        m_pos = pts.back().p;
    }

    Vec pos() const { return m_pos; }
    Dense pts;

private:
    Vec m_pos;
    double m_h;
};

double LengthOf(const Dense& d) {
    double s = 0;
    for (size_t i = 1; i < d.size(); ++i) s += (d[i].p - d[i - 1].p).Length();
    return s;
}

// Keeps the last `length` pixels of the curve (its end, the hole, stays where it is).
Dense KeepEnd(const Dense& d, double length) {
    double s = 0;
    size_t i = d.size() - 1;
    while (i > 0 && s < length) {
        s += (d[i].p - d[i - 1].p).Length();
        --i;
    }
    return Dense(d.begin() + long(i), d.end());
}

// Moves the curve's ends in from the area's edges, so that the entry's mouth and the hole,
// which are drawn larger than a ball, stay whole on the screen: an end by the edge is pushed in
// by the room its picture takes beyond a ball, and the curve bends to it over its last
// `stretch` pixels.
void PullEndIn(Dense& d, bool atStart, double room, double stretch) {
    const Box& A = Area();
    const Vec end = atStart ? d.front().p : d.back().p;
    Vec push{};
    if (end.x - A.l < room) push.x = room - (end.x - A.l);
    if (A.r - end.x < room) push.x = -(room - (A.r - end.x));
    if (end.y - A.t < room) push.y = room - (end.y - A.t);
    if (A.b - end.y < room) push.y = -(room - (A.b - end.y));
    if (push.x == 0 && push.y == 0) return;
    double s = 0;
    for (size_t k = 0; k < d.size(); ++k) {
        const size_t i = atStart ? k : d.size() - 1 - k;
        if (k > 0) s += (d[i].p - d[atStart ? i - 1 : i + 1].p).Length();
        if (s >= stretch) break;
        const double f = 1.0 - s / stretch;
        d[i].p = d[i].p + push * (f * f * (3 - 2 * f));
    }
}

Dense PullEndsIn(Dense d) {
    // Pixels of room beyond a ball's, less the few the area is already drawn in by (the ends
    // are control points themselves, never zigzagged), and one to spare for the rounding.
    auto room = [](float drawnRadius) {
        return std::max(0.0, 100.0 * (drawnRadius - PlayArea::kBallRadius) - kInset + 1.0);
    };
    PullEndIn(d, true, room(PlayArea::kEntryRadius), 160.0);
    PullEndIn(d, false, room(PlayArea::kHoleRadius), 320.0);
    return d;
}

// Mirrors about the play area's middle.
Dense Mirror(Dense d, bool mx, bool my) {
    const Box& A = Area();
    for (auto& p : d) {
        if (mx) p.p.x = A.l + A.r - p.p.x;
        if (my) p.p.y = A.t + A.b - p.p.y;
    }
    return d;
}

// Mirrors about either middle line or both, each at even odds. The draw for the vertical flip
// comes first: the order is spelled out because two draws as arguments of one call would be taken
// in whichever order the compiler picks, and the content must not depend on the compiler.
Dense MirrorAtRandom(Dense d, GenRandom& rng) {
    const bool my = rng.Chance(0.5);
    const bool mx = rng.Chance(0.5);
    return Mirror(std::move(d), mx, my);
}

// Control points along the curve: closer on tight bends, with a slight zigzag on straight
// stretches so that no three points are evenly spaced on one line.
std::vector<Vec> ControlPoints(const Dense& d, GenRandom& rng) {
    std::vector<Vec> cps{d.front().p};
    auto spacing = [&rng](float radius) {
        if (!std::isfinite(radius)) return rng.Range(96.0, 114.0);
        return std::clamp(0.55 * radius, 36.0, 100.0) * rng.Range(0.93, 1.07);
    };
    std::vector<bool> onLine{true};
    double travelled = 0, next = spacing(d.front().radius);
    for (size_t i = 1; i < d.size(); ++i) {
        travelled += (d[i].p - d[i - 1].p).Length();
        if (travelled >= next) {
            cps.push_back(d[i].p);
            onLine.push_back(!std::isfinite(d[i].radius));
            travelled = 0;
            next = spacing(d[i].radius);
        }
    }
    const double tailRoom = (d.back().p - cps.back()).Length();
    if (tailRoom < 30.0 && cps.size() > 2) {
        cps.back() = d.back().p;
    } else {
        cps.push_back(d.back().p);
        onLine.push_back(true);
    }
    // Zigzag the inner points on lines.
    double side = rng.Chance(0.5) ? 1.0 : -1.0;
    for (size_t i = 1; i + 1 < cps.size(); ++i) {
        if (!onLine[i]) continue;
        const Vec t = cps[i + 1] - cps[i - 1];
        const double len = t.Length();
        if (len < 1e-6) continue;
        const Vec n{-t.y / len, t.x / len};
        cps[i] = cps[i] + n * (side * rng.Range(3.0, 4.5));
        side = -side;
    }
    return cps;
}

BallPath ToBallPath(const std::vector<Vec>& cps) {
    BallPath path;
    for (const Vec& v : cps)
        path.points.push_back({float(std::round(v.x * 100.0) / 100.0), float(std::round(v.y * 100.0) / 100.0)});
    return path;
}

// ---- Families --------------------------------------------------------------------------

struct Draft {
    std::vector<Dense> paths;
    std::vector<int> loops;  // designed self-crossings per path
    std::vector<Vec> shooters;
    std::string family;
};

std::vector<Vec> Shooters(bool two, GenRandom& rng) {
    const Vec c{Area().cx() + rng.Range(-12, 12), Area().cy() + rng.Range(-10, 10)};
    if (!two) return {c};
    const double d = rng.Range(80, 100);
    return {c - Vec{d, 0}, c + Vec{d, 0}};
}

// A rounded rectangle spiral from the area's edge inward, cut to a target length.
Dense RectSpiral(GenRandom& rng, double target) {
    const double g = rng.Range(108, 122), rc = rng.Range(70, 92);
    const Box& A = Area();
    const double x0 = A.l, x1 = A.r, y0 = A.t, y1 = A.b;
    Turtle t({x0 + rc, y0}, 0);
    // Lap 0 and as much of lap 1 as keeps clear of the shooter.
    t.Line(x1 - x0 - 2 * rc);
    t.Arc(90, rc);
    t.Line(y1 - y0 - 2 * rc);
    t.Arc(90, rc);
    t.Line(x1 - x0 - 2 * rc);
    t.Arc(90, rc);
    t.Line(y1 - y0 - 2 * rc - g);
    t.Arc(90, rc);
    t.Line(x1 - x0 - 2 * rc - g - rng.Range(180, 420));
    Dense d = t.pts;
    return KeepEnd(d, std::min(target, LengthOf(d)));
}

// An elliptical spiral around the shooter.
Dense EllipseSpiral(GenRandom& rng, double target) {
    const double turns = rng.Range(1.12, 1.3);
    const Box& A = Area();
    const double a0 = A.w() / 2 - rng.Range(2, 14), b0 = A.h() / 2 - rng.Range(2, 12);
    const double a1 = a0 * rng.Range(0.56, 0.64), b1 = b0 - 112 * turns;
    const double theta0 = rng.Range(0, 2 * std::numbers::pi);
    Dense d;
    const int n = 6000;
    for (int i = 0; i <= n; ++i) {
        const double f = double(i) / n;
        const double th = theta0 + f * turns * 2 * std::numbers::pi;
        const double a = a0 + (a1 - a0) * f, b = b0 + (b1 - b0) * f;
        d.push_back({{A.cx() + a * std::cos(th), A.cy() + b * std::sin(th)}, float(std::min(a, b) * 0.8)});
    }
    return KeepEnd(d, std::min(target, LengthOf(d)));
}

// Vertical passes in the left and right bands, joined along the bottom.
Dense VerticalSerpentine(GenRandom& rng, double target) {
    const double g = rng.Range(110, 122), r = rng.Range(60, 75);
    const Box& A = Area();
    const double top = A.t, bottom = A.b;
    const double xa = A.l, xb = xa + g, xc = xb + g;
    Turtle t({xa, top}, 90);
    t.Line(bottom - top - g / 2 - 10);
    t.Arc(-180, g / 2);
    t.Line(bottom - top - g - 20);
    t.Arc(180, g / 2);
    t.Line(bottom - top - g / 2 - r - 10);
    t.Arc(-90, r);
    const double run = (A.l + A.r - xc) - xc - 2 * r;
    t.Line(run);
    t.Arc(-90, r);
    t.Line(bottom - top - g / 2 - r - 10);
    t.Arc(180, g / 2);
    t.Line(bottom - top - g - 20);
    t.Arc(-180, g / 2);
    t.Line(rng.Range(200, 420));
    return KeepEnd(t.pts, std::min(target, LengthOf(t.pts)));
}

// Horizontal passes in the top and bottom bands, joined down one side.
Dense HorizontalSerpentine(GenRandom& rng, double target) {
    const double g = rng.Range(112, 124), r = rng.Range(62, 76);
    const Box& A = Area();
    const double left = A.l, right = A.r, y0 = A.t;
    Turtle t({right - r - 10, y0}, 180);
    t.Line(right - left - r - g / 2 - 20);
    t.Arc(-180, g / 2);
    t.Line(right - left - g / 2 - r - 30);
    t.Arc(90, r);
    const double y1 = y0 + g + r;
    const double y2 = A.b - g;
    t.Line(y2 - r - y1);
    t.Arc(90, r);
    t.Line(right - left - g / 2 - r - 30);
    t.Arc(-180, g / 2);
    t.Line(A.w() * rng.Range(0.5, 0.88));
    return KeepEnd(t.pts, std::min(target, LengthOf(t.pts)));
}

// A frame around the shooter from the area's left side round to the bottom. Its right-hand
// corners may turn the long way round (270 degrees against the corner), which loops outward
// and brings the path back across itself at a right angle.
Dense LoopedFrame(GenRandom& rng, int loops, int& made) {
    const double r = rng.Range(64, 72), rc = rng.Range(70, 85);
    const Box& A = Area();
    const double yt = A.t + 2 * r + rng.Range(4, 14), yb = A.b - 2 * r - rng.Range(4, 14);
    const double xr = A.r - 2 * r - rng.Range(4, 30);
    const bool loopTop = loops >= 1, loopBottom = loops >= 2;
    made = 0;
    // Up the left side first, then along the top.
    Turtle t({A.l, yb - rng.Range(10, 40)}, -90);
    t.Line(t.pos().y - yt - rc);
    t.Arc(90, rc);
    double y;  // where the run down the right side starts
    if (loopTop) {
        t.Line(xr + r - A.l - rc);
        t.Arc(-270, r);  // round over the top, then down at x = xr
        y = yt - r;
        ++made;
    } else {
        t.Line(xr - rc - A.l - rc);
        t.Arc(90, rc);
        y = yt + rc;
    }
    if (loopBottom) {
        t.Line(yb + r - y);
        t.Arc(-270, r);  // round under the bottom, then left at y = yb
        ++made;
        t.Line(xr + r - A.l - rng.Range(110, 200));
    } else {
        t.Line(yb - rc - y);
        t.Arc(90, rc);
        t.Line(xr - rc - A.l - rng.Range(110, 200));
    }
    return t.pts;
}

Draft DraftSingle(GenRandom& rng, bool twoShooters) {
    Draft d;
    d.shooters = Shooters(twoShooters, rng);
    const double target = rng.Range(3000, 4200);
    Dense path;
    switch (rng.Int(0, 3)) {
        case 0: path = RectSpiral(rng, target); d.family = "rect-spiral"; break;
        case 1: path = EllipseSpiral(rng, target); d.family = "ellipse-spiral"; break;
        case 2: path = VerticalSerpentine(rng, target); d.family = "vertical-serpentine"; break;
        default: path = HorizontalSerpentine(rng, target); d.family = "horizontal-serpentine"; break;
    }
    d.paths.push_back(MirrorAtRandom(std::move(path), rng));
    d.loops.push_back(0);
    return d;
}

Draft DraftSingleLoops(GenRandom& rng, bool twoShooters) {
    Draft d;
    d.shooters = Shooters(twoShooters, rng);
    int made = 0;
    Dense path = LoopedFrame(rng, rng.Int(1, 2), made);
    d.family = made == 1 ? "frame-one-loop" : "frame-two-loops";
    d.paths.push_back(MirrorAtRandom(std::move(path), rng));
    d.loops.push_back(made);
    return d;
}

// One path of a pair: in from the middle of the area's top edge, along the edge to one side,
// then three passes down and up that side's band. The other path is its mirror image.
Dense Hook(GenRandom& rng) {
    const Box& A = Area();
    const double g = rng.Range(110, 116), rc = rng.Range(62, 72);
    Turtle t({A.cx() - rng.Range(40, 90), A.t}, 180);
    t.Line(t.pos().x - A.l - rc);
    t.Arc(-90, rc);
    t.Line(A.b - A.t - rc - g / 2 - 4);
    t.Arc(-180, g / 2);
    // Back up, turning below the top edge's run.
    t.Line(A.b - A.t - g - g - 8);
    t.Arc(180, g / 2);
    t.Line(A.b - A.t - g - g / 2 - rng.Range(20, 60));
    return t.pts;
}

Draft DraftDouble(GenRandom& rng, bool twoShooters) {
    Draft d;
    d.shooters = Shooters(twoShooters, rng);
    const Dense left = Hook(rng);
    d.paths = {left, Mirror(left, true, true)};
    d.family = "double-hooks";
    d.loops = {0, 0};
    return d;
}

// ---- Checks ----------------------------------------------------------------------------

double NumericLength(const PathSampling::Piece& p) {
    const int n = 400;
    auto speed = [&](double t) {
        const double dx = 2 * (1 - t) * (double(p.control.x) - p.start.x) + 2 * t * (double(p.end.x) - p.control.x);
        const double dy = 2 * (1 - t) * (double(p.control.y) - p.start.y) + 2 * t * (double(p.end.y) - p.control.y);
        return std::sqrt(dx * dx + dy * dy);
    };
    double sum = speed(0) + speed(1);
    for (int i = 1; i < n; ++i) sum += speed(double(i) / n) * (i % 2 ? 4 : 2);
    return sum / (3.0 * n);
}

float Dist(float ax, float ay, float bx, float by) { return std::hypot(ax - bx, ay - by); }

// What Validate asks of distances between samples and places, in world units.
constexpr DistanceLimit kCrossingApart(0.15f);
constexpr DistanceLimit kShortStep(0.00095f), kLongStep(0.00105f);
constexpr DistanceLimit kFromShooter(PlayArea::kShooterKeepOut);
constexpr DistanceLimit kCrossingRoom(1.0f);
constexpr DistanceLimit kPathsApart(0.85f), kPassesApart(0.8f);
// Samples nearer each other along one path than this are not passes of their own.
constexpr int kOnePass = 1300;

// Whether a sample comes too near another path, or a later or earlier pass of its own away from
// a crossing (`byCrossing()`, asked last): the problem, or nothing.
template <typename ByCrossing>
const char* TooNear(const PointGrid::Point& sample, const PointGrid::Point& other, ByCrossing&& byCrossing) {
    const float dx = sample.x - other.x, dy = sample.y - other.y;
    if (other.path != sample.path) return kPathsApart.Below(dx, dy) ? "two paths run too close" : nullptr;
    if (std::abs(other.index - sample.index) > kOnePass && kPassesApart.Below(dx, dy) && !byCrossing())
        return "a path runs too close to itself";
    return nullptr;
}

// Every `stride`th sample of each path against every other: the first problem, or nothing.
//
// When a sample has more than one problem, the one told is the one the designer has always told:
// that of the nearby point first in the order of the squares of 0.9 world units it lies in
// (column by column, each column from below) and then in the order the points were given.
std::string PassesApart(const std::vector<EditorPathSampler::PathView>& views, const std::vector<PathSample>& crossings,
                        int stride) {
    std::vector<PointGrid::Point> points;
    for (size_t p = 0; p < views.size(); ++p) {
        const PathSamples& s = views[p].sampled.samples;
        for (size_t i = 0; i < s.size(); i += size_t(stride)) points.push_back({int(p), int(i), s[i][0], s[i][1]});
    }
    const PointGrid grid(points, 0.3);
    auto nearCrossing = [&crossings](float x, float y) {
        for (const auto& c : crossings)
            if (kCrossingRoom.Below(x - c[0], y - c[1])) return true;
        return false;
    };
    for (const PointGrid::Point& sample : points) {
        // Whether the sample lies by a crossing is asked once, and only when a pass of its own
        // comes near.
        int crossing = -1;
        auto byCrossing = [&] {
            if (crossing < 0) crossing = nearCrossing(sample.x, sample.y) ? 1 : 0;
            return crossing == 1;
        };
        // Its own points within one pass are no passes of their own: the grid steps over them.
        if (!grid.Any(sample.x, sample.y, 0.85, sample.path, sample.index, kOnePass,
                      [&](const PointGrid::Point& other) { return TooNear(sample, other, byCrossing) != nullptr; }))
            continue;
        const auto square = [](float v) { return long(std::floor(double(v) / 0.9)); };
        const PointGrid::Point* first = nullptr;
        const char* problem = nullptr;
        for (const PointGrid::Point& other : points) {
            const char* why = TooNear(sample, other, byCrossing);
            if (!why) continue;
            if (!first || std::pair(square(other.x), square(other.y)) < std::pair(square(first->x), square(first->y))) {
                first = &other;
                problem = why;
            }
        }
        return problem;
    }
    return {};
}

}  // namespace

std::string PathDesigner::Validate(PathLayout& layout, const std::vector<int>& designedLoops,
                                   std::vector<PathSamples>* shown, SpareThreads* spare) {
    const auto& paths = layout.elements.paths;
    if (shown) shown->clear();
    // Each path sampled as the editor shows it and turned as the game plays it: made here all
    // at once when threads are lent, else one after another below as each is wanted.
    std::vector<EditorPathSampler::SampleResult> plain, turnedAhead;
    const bool ahead = spare && spare->Any();
    if (ahead) {
        plain.resize(paths.size());
        turnedAhead.resize(paths.size());
        spare->Run(int(paths.size()) * 2, [&](int k) {
            const size_t p = size_t(k / 2);
            if (k % 2 == 0)
                plain[p] = EditorPathSampler::SamplePath(EditorPathSampler::ConvertPathPoints(paths[p], 0.0f), int(p));
            else
                turnedAhead[p] = EditorPathSampler::SampleRotatedPath(paths[p], int(p), -90.0f);
        });
    }
    layout.views.clear();
    layout.pathLengths.clear();
    layout.loops = 0;
    std::vector<PathSample> crossings;
    constexpr int kStride = 8;
    for (size_t p = 0; p < paths.size(); ++p) {
        // Every piece must have a length the closed form gets right.
        const auto pieces = PathSampling::Pieces(EditorPathSampler::ConvertPathPoints(paths[p], 0.0f));
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto& pc = pieces[i];
            const float n = tamrik::WMaths::GetSteps({pc.start.x, pc.start.y, 0}, {pc.control.x, pc.control.y, 0},
                                                     {pc.end.x, pc.end.y, 0}, 0.001f);
            const double exact = NumericLength(pc);
            if (!(n >= 1.0f) || std::fabs(tamrik::WMaths::curveLength() - exact) > exact * 1e-4 + 1e-4)
                return "path " + std::to_string(p) + " piece " + std::to_string(i) + " is measured wrongly";
        }
        EditorPathSampler::PathView view;
        view.sampled = ahead ? std::move(plain[p])
                             : EditorPathSampler::SamplePath(EditorPathSampler::ConvertPathPoints(paths[p], 0.0f), int(p));
        if (view.sampled.degenerateSegment >= 0) return "path " + std::to_string(p) + " has an overlong piece";
        const PathSamples& s = view.sampled.samples;
        if (s.size() < 3000) return "path " + std::to_string(p) + " is too short";
        auto turned = ahead ? std::move(turnedAhead[p]) : EditorPathSampler::SampleRotatedPath(paths[p], int(p), -90.0f);
        const auto a = EditorPathSampler::FindPathCrossings(s, 320, false);
        const auto b = EditorPathSampler::FindPathCrossings(turned.samples, 320, true);
        const auto game = WMetaData::FindPathCrossings(turned.samples);
        const size_t want = size_t(designedLoops[p]);
        if (a.earlier.size() != want || b.earlier.size() != want || game.earlier.size() != want ||
            game.later.size() != want || a.later.size() != want)
            return "path " + std::to_string(p) + " crossings " + std::to_string(a.earlier.size()) + "/" +
                   std::to_string(b.earlier.size()) + "/" + std::to_string(game.earlier.size()) + ", designed " +
                   std::to_string(want);
        view.crossings = a.earlier;
        for (size_t k = 0; k < a.earlier.size(); ++k) {
            const PathSample& e = s[size_t(a.earlier[k])];
            const PathSample& l = s[size_t(a.later[k])];
            if (kCrossingApart.Above(e[0] - l[0], e[1] - l[1])) return "a crossing's two passes lie apart";
            float angle = std::fabs(e[2] - l[2]);
            if (angle > 180) angle = 360 - angle;
            if (angle < 55 || angle > 125) return "a crossing is too shallow";
            crossings.push_back(e);
        }
        // Evenly spaced, inside the area, clear of the shooters.
        for (size_t i = 1; i < s.size(); ++i) {
            const float dx = s[i][0] - s[i - 1][0], dy = s[i][1] - s[i - 1][1];
            if (kShortStep.Below(dx, dy) || kLongStep.Above(dx, dy)) return "uneven samples";
        }
        std::vector<engine::Vector2> shooters;
        for (const auto& sh : layout.elements.shooterPositions) shooters.push_back(PathSampling::EditorToWorld(sh.ToVector2()));
        for (const auto& q : s) {
            // Unturned samples; the area is checked as shown, a quarter turn on.
            if (!PlayArea::Contains(tamrik::Vector2Extension::Rotate({q[0], q[1]}, -90.0f))) return "path leaves the area";
            for (const engine::Vector2& w : shooters)
                if (kFromShooter.Below(q[0] - w.x, q[1] - w.y)) return "path runs too close to a shooter";
        }
        // The game samples the same points without the editor's bound on a piece's steps, so the
        // samples are the game's unless that bound cut them short.
        if (shown) shown->push_back(turned.degenerateSegment < 0 ? std::move(turned.samples) : PathSamples{});
        layout.pathLengths.push_back(float(s.size()) * 0.001f);
        layout.loops += int(want);
        layout.views.push_back(std::move(view));
    }
    // Passes of one path keep a ball's width apart except where they cross; paths never meet.
    if (const std::string problem = PassesApart(layout.views, crossings, kStride); !problem.empty()) return problem;
    layout.shortestPath = *std::min_element(layout.pathLengths.begin(), layout.pathLengths.end());
    layout.totalLength = 0;
    for (float l : layout.pathLengths) layout.totalLength += l;
    return {};
}

namespace {
// The share of a path, from its entry, where a chain stands for most of a level.
constexpr double kChainedShare = 0.75;

// Whether the point lies nearer the segment from a to b than the limit.
bool NearSegment(float px, float py, engine::Vector2 a, engine::Vector2 b, const DistanceLimit& limit) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float nearestX = a.x + t * dx, nearestY = a.y + t * dy;
    return limit.Below(px - nearestX, py - nearestY);
}

// Whether the first part of some path, where its chain stands, lies across the line of fire
// from `shooter` to `target` (world points, unturned), a ball's radius to spare.
bool ChainShields(const PathLayout& layout, engine::Vector2 shooter, engine::Vector2 target) {
    static constexpr DistanceLimit kOffLine(PlayArea::kBallRadius + 0.1f);
    for (const auto& v : layout.views) {
        const auto& s = v.sampled.samples;
        const size_t chained = size_t(double(s.size()) * kChainedShare);
        for (size_t i = 0; i < chained; i += 20)
            if (NearSegment(s[i][0], s[i][1], shooter, target, kOffLine)) return true;
    }
    return false;
}

// Free places inside the play area (with a stand's room when `stand`), away from every path, from
// the shooters (`fromShooter` world units) and from each other.
std::vector<Vector2Serializer> FreeSpots(const PathLayout& layout, const std::vector<Vector2Serializer>& taken,
                                         int wanted, float pathClearance, bool stand, float fromShooter,
                                         GenRandom& rng) {
    std::vector<Vector2Serializer> out;
    std::vector<Vec> candidates;
    const Box& A = Area();
    for (double x = A.l; x <= A.r; x += 22)
        for (double y = A.t; y <= A.b; y += 22) {
            const Vec c{std::round(x + rng.Range(-6, 6)), std::round(y + rng.Range(-6, 6))};
            const engine::Vector2 shown = PlayArea::Shown({float(c.x), float(c.y)});
            if (stand ? PlayArea::HoldsStand(shown) : PlayArea::Contains(shown, PlayArea::kFlowerMargin))
                candidates.push_back(c);
        }
    // Shuffle.
    for (size_t i = candidates.size(); i > 1; --i) std::swap(candidates[i - 1], candidates[size_t(rng.Int(0, int(i) - 1))]);
    // Every 25th sample of each path, and every hundredth as shown for the stands' room.
    const DistanceLimit clearance(pathClearance);
    std::vector<PointGrid::Point> near, shown;
    for (size_t p = 0; p < layout.views.size(); ++p) {
        const auto& s = layout.views[p].sampled.samples;
        for (size_t i = 0; i < s.size(); i += 25) near.push_back({int(p), int(i), s[i][0], s[i][1]});
        if (stand)
            for (size_t i = 0; i < s.size(); i += 100) {
                const engine::Vector2 at = tamrik::Vector2Extension::Rotate({s[i][0], s[i][1]}, -90.0f);
                shown.push_back({int(p), int(i), at.x, at.y});
            }
    }
    const PointGrid nearGrid(near, 0.3), shownGrid(shown, 0.5);
    // What a stand draws lies within this of its point.
    const double standReach = std::hypot(double(PlayArea::kStandDrawnSide + PlayArea::kBallRadius),
                                         double(std::max(PlayArea::kStandDrawnBelow, PlayArea::kStandDrawnAbove) + PlayArea::kBallRadius)) + 0.01;
    for (const Vec& c : candidates) {
        if (int(out.size()) >= wanted) break;
        const engine::Vector2 w = PathSampling::EditorToWorld({float(c.x), float(c.y)});
        bool ok = !nearGrid.Any(w.x, w.y, pathClearance, -1, 0, 0,
                                [&](const PointGrid::Point& q) { return clearance.Below(w.x - q.x, w.y - q.y); });
        // A stand's boss, island and health bar stay off the chain.
        if (ok && stand) {
            const engine::Vector2 at = tamrik::Vector2Extension::Rotate(w, -90.0f);
            ok = !shownGrid.Any(at.x, at.y, standReach, -1, 0, 0,
                                [&](const PointGrid::Point& q) { return PlayArea::OnStand(at, {q.x, q.y}); });
        }
        for (const auto& sh : layout.elements.shooterPositions)
            if (ok && Dist(float(c.x), float(c.y), sh.x, sh.y) < fromShooter * 100.0f) ok = false;
        // A stand is shot at across the field: the chain that comes in first, and stands on the
        // path for most of a fight, does not lie between it and a shooter.
        if (stand && ok)
            for (const auto& sh : layout.elements.shooterPositions)
                if (ok && ChainShields(layout, PathSampling::EditorToWorld(sh.ToVector2()), w)) ok = false;
        for (const auto& t : taken)
            if (ok && Dist(float(c.x), float(c.y), t.x, t.y) < 110.0f) ok = false;
        // Stands keep a stand's width apart, flowers a ball's.
        for (const auto& t : out)
            if (ok && Dist(float(c.x), float(c.y), t.x, t.y) < (stand ? 160.0f : 110.0f)) ok = false;
        if (ok) out.push_back({float(std::round(c.x)), float(std::round(c.y))});
    }
    return out;
}
}  // namespace

PathLayout PathDesigner::Design(LayoutKind kind, bool boss, bool twoShooters, GenRandom& rng, SpareThreads* spare) {
    // Drafts tried before giving up: a boss layout needs three stands' room off its chain.
    constexpr int kAttempts = 3000;
    for (int attempt = 0;; ++attempt) {
        Draft draft;
        switch (kind) {
            case LayoutKind::Single: draft = DraftSingle(rng, twoShooters); break;
            case LayoutKind::SingleLoops: draft = DraftSingleLoops(rng, twoShooters); break;
            case LayoutKind::Double: draft = DraftDouble(rng, twoShooters); break;
        }
        PathLayout layout;
        layout.kind = kind;
        layout.boss = boss;
        layout.family = draft.family;
        for (const Dense& d : draft.paths) layout.elements.paths.push_back(ToBallPath(ControlPoints(PullEndsIn(d), rng)));
        for (const Vec& s : draft.shooters)
            layout.elements.shooterPositions.push_back({float(std::round(s.x)), float(std::round(s.y))});
        std::vector<PathSamples> shown;
        const std::string problem = Validate(layout, draft.loops, &shown, spare);
        if (!problem.empty()) {
            if (attempt > kAttempts) throw std::runtime_error("no " + draft.family + " layout passes: " + problem);
            continue;
        }
        if (boss) {
            layout.elements.vaduvorCoordinates =
                FreeSpots(layout, {}, 3, 1.05f, true, PlayArea::kStandFromShooter, rng);
            if (layout.elements.vaduvorCoordinates.size() < 3) continue;
        }
        layout.elements.flowerCoordinates =
            FreeSpots(layout, layout.elements.vaduvorCoordinates, rng.Int(2, 4), 0.6f, false, 1.3f, rng);
        if (layout.elements.flowerCoordinates.empty()) continue;
        if (const std::string outside = PlayArea::Check(layout.elements, &shown); !outside.empty()) {
            if (attempt > kAttempts) throw std::runtime_error("no " + draft.family + " layout keeps to the play area: " + outside);
            continue;
        }
        layout.elements.pathDifficulty = std::clamp(int((36.0f - layout.shortestPath) / 5.0f), 0, 4);
        return layout;
    }
}

}  // namespace contentgen
