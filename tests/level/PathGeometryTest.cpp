// Curve pieces sampled by arc length, the geometry helpers, whole paths and their crossings.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "level/LevelElements.h"
#include "level/PathSampling.h"
#include "level/WMaths.h"
#include "level/WMetaData.h"
#include "support/EngineTest.h"

using namespace tamrik;
using engine::Vector2;
using engine::Vector3;

namespace {

// Arc length of a quadratic piece by Simpson's rule in double precision.
double NumericLength(Vector2 p0, Vector2 p1, Vector2 p2) {
    const int n = 2000;
    auto speed = [&](double t) {
        const double dx = 2 * (1 - t) * (p1.x - p0.x) + 2 * t * (p2.x - p1.x);
        const double dy = 2 * (1 - t) * (p1.y - p0.y) + 2 * t * (p2.y - p1.y);
        return std::sqrt(dx * dx + dy * dy);
    };
    double sum = speed(0) + speed(1);
    for (int i = 1; i < n; ++i) sum += speed(double(i) / n) * (i % 2 ? 4 : 2);
    return sum / (3.0 * n);
}

float Distance(const PathSample& a, const PathSample& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

TEST(WMathsTest, StepCountRoundsToTheNearestWithHalvesDown) {
    // Straight pieces with unevenly spaced control points have the closed-form length exactly.
    const std::pair<float, float> cases[] = {{0.0034f, 3.0f}, {0.0036f, 4.0f}, {0.0024f, 2.0f}, {3.0f, 3000.0f}};
    for (auto [length, steps] : cases) {
        EXPECT_EQ(WMaths::GetSteps({0, 0, 0}, {length / 3.0f, 0, 0}, {length, 0, 0}, 0.001f), steps) << length;
        EXPECT_NEAR(WMaths::curveLength(), length, length * 1e-5f);
    }
    // An exact half rounds down. With steps of 0.001 float noise in the remainder decides a
    // length of 0.0025 either way, so the rule shows with a step of 1.
    EXPECT_EQ(WMaths::GetSteps({0, 0, 0}, {0.5f, 0, 0}, {2.5f, 0, 0}, 1.0f), 2.0f);
    EXPECT_EQ(WMaths::GetSteps({0, 0, 0}, {0.5f, 0, 0}, {2.625f, 0, 0}, 1.0f), 3.0f);
}

TEST(WMathsTest, AnchorPointsRunFromStartToEnd) {
    const Vector3 p0{0.5f, -1.0f, 0}, p1{2.0f, 1.5f, 0}, p2{4.0f, -0.5f, 0};
    const float n = WMaths::GetSteps(p0, p1, p2, 0.001f);
    ASSERT_GT(n, 100.0f);
    const auto first = WMaths::getAnchorPoint(0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_FLOAT_EQ(first[0], p0.x);
    EXPECT_FLOAT_EQ(first[1], p0.y);
    const auto last = WMaths::getAnchorPoint(n);
    ASSERT_EQ(last.size(), 3u);
    EXPECT_FLOAT_EQ(last[0], p2.x);
    EXPECT_FLOAT_EQ(last[1], p2.y);
    // The direction at the end points along p1 -> p2.
    EXPECT_NEAR(last[2], std::atan2(p2.y - p1.y, p2.x - p1.x) * 180.0 / M_PI, 1e-3);
    EXPECT_TRUE(WMaths::getAnchorPoint(n + 1).empty());
    EXPECT_TRUE(WMaths::getAnchorPoint(-1).empty());
}

TEST(WMathsTest, ClosedFormLengthMatchesTheIntegral) {
    const Vector2 pieces[][3] = {
        {{0, 0}, {1, 2}, {3, 0}},
        {{0, 0}, {1, 0.05f}, {2.2f, 0}},         // nearly straight
        {{-3, 1}, {-1.5f, 3.2f}, {-3.5f, 3.0f}},  // a tight bend
        {{1, 1}, {1.4f, 1.1f}, {1.6f, 1.5f}},
    };
    for (const auto& p : pieces) {
        WMaths::GetSteps(p[0], p[1], p[2], 0.001f);
        const double expected = NumericLength(p[0], p[1], p[2]);
        EXPECT_NEAR(WMaths::curveLength(), expected, expected * 2e-5 + 1e-6);
        // Every sample lies curveLength / stepCount from the one before, along the curve.
        const float n = WMaths::stepCount();
        PathSample prev{}, s{};
        WMaths::GetAnchorPoint(0, prev);
        float worst = 0;
        for (int k = 1; k <= n; ++k) {
            WMaths::GetAnchorPoint(float(k), s);
            worst = std::max(worst, std::fabs(Distance(prev, s) - WMaths::curveLength() / n));
            prev = s;
        }
        EXPECT_LT(worst, 2e-5f);
    }
}

TEST(WMathsTest, BatchedSamplesEqualOneByOne) {
    const Vector2 pieces[][3] = {{{0, 0}, {1, 2}, {3, 0}}, {{-3, 1}, {-1.5f, 3.2f}, {-3.5f, 3.0f}}, {{0, 0}, {0.4f, 0}, {1, 0}}};
    for (const auto& p : pieces) {
        const float n = WMaths::GetSteps(p[0], p[1], p[2], 0.001f);
        PathSamples batched;
        WMaths::AppendSamples(n, batched);
        ASSERT_EQ(batched.size(), size_t(n));
        for (int k = 1; k <= n; ++k) {
            const auto one = WMaths::getAnchorPoint(float(k));
            ASSERT_EQ(batched[size_t(k - 1)], (PathSample{one[0], one[1], one[2]})) << "sample " << k;
        }
    }
}

// The shipped paths' pieces (every fifth path file, all of its pieces), batched as the loader
// samples them, give what each sample alone gives, bit for bit.
TEST(WMathsTest, ShippedPathPiecesBatchedEqualOneByOne) {
    int files = 0;
    size_t samples = 0;
    for (int index = 1; index <= 240; index += 5) {
        std::ifstream in(std::string(TAMRIK_SOURCE_DIR) + "/resources/LevelData/Paths/path" + std::to_string(index) + ".json");
        if (!in) continue;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const LevelElements e = LevelElements::FromJsonText(text);
        ++files;
        for (const BallPath& path : e.paths) {
            for (const PathSampling::Piece& p : PathSampling::Pieces(WMetaData::ConvertPathPoints(path))) {
                const float n = WMaths::GetSteps({p.start.x, p.start.y, 0}, {p.control.x, p.control.y, 0},
                                                 {p.end.x, p.end.y, 0}, 0.001f);
                if (!(n >= 1.0f) || !std::isfinite(WMaths::curveLength())) continue;
                PathSamples batched;
                WMaths::AppendSamples(n, batched);
                ASSERT_EQ(batched.size(), size_t(n));
                for (int k = 1; k <= n; ++k) {
                    PathSample one;
                    ASSERT_TRUE(WMaths::GetAnchorPoint(float(k), one));
                    ASSERT_EQ(std::memcmp(batched[size_t(k - 1)].data(), one.data(), sizeof one), 0)
                        << "path file " << index << ", sample " << k << " of " << n;
                }
                samples += batched.size();
            }
        }
    }
    EXPECT_GE(files, 40);
    EXPECT_GT(samples, size_t(files) * 10000);
}

TEST(WMathsTest, UnevenStraightPieceIsSampledEvenly) {
    const float n = WMaths::GetSteps({0, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0.001f);
    ASSERT_EQ(n, 3000.0f);
    for (int k : {1, 2, 500, 1000, 1777, 2999, 3000}) {
        const auto s = WMaths::getAnchorPoint(float(k));
        EXPECT_NEAR(s[0], k * 0.001f, 2e-5f) << k;
        EXPECT_EQ(s[1], 0.0f);
        EXPECT_EQ(s[2], 0.0f);
    }
}

TEST(WMathsTest, EvenlySpacedStraightPieceRunsAtOneSpeed) {
    // The closed form would divide by zero here; the piece is measured as the line it is.
    const float n = WMaths::GetSteps({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 0.001f);
    EXPECT_EQ(n, 2000.0f);
    EXPECT_FLOAT_EQ(WMaths::curveLength(), 2.0f);
    EXPECT_FLOAT_EQ(WMaths::BezierArcLength(0.25f), 0.5f);
    for (int k : {1, 999, 2000}) EXPECT_NEAR(WMaths::getAnchorPoint(float(k))[0], k * 0.001f, 1e-5f) << k;
    // One point three times: no length, no samples, no division by zero.
    EXPECT_EQ(WMaths::GetSteps({1, 1, 0}, {1, 1, 0}, {1, 1, 0}, 0.001f), 0.0f);
    const auto only = WMaths::getAnchorPoint(0.0f);
    ASSERT_EQ(only.size(), 3u);
    EXPECT_EQ(only[0], 1.0f);
    EXPECT_EQ(only[1], 1.0f);
}

TEST(WMathsTest, AngleBetweenThreeDots) {
    struct Case {
        Vector2 a, b, c;
        float angle;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {2, 0}, 0.0f},      // b and c in the same direction
        {{0, 0}, {1, 0}, {-1, 0}, -180.0f},  // opposite: -180, not 180
        {{0, 0}, {1, 0}, {0, 1}, -90.0f},
        {{0, 0}, {1, 0}, {0, -1}, 90.0f},
        {{1, 1}, {2, 2}, {1, 3}, -45.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(WMaths::GetAngleBetweenThreeDots(c.a, c.b, c.c), c.angle, 1e-4f);
}

TEST(WMathsTest, SegmentCrossings) {
    const Vector3 x = WMaths::GetLineIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0});
    EXPECT_FLOAT_EQ(x.x, 1.0f);
    EXPECT_FLOAT_EQ(x.y, 1.0f);
    EXPECT_EQ(x.z, 0.0f);
    EXPECT_EQ(WMaths::GetLineIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1}), Vector3());  // parallel
    EXPECT_EQ(WMaths::GetLineIntersection({0, 0}, {1, 1}, {3, 0}, {3, 5}), Vector3());  // apart
    EXPECT_TRUE(WMaths::LineSegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}));
    EXPECT_TRUE(WMaths::LineSegmentIntersection({0, 0}, {2, 2}, {2, 0}, {0, 2}));
    EXPECT_FALSE(WMaths::LineSegmentIntersection({0, 0}, {1, 1}, {3, 0}, {3, 5}));
    EXPECT_FALSE(WMaths::LineSegmentIntersection({0, 0}, {2, 0}, {0, 1}, {2, 1}));
    const Vector2 mid = WMaths::Bezier(0.5f, {0, 0}, {1, 2}, {2, 0});
    EXPECT_FLOAT_EQ(mid.x, 1.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f);
    EXPECT_EQ(WMaths::Bezier(7.0f, {0, 0}, {1, 2}, {2, 0}), Vector2(2, 0));
    EXPECT_FLOAT_EQ(WMaths::GetDubleRadiusOfBall(), 2 * WMaths::GetRadiusOfBall());
}

