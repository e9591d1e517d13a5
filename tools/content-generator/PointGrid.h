// Points along a layout's paths (every few samples) in a grid of small cells, for the questions
// the designer asks of every sample: does another pass, or another path, come near it.
//
// A question visits only the cells that reach within the asked distance of its point, and each
// cell keeps its points in the order they were given (path by path, along each path), so the
// points of one path round a given sample are one run of a cell and can be stepped over whole.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace contentgen {

class PointGrid {
public:
    struct Point {
        int path = 0;
        int index = 0;  // the sample's index along its path
        float x = 0, y = 0;
    };

    // Points in path order, and along each path in index order.
    PointGrid(const std::vector<Point>& points, double cell) : m_cell(cell) {
        if (points.empty()) return;
        m_minX = m_maxX = points[0].x;
        m_minY = m_maxY = points[0].y;
        for (const Point& p : points) {
            m_minX = std::min(m_minX, double(p.x));
            m_maxX = std::max(m_maxX, double(p.x));
            m_minY = std::min(m_minY, double(p.y));
            m_maxY = std::max(m_maxY, double(p.y));
        }
        m_columns = int(std::floor((m_maxX - m_minX) / m_cell)) + 1;
        m_rows = int(std::floor((m_maxY - m_minY) / m_cell)) + 1;
        m_start.assign(size_t(m_columns) * size_t(m_rows) + 1, 0);
        std::vector<size_t> cellOf(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            cellOf[i] = size_t(Column(points[i].x)) * size_t(m_rows) + size_t(Row(points[i].y));
            ++m_start[cellOf[i] + 1];
        }
        for (size_t c = 1; c < m_start.size(); ++c) m_start[c] += m_start[c - 1];
        m_points.resize(points.size());
        m_keys.resize(points.size());
        std::vector<size_t> fill(m_start.begin(), m_start.end() - 1);
        for (size_t i = 0; i < points.size(); ++i) {
            const size_t at = fill[cellOf[i]]++;
            m_points[at] = points[i];
            m_keys[at] = Key(points[i].path, points[i].index);
        }
    }

    // Whether `near` holds for some point that may lie within `reach` of (x, y). The points of
    // `skipPath` whose index lies within `skipRun` of `skipIndex` are not asked (skipPath -1:
    // none is skipped). Points farther than `reach` may be asked too.
    template <typename F>
    bool Any(float x, float y, double reach, int skipPath, int skipIndex, int skipRun, F&& near) const {
        if (m_points.empty()) return false;
        // A hair more, for the rounding of the cells' edges.
        reach += 1e-6 + m_cell * 1e-9;
        const int span = int(std::ceil(reach / m_cell));
        const int cx = Column(x), cy = Row(y);
        const int64_t skipFrom = Key(skipPath, skipIndex - skipRun), skipTo = Key(skipPath, skipIndex + skipRun);
        for (int c = std::max(0, cx - span); c <= std::min(m_columns - 1, cx + span); ++c) {
            const double gx = Gap(double(x), m_minX + c * m_cell);
            for (int r = std::max(0, cy - span); r <= std::min(m_rows - 1, cy + span); ++r) {
                const double gy = Gap(double(y), m_minY + r * m_cell);
                if (gx * gx + gy * gy > reach * reach) continue;
                const size_t cell = size_t(c) * size_t(m_rows) + size_t(r);
                const size_t begin = m_start[cell], end = m_start[cell + 1];
                size_t from = end, to = end;
                if (skipPath >= 0) {
                    from = size_t(std::lower_bound(m_keys.begin() + long(begin), m_keys.begin() + long(end), skipFrom) - m_keys.begin());
                    to = size_t(std::upper_bound(m_keys.begin() + long(from), m_keys.begin() + long(end), skipTo) - m_keys.begin());
                }
                for (size_t k = begin; k < from; ++k)
                    if (near(m_points[k])) return true;
                for (size_t k = to; k < end; ++k)
                    if (near(m_points[k])) return true;
            }
        }
        return false;
    }

private:
    static int64_t Key(int path, int index) { return int64_t(path) * (int64_t(1) << 32) + index; }
    // The distance from v to the cell [low, low + cell] along one axis.
    double Gap(double v, double low) const { return v < low ? low - v : v > low + m_cell ? v - low - m_cell : 0.0; }
    int Column(double x) const { return Clamped((x - m_minX) / m_cell, m_columns); }
    int Row(double y) const { return Clamped((y - m_minY) / m_cell, m_rows); }
    // The cell of a coordinate in cell widths from the grid's edge; one off the grid (or not a
    // number) takes the nearest edge cell.
    static int Clamped(double cells, int count) {
        const double c = std::floor(cells);
        if (!(c > 0)) return 0;
        return c < count - 1 ? int(c) : count - 1;
    }

    double m_cell;
    double m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
    int m_columns = 0, m_rows = 0;
    std::vector<size_t> m_start;  // each cell's first point in m_points, and one past the last
    std::vector<Point> m_points;
    std::vector<int64_t> m_keys;  // path and index of each point, in m_points' order
};

}  // namespace contentgen
