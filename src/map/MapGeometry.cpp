/*
 * Works out page places, page windows and glides from constants and arguments alone, so its
 * functions can be called in any order.
 */
#include "map/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace tamrik {

float MapGeometry::GetPageY(int index) {
    return float(index) * kPageHeight + float(index / 5) * kChapterGap;
}

int MapGeometry::GetMapIndexFromPosition(float y) {
    // 21.224 is the mean page step, 20.48 + 3.72 / 5.
    return int(std::floor((y + 2.1224f) / 21.224f));
}

float MapGeometry::HalfHeight(int mapId) { return mapId % 5 == 0 ? 12.1f : 10.24f; }

int MapGeometry::CentreIndexForLevel(int level) {
    return std::max(1, (level + kLevelsPerPage - 1) / kLevelsPerPage);
}

MapGeometry::Window MapGeometry::WindowAround(int centre) {
    Window w;
    w.first = std::max(0, centre - 2);
    w.last = std::min(kPageCount - 1, centre + 2);
    // Keeps five pages at the ends: centre 1 gives 0..3, widened to 0..4; centre 116 gives
    // 114..116, widened to 112..116.
    if (w.first == 0) w.last = MAP_LIST_COUNT - 1;
    else if (w.last == kPageCount - 1) w.first = kPageCount - MAP_LIST_COUNT;
    return w;
}

MapGeometry::Glide MapGeometry::GlideFor(float lastDelta) {
    Glide g;
    if (std::fabs(lastDelta) < 0.01f) return g;
    g.starts = true;
    g.travel = std::clamp(lastDelta * 15.0f, -13.0f, 13.0f);
    // A delta of 1 is cut to 13 units and takes 2 s.
    g.duration = std::min(std::sqrt(std::fabs(g.travel) / 13.0f), 1.0f) * 1.8f + 0.2f;
    return g;
}

}  // namespace tamrik