BallPath PathOf(std::initializer_list<Vector2> pixels) {
    BallPath p;
    for (Vector2 v : pixels) p.points.push_back({v.x, v.y});
    return p;
}

TEST(PathSamplingTest, ThreePointPathInEditorPixels) {
    const PathSamples s = WMetaData::SampleBallPath(PathOf({{0, 0}, {100, 0}, {300, 0}}));
    ASSERT_EQ(s.size(), 3000u);
    // The editor's top-left corner is (3.84, 6.83) in the turned world; x to the right runs down.
    EXPECT_NEAR(s.front()[0], 3.84f, 1e-4f);
    EXPECT_NEAR(s.front()[1], 6.83f - 0.001f, 2e-5f);
    EXPECT_NEAR(s.front()[2], -90.0f, 1e-3f);
    EXPECT_NEAR(s.back()[0], 3.84f, 1e-4f);
    EXPECT_NEAR(s.back()[1], 6.83f - 3.0f, 1e-4f);
    EXPECT_EQ(WMetaData::SampleBallPath(PathOf({{0, 0}, {100, 0}, {200, 0}})).size(), 2000u);  // evenly spaced
    EXPECT_TRUE(WMetaData::SampleBallPath(PathOf({{0, 0}, {400, 300}})).empty());          // two points
    EXPECT_TRUE(WMetaData::SampleBallPath(PathOf({})).empty());
}

