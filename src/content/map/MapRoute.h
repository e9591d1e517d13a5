// The route painted on each map page and the 20 stops along it. Five route shapes repeat
// along the map (one per page template); each starts and ends at the page's centre line, so
// the route runs on unbroken from page to page.
#pragma once

#include <vector>

#include "engine/Math.h"

namespace tamrik {

class MapRoute {
public:
    static constexpr int kStops = 20;
    static constexpr float kWidth = 6.4f;  // the map camera's view is this wide

    // Page variant 1..5: the route's x at local height y of a page spanning [bottom, top].
    static float X(int variant, float y, float bottom, float top);
    // Local positions of the 20 stops, evenly spaced along the route.
    static std::vector<engine::Vector2> Stops(int variant, float bottom, float top);
    // Bottom and top of a page's picture in local units: every fifth page is taller, so the
    // pictures meet where the chapters leave a gap.
    static float Bottom() { return -10.24f; }
    static float Top(int mapId) { return mapId % 5 == 0 ? 13.96f : 10.24f; }
};

}  // namespace tamrik
