// The designer's point grid finds what a look at every point finds: whether some point within a
// distance answers, with one path's run round a sample stepped over.
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "PointGrid.h"

using contentgen::PointGrid;

namespace {

// Two winding paths and a straight one, a point every 0.008 units, some off the others' ends.
std::vector<PointGrid::Point> Paths() {
    std::vector<PointGrid::Point> points;
    for (int i = 0; i < 1500; ++i) {
        const float t = float(i) * 0.008f;
        points.push_back({0, i * 8, t - 6.0f, 2.0f * std::sin(t)});
    }
    for (int i = 0; i < 1200; ++i) {
        const float a = float(i) * 0.004f;
        points.push_back({1, i * 8, (1.0f + a) * std::cos(a * 3.0f), (1.0f + a * 0.5f) * std::sin(a * 3.0f)});
    }
    for (int i = 0; i < 300; ++i) points.push_back({2, i * 8, 5.0f, -3.5f + float(i) * 0.008f});
    return points;
}

bool LooksAtEvery(const std::vector<PointGrid::Point>& points, float x, float y, double reach, int skipPath,
                  int skipIndex, int skipRun) {
    for (const auto& p : points) {
        if (p.path == skipPath && std::abs(p.index - skipIndex) <= skipRun) continue;
        if (std::hypot(double(p.x) - x, double(p.y) - y) < reach) return true;
    }
    return false;
}

TEST(PointGridTest, FindsWhatALookAtEveryPointFinds) {
    const auto points = Paths();
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> px(-7.0f, 7.0f), py(-4.0f, 4.0f);
    for (double cell : {0.3, 0.9, 2.5}) {
        const PointGrid grid(points, cell);
        int found = 0;
        for (int k = 0; k < 3000; ++k) {
            // Points on the paths (with a run of their own stepped over) and anywhere, off the grid too.
            const bool onPath = k % 2 == 0;
            const PointGrid::Point& at = points[size_t(k * 7) % points.size()];
            const float x = onPath ? at.x : px(rng), y = onPath ? at.y : py(rng);
            const double reach = 0.05 + 0.4 * (k % 5);
            const int skipPath = onPath ? at.path : -1;
            const int run = onPath ? 1300 : 0;
            const bool want = LooksAtEvery(points, x, y, reach, skipPath, at.index, run);
            const bool got = grid.Any(x, y, reach, skipPath, at.index, run, [&](const PointGrid::Point& p) {
                return std::hypot(double(p.x) - x, double(p.y) - y) < reach;
            });
            EXPECT_EQ(got, want) << "cell " << cell << " (" << x << ", " << y << ") reach " << reach << " skip path "
                                 << skipPath << " index " << at.index;
            found += got;
        }
        // Both answers were asked for.
        EXPECT_GT(found, 300);
        EXPECT_LT(found, 2700);
    }
}

TEST(PointGridTest, SteppedOverRunIsOnlyThatPathsRun) {
    // Three points of path 0 on one place, indexes 0, 10 and 20, and one of path 1 by them.
    const std::vector<PointGrid::Point> points = {{0, 0, 0.0f, 0.0f}, {0, 10, 0.01f, 0.0f}, {0, 20, 0.02f, 0.0f},
                                                  {1, 10, 0.0f, 0.01f}};
    const PointGrid grid(points, 0.3);
    std::vector<int> asked;
    grid.Any(0.0f, 0.0f, 1.0, 0, 10, 10, [&](const PointGrid::Point& p) {
        asked.push_back(p.path * 100 + p.index);
        return false;
    });
    EXPECT_EQ(asked, std::vector<int>({110}));
    asked.clear();
    grid.Any(0.0f, 0.0f, 1.0, 0, 5, 4, [&](const PointGrid::Point& p) {
        asked.push_back(p.path * 100 + p.index);
        return false;
    });
    EXPECT_EQ(asked, std::vector<int>({0, 10, 20, 110}));
    EXPECT_FALSE(PointGrid({}, 0.3).Any(0.0f, 0.0f, 5.0, -1, 0, 0, [](const PointGrid::Point&) { return true; }));
}

}  // namespace