// A path that runs right, climbs, turns back over the top and comes down across its own start.
BallPath LoopPath() {
    return PathOf({{100, 500}, {400, 510}, {700, 480}, {900, 380}, {950, 250}, {850, 150}, {700, 180}, {650, 320},
                   {700, 560}, {730, 700}});
}

TEST(PathSamplingTest, SamplesAreEvenlySpacedAcrossPieces) {
    const PathSamples s = WMetaData::SampleBallPath(LoopPath());
    ASSERT_GT(s.size(), 10000u);
    float lo = 1, hi = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        const float d = Distance(s[i - 1], s[i]);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
        ASSERT_LT(std::fabs(s[i][2] - s[i - 1][2]) > 180 ? 360 - std::fabs(s[i][2] - s[i - 1][2])
                                                         : std::fabs(s[i][2] - s[i - 1][2]),
                  1.0f)
            << "direction jumps at " << i;
    }
    EXPECT_GT(lo, 0.00095f);
    EXPECT_LT(hi, 0.00105f);
    // The last sample sits on the last control point.
    EXPECT_NEAR(s.back()[0], 3.84f - 7.0f, 1e-4f);
    EXPECT_NEAR(s.back()[1], 6.83f - 7.3f, 1e-4f);
}

// A level's path file is sampled once while its points stay the same: a file sampled again
// gives the samples of its points as they are now, bit for bit, whichever files came between,
// and the crossings kept with them are those of those samples.
TEST(PathSamplingTest, KeptPathFilesGiveTheSamplesOfTheirPointsAsTheyAreNow) {
    WMetaData::SetPathFilesKept(2);
    auto fileOf = [](std::vector<BallPath> paths) {
        LevelElements e;
        e.paths = std::move(paths);
        return e;
    };
    auto sampledAlone = [](const LevelElements& e) {
        std::vector<PathSamples> out;
        for (const BallPath& p : e.paths) out.push_back(WMetaData::SampleBallPath(p));
        return out;
    };
    const LevelElements loop = fileOf({LoopPath()});
    const LevelElements moved = [&] {
        LevelElements e = loop;
        e.paths[0].points[4].y += 1.0f;  // the same file edited: one point a pixel lower
        return e;
    }();
    const LevelElements two = fileOf({LoopPath(), PathOf({{100, 100}, {600, 300}, {1200, 600}})});
    const LevelElements other = fileOf({PathOf({{100, 100}, {650, 320}, {1200, 600}})});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first sampling" : "sampled again");
        for (const LevelElements* e : {&loop, &moved, &two, &loop, &other, &two}) {
            const auto samples = WMetaData::SampleLevelPaths(1, *e);
            ASSERT_TRUE(samples.has_value());
            const std::vector<PathSamples> alone = sampledAlone(*e);
            ASSERT_EQ(*samples, alone);
            EXPECT_LE(WMetaData::PathFilesKept(), 2u);
            const auto paths = WMetaData::LevelPaths(1, *e);
            ASSERT_NE(paths, nullptr);
            ASSERT_EQ(paths->size(), alone.size());
            for (size_t i = 0; i < alone.size(); ++i) {
                EXPECT_EQ((*paths)[i].samples, alone[i]);
                const PathSampling::Crossings crossings = WMetaData::FindPathCrossings(alone[i]);
                EXPECT_EQ((*paths)[i].crossings.earlier, crossings.earlier);
                EXPECT_EQ((*paths)[i].crossings.later, crossings.later);
            }
        }
    }
    EXPECT_EQ(WMetaData::PathFilesKept(), 2u);
    EXPECT_NE(*WMetaData::SampleLevelPaths(1, loop), *WMetaData::SampleLevelPaths(1, moved));
    EXPECT_FALSE(WMetaData::LevelPaths(1, loop)->front().crossings.earlier.empty());  // the loop passes over itself
    // Keeping none still samples.
    WMetaData::SetPathFilesKept(0);
    EXPECT_EQ(WMetaData::PathFilesKept(), 0u);
    EXPECT_EQ(*WMetaData::SampleLevelPaths(1, two), sampledAlone(two));
    EXPECT_EQ(WMetaData::PathFilesKept(), 0u);
    WMetaData::ResetPathFilesKept();
}

