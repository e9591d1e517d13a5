// The gaps between neighbouring chains, as straight segments laid along the path between the
// facing balls, and the bonus for a shot that passed through a gap before it made a match: the
// narrower the gap, the more points.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/StaticState.h"

namespace tamrik {

class WGap {
public:
    struct GapSegment {
        engine::Vector2 left;
        engine::Vector2 right;
        // Length in path steps of the whole gap the segment belongs to.
        int distance = 0;
    };

    static constexpr int MaxSegmentLength = 3000;
    static inline std::vector<GapSegment> gapSegments;

    // Rebuilds the segments from the chains of every path.
    static void PopupateGaps();
    static void ClearGaps() { gapSegments.clear(); }
    static void ResetStatics() { gapSegments.clear(); }
    // One bonus at most: the first segment the line from the shot to the shooter's ball
    // crosses, farther than a ball radius from the shot.
    static void CheckGapNew(engine::Vector3 shotPosition, engine::Vector3 shooterBallPosition);
    // Ball lengths missing in a gap: 1.5 up to 10.
    static float GapSizeKey(float distance);
    // The key as the bonus table writes it: "1.5", "2", ... "10".
    static std::string GapSizeKeyText(float key);
};

TAMRIK_RESET_STATICS(WGap);

}  // namespace tamrik
