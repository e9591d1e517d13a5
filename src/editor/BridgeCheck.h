// Bridges over self-crossings: every place where a path passes over itself gets a bridge
// sprite in the background's bridge file, so balls are seen to pass under and over. The check
// compares the stored bridges of a level's path with its crossings: when the counts differ
// a bridge is added on every crossing; when they agree, a bridge more than 0.1 world units
// off its crossing is moved onto it.
#pragma once

#include <string>
#include <vector>

#include "editor/EditorPathSampler.h"
#include "level/VyxPathsAddonsDataList.h"

namespace tamrik {

class BridgeCheck {
public:
    // Which image of the bridge palette a background's bridges use (by decoration index 1..5).
    static int PaletteIndex(int mapIndex);
    // A bridge on a sample: layer "BallOver", order 1, in front of the path at depth 1.
    static VyxLevelAddonsData MakeBridge(const PathSample& at, const std::string& image);

    struct Result {
        bool hasCrossings = false;
        bool bridgesRegenerated = false;
        int crossingCount = 0;
        std::vector<std::string> errors;
    };
    // Checks and mends the records of one level's path file; views are its paths as drawn.
    static Result Check(int level, int pathIndex, int mapIndex, const std::vector<EditorPathSampler::PathView>& views,
                        const std::vector<std::string>& paletteNames, std::vector<VyxLevelAddonsData>& records);
};

}  // namespace tamrik