TEST(PathSamplingTest, OneCrossingPerLoop) {
    const PathSamples s = WMetaData::SampleBallPath(LoopPath());
    const auto c = WMetaData::FindPathCrossings(s);
    ASSERT_EQ(c.earlier.size(), 1u);
    ASSERT_EQ(c.later.size(), 1u);
    EXPECT_GE(c.later[0] - c.earlier[0], 1000);
    EXPECT_LT(Distance(s[c.earlier[0]], s[c.later[0]]), 0.1f);
}

// Samples along straight lines between the given points, 0.001 apart.
PathSamples Polyline(std::initializer_list<Vector2> points) {
    PathSamples out;
    std::vector<Vector2> p(points);
    for (size_t i = 1; i < p.size(); ++i) {
        const Vector2 d = p[i] - p[i - 1];
        const int n = int(std::lround(d.magnitude() / 0.001f));
        const float angle = std::atan2(d.y, d.x) * 57.29578f;
        for (int k = 1; k <= n; ++k) {
            const Vector2 q = p[i - 1] + d * (float(k) / n);
            out.push_back({q.x, q.y, angle});
        }
    }
    return out;
}

TEST(PathSamplingTest, ReturnsWithinAThousandSamplesAreNoCrossing) {
    // A small square of 0.8 around comes back over its start 800 samples later: not a crossing.
    const PathSamples small = Polyline({{-0.1f, -1}, {0, -1}, {0.2f, -1}, {0.2f, -0.8f}, {0.0f, -0.8f}, {0.0f, -1.1f}});
    EXPECT_TRUE(WMetaData::FindPathCrossings(small).earlier.empty());
    // The same shape four times as large crosses once.
    const PathSamples large = Polyline({{-0.4f, -1}, {0, -1}, {0.8f, -1}, {0.8f, -0.2f}, {0.0f, -0.2f}, {0.0f, -1.4f}});
    const auto c = WMetaData::FindPathCrossings(large);
    ASSERT_EQ(c.earlier.size(), 1u);
    EXPECT_NEAR(c.earlier[0], 400, 10);
}

