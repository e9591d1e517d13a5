// The map's art, drawn in code: a landscape picture per page (a theme per chapter of five
// pages, the route painted across it, trees, rocks and flowers off the route), the clouds
// above the last page, the level stop buttons, the avatar and its indicator.
#pragma once

#include <string>
#include <vector>

namespace tamrik {

class MapArt {
public:
    static constexpr float kPixelsPerUnit = 50.0f;
    static constexpr int kThemes = 6;
    // Registers every sprite below (drawn on first use). Safe to call more than once.
    static void Register();
    // The page picture of page id 1..117.
    static std::string PageSprite(int mapId) { return "Map/m" + std::to_string(mapId); }
    static std::string CrownSprite(int stage) { return "Map/Crown" + std::to_string(stage); }
    static int ThemeOf(int mapId) { return ((mapId - 1) / 5) % kThemes; }
    // Draws the pictures of these page ids on worker threads (at most two at once), so a page
    // that comes into the map's window later finds its picture ready. Pages drawn or being
    // drawn are skipped.
    static void PreparePages(const std::vector<int>& mapIds);
    // Waits for the drawing in flight and forgets what was drawn ahead (the sprite cache was
    // cleared, or the process ends).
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

}  // namespace tamrik
