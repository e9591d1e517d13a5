// The map's geometry: where each of the 117 pages stands, which page the camera is on, the
// window of pages that exist around a centre page, the camera's limits and the inertia glide
// that follows a released drag.
#pragma once

namespace tamrik {

struct MapGeometry {
    static constexpr int kPageCount = 117;        // pages of 20 levels; ids 1..117
    static constexpr int kLevelsPerPage = 20;
    static constexpr int kLastLevel = 2340;
    static constexpr int MAP_LIST_COUNT = 5;      // pages that exist at once
    static constexpr int MAP_ENABLED_COUNT = 2;   // pages that show their level stops
    static constexpr float AVATAR_CAM_POS_PERCENT = 0.75f;
    static constexpr float kPageHeight = 20.48f;
    static constexpr float kChapterGap = 3.72f;   // extra room after every fifth page
    static constexpr float kBottomY = -10.24f;
    static constexpr float kTopY = 2478.0f;
    static constexpr float kTopYWithCloud = 2474.6f;
    static constexpr float kLeagueExtra = 10.45f;
    static constexpr float kCloudPageY = 2474.0f;
    static constexpr float kLeaguePageY = 2478.0f;

    // y of page index i (0..116): i * 20.48 + (i div 5) * 3.72.
    static float GetPageY(int index);
    // The page index the camera at y is on.
    static int GetMapIndexFromPosition(float y);
    // Half the height the edge check gives a page: taller for every fifth page.
    static float HalfHeight(int mapId);
    // The level of route stop k (from 0) of page mapId.
    static int LevelOfStop(int mapId, int k) { return k + mapId * kLevelsPerPage - 19; }
    // The page index a level is shown around: its chapter (1-based, at least 1).
    static int CentreIndexForLevel(int level);

    // The pages that exist around centre index p: [first, last], five of them.
    struct Window {
        int first = 0;
        int last = 0;
    };
    static Window WindowAround(int centre);

    // The inertia glide after a release with the drag's last delta (world units).
    struct Glide {
        bool starts = false;
        float travel = 0;    // the camera moves to y - travel
        float duration = 0;  // seconds
    };
    static Glide GlideFor(float lastDelta);
};

}  // namespace tamrik