TEST(PathSamplingTest, NearbyDetectionsAreThinned) {
    // A long line, then two passes down across it 0.06 apart: the earlier indexes lie 60 apart
    // and are thinned to one; the later ones are far apart and both stay.
    const PathSamples s = Polyline({{-3, 0}, {3, 0}, {3, 1}, {0, 1}, {0, -1}, {0.06f, -1}, {0.06f, 0.5f}});
    const auto c = PathSampling::FindCrossings(s, 320, 180, [](const PathSample& p) {
        return PathSampling::Cell{int(320.0f / 1366.0f * ((p[1] + 6.83f) / 0.01f)),
                                  int(320.0f / 1366.0f * ((p[0] - 3.84f) / -0.01f))};
    });
    ASSERT_EQ(c.earlier.size(), 1u);
    EXPECT_NEAR(c.earlier[0], 3000, 50);
    EXPECT_EQ(c.later.size(), 2u);
}

TEST(PathSamplingTest, BrokenPieceLengthsAreMeasuredAlongChordsAndReported) {
    // Nearly straight, evenly spaced points: the closed form cancels away and its length falls
    // outside what a curve between these points can measure (at least the chord of 2, at most
    // the control legs). Such a piece is reported and sampled along its chords: 2000 samples
    // one step apart on the line, the last on the end point.
    const std::vector<Vector2> broken[] = {{{0, 0}, {1, 1e-7f}, {2, 0}}, {{0, 0}, {1 + 1e-7f, 1e-7f}, {2, 0}}};
    for (const auto& points : broken) {
        std::vector<float> reported;
        PathSampling::Options options;
        options.onBrokenLength = [&](int piece, float length) {
            EXPECT_EQ(piece, 0);
            reported.push_back(length);
        };
        const PathSamples s = PathSampling::Sample(points, options);
        ASSERT_EQ(s.size(), 2000u);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_GT(std::fabs(reported[0] - 2.0f), 0.1f);
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_NEAR(s[i][0], 0.001f * float(i + 1), 2e-5f) << i;
            ASSERT_NEAR(s[i][1], 0.0f, 1e-6f) << i;
            ASSERT_NEAR(s[i][2], 0.0f, 1e-3f) << i;
        }
        EXPECT_EQ(s.back()[0], 2.0f);
    }
    // A slight but real bend is measured well and kept.
    const PathSamples fine = PathSampling::Sample({{0, 0}, {1, 0.01f}, {2, 0}}, {});
    EXPECT_EQ(fine.size(), 2000u);
}

