// The map's art, drawn in code: a landscape picture per page (each page is a chapter of 20
// levels, drawn in the land of its levels' background: meadow, desert, shore, twilight or
// lagoon), the route painted across it with small pieces along its sides, the land's trees,
// rocks, flowers and features off the route, and its top turning into the next chapter's land;
// the gate and the sign where a chapter begins; the clouds above the last page, the level
// stop buttons, the avatar and its indicator.
#pragma once

#include <string>
#include <vector>

#include "engine/StaticState.h"

namespace tamrik {

class MapArt {
public:
    static constexpr float kPixelsPerUnit = 50.0f;
    static constexpr int kThemes = 5;
    // Registers every sprite below (drawn on first use). Safe to call more than once.
    static void Register();
    // The page picture of page id 1..117.
    static std::string PageSprite(int mapId) { return "Map/m" + std::to_string(mapId); }
    static std::string CrownSprite(int stage) { return "Map/Crown" + std::to_string(stage); }
    // The land of a page: the background its levels play on (0 meadow .. 4 lagoon).
    static int ThemeOf(int mapId);
    // The chapter's gate (across the road where the page begins) and its sign beside the road,
    // one look per land; the sign's x on its page, on the side the road leaves free.
    static std::string GateSprite(int theme) { return "Map/Gate" + std::to_string(theme + 1); }
    static std::string SignSprite(int theme) { return "Map/Sign" + std::to_string(theme + 1); }
    static float SignX(int mapId);
    // How far above the page's bottom the sign stands.
    static constexpr float kSignLift = 0.75f;
    // The land's name, a text key ("MapLand1" ..).
    static std::string LandNameKey(int theme) { return "MapLand" + std::to_string(theme + 1); }
    // Draws the pictures of these page ids on worker threads (at most two at once, in the
    // order given), so a page that comes into the map's window later finds its picture ready.
    // Pages being drawn, drawn ahead, or whose sprite holds its picture are skipped; a page
    // whose sprite let its picture go is drawn ahead again.
    static void PreparePages(const std::vector<int>& mapIds);
    // True while the page's picture is being drawn ahead or waits for its sprite.
    static bool IsPageDrawnAhead(int mapId);
    // Waits for the drawing in flight.
    static void WaitForPreparedPages();
    // Waits for the drawing in flight and forgets what was drawn ahead (a reset, or the
    // process ends).
    static void ForgetPreparedPages();
    static constexpr const char* kCloud = "Map/Clouds";
    static constexpr const char* kStopUnlocked = "Map/StopUnlocked";
    static constexpr const char* kStopLocked = "Map/StopLocked";
    static constexpr const char* kBossUnlocked = "Map/BossUnlocked";
    static constexpr const char* kBossLocked = "Map/BossLocked";
    static constexpr const char* kStar = "Map/Star";
    static constexpr const char* kAvatar = "Map/Avatar";
    static constexpr const char* kIndicator = "Map/Indicator";
    static constexpr const char* kGlow = "Map/Glow";
    static constexpr const char* kChest = "Map/Chest";
};

TAMRIK_RESET_WITH(MapArtPages, MapArt::ForgetPreparedPages);

}  // namespace tamrik
