/*
 * Compares the stored bridge records of one level's path with the crossings found on its sampled
 * paths and changes the records in place. Check first collects the crossing samples in path order,
 * then either appends new bridges made by MakeBridge or moves existing ones onto their crossings.
 * Nothing is saved here: the Result tells the caller what was found and done, and each problem is
 * both logged and kept in its errors.
 */
#include "editor/BridgeCheck.h"

#include <cmath>
#include <charconv>

#include "core/LogManager.h"

namespace tamrik {

namespace {
// std::to_chars writes the shortest text that reads back as the same float, so 0.1f gives "0.1".
// It adds no terminating zero, so the string is cut at res.ptr.
std::string Num(float v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Path files whose bridges are always laid again.
bool AlwaysRegenerated(int pathIndex) {
    return pathIndex == 1097 || pathIndex == 1135 || pathIndex == 1137 || pathIndex == 1155;
}

// The crossing samples of the paths in order; a path without a crossing list ends the walk.
std::vector<PathSample> CrossingSamples(const std::vector<EditorPathSampler::PathView>& views) {
    std::vector<PathSample> out;
    for (const auto& view : views) {
        if (!view.crossings) break;
        for (int index : *view.crossings)
            if (index >= 0 && index < static_cast<int>(view.sampled.samples.size()))
                out.push_back(view.sampled.samples[index]);
    }
    return out;
}
}  // namespace

// The result is a position in the caller's palette names, so their order matters: map 1 takes the
// third name. A map index outside 1 to 5 falls back to the first.
int BridgeCheck::PaletteIndex(int mapIndex) {
    switch (mapIndex) {
        case 1: return 2;
        case 2: return 1;
        case 3: return 3;
        case 4: return 0;
        case 5: return 4;
        default: return 0;
    }
}

// Only the sample's first two components are used, as x and y; the depth is fixed.
VyxLevelAddonsData BridgeCheck::MakeBridge(const PathSample& at, const std::string& image) {
    VyxLevelAddonsData d;
    d.layer = "BallOver";
    d.order = 1;
    d.position = {at[0], at[1], 1.0f};
    d.scale = {1.0f, 1.0f, 1.0f};
    d.rotation = {0.0f, 0.0f, 0.0f};
    d.name = image;
    return d;
}

BridgeCheck::Result BridgeCheck::Check(int level, int pathIndex, int mapIndex,
                                       const std::vector<EditorPathSampler::PathView>& views,
                                       const std::vector<std::string>& paletteNames,
                                       std::vector<VyxLevelAddonsData>& records) {
    Result r;
    // The line is logged before it is moved into the result; after the move its content could no
    // longer be relied on.
    const auto log = [&r](std::string line) {
        LogManager::Error(LogTags::LevelBuilder, line);
        r.errors.push_back(std::move(line));
    };
    if (views.size() > 1) log("paths=========:" + std::to_string(level) + "_" + std::to_string(views.size()));
    const std::vector<PathSample> crossings = CrossingSamples(views);
    for (const auto& view : views)
        if (view.crossings) r.crossingCount += static_cast<int>(view.crossings->size());
    r.hasCrossings = r.crossingCount > 0;
    const int A = static_cast<int>(records.size());
    if (A > 0) {
        LogManager::Debug(LogTags::LevelBuilder, "currentLevelAddonsData=========:{0}", A);
        LogManager::Debug(LogTags::LevelBuilder, "currentLevelAddonsData=========:{0}", A);
    }
    if (A != r.crossingCount || AlwaysRegenerated(pathIndex)) {
        log("Brigeds Not Cover=========currentLevelIndex " + std::to_string(level));
        log("Brigeds Not Cover=========pathIndex " + std::to_string(pathIndex));
        log("Brigeds Not Cover=========addonsCount " + std::to_string(A));
        log("Brigeds Not Cover=========crossCount " + std::to_string(r.crossingCount));
        r.bridgesRegenerated = true;
        const size_t i = static_cast<size_t>(PaletteIndex(mapIndex));
        // The names come from the caller and may be too few. In that case the records stay as they
        // were and the error is reported.
        if (i >= paletteNames.size()) {
            log("The bridge palette has no image " + std::to_string(i));
            return r;
        }
        // Bridges are appended in crossing order, which the pairing by position further down
        // relies on.
        for (const auto& at : crossings) records.push_back(MakeBridge(at, paletteNames[i]));
        return r;
    }
    // Record k is taken to be the bridge of crossing k, so the order of the records carries
    // meaning.
    for (size_t k = 0; k < crossings.size() && k < records.size(); ++k) {
        VyxLevelAddonsData& rec = records[k];
        const PathSample& at = crossings[k];
        // Both coordinates are corrected at once. A record at (1, 2) for a crossing at (1.25, 2.5)
        // is moved here, and the y test below then finds no difference, so one error is logged,
        // not two.
        if (std::fabs(rec.position.x - at[0]) > 0.1f) {
            log("x error====>" + Num(rec.position.x) + "_" + Num(at[0]));
            rec.position.x = at[0];
            rec.position.y = at[1];
        }
        // Reached with a difference only when x was within 0.1; x is then also set exactly.
        if (std::fabs(rec.position.y - at[1]) > 0.1f) {
            log("y error====>" + Num(rec.position.y) + "_" + Num(at[1]));
            rec.position.x = at[0];
            rec.position.y = at[1];
        }
    }
    return r;
}

}  // namespace tamrik