// Straight edited paths of evenly spaced points, in any direction: every piece is sampled, the
// samples lie on the line one step apart, and the last one sits on the last point. (Such a
// line of length 10 used to keep 3,000 of its 10,000 samples, leaving gaps.)
TEST(PathSamplingTest, StraightPathsSampleAsStraightLines) {
    struct Case {
        Vector2 start, step;
        int points;
        size_t samples;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, 11, 10000},       // length 10 along x
        {{-3, 2}, {0, -0.5f}, 9, 4000},    // downwards
        {{-5, -3}, {0.6f, 0.8f}, 8, 7000}, // a diagonal of 7
        {{1, 1}, {0.25f, 0}, 3, 500},      // one evenly spaced piece
    };
    for (const Case& c : cases) {
        std::vector<Vector2> points;
        for (int i = 0; i < c.points; ++i) points.push_back(c.start + c.step * float(i));
        const Vector2 dir = c.step.normalized();
        for (const float maxSteps : {0.0f, 10000.0f}) {  // as the game samples, and as the editor does
            PathSampling::Options options;
            options.maxStepsPerPiece = maxSteps;
            bool tooMany = false;
            options.onTooManySteps = [&](int, float) { tooMany = true; };
            const PathSamples s = PathSampling::Sample(points, options);
            EXPECT_FALSE(tooMany);
            ASSERT_EQ(s.size(), c.samples) << c.start.x << "," << c.start.y;
            float lo = 1, hi = 0;
            for (size_t i = 0; i < s.size(); ++i) {
                const Vector2 rel = Vector2{s[i][0], s[i][1]} - c.start;
                ASSERT_NEAR(rel.x * dir.y - rel.y * dir.x, 0.0f, 1e-4f) << "off the line at " << i;
                ASSERT_NEAR(s[i][2], std::atan2(dir.y, dir.x) * 57.29578f, 1e-2f) << i;
                if (i > 0) {
                    lo = std::min(lo, Distance(s[i - 1], s[i]));
                    hi = std::max(hi, Distance(s[i - 1], s[i]));
                }
            }
            EXPECT_GT(lo, 0.00095f);
            EXPECT_LT(hi, 0.00105f);
            EXPECT_NEAR(s.back()[0], points.back().x, 1e-4f);
            EXPECT_NEAR(s.back()[1], points.back().y, 1e-4f);
        }
    }
}

}  // namespace
