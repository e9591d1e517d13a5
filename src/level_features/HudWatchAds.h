// The display's rewards of the adverts watched before the level: the random free booster that
// flies into its button, and the watch-ads boosters (the chakra speed-up, the paths' slow
// markers and the free revive) that fly to their places once the goal banner has gone.
#pragma once

#include <cstdint>
#include <functional>

#include "data/InventoryItemType.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class WHUD;

class HudWatchAds {
public:
    static constexpr float kRewardFlightSeconds = 0.8f;
    static constexpr float kRewardFlightWait = 0.1f;

    explicit HudWatchAds(WHUD& hud) : m_hud(hud) {}
    HudWatchAds(const HudWatchAds&) = delete;
    HudWatchAds& operator=(const HudWatchAds&) = delete;

    engine::Ref<engine::GameObject> WatchAdsGroup;
    engine::Ref<engine::GameObject> WatchAdsBooster1;
    engine::Ref<engine::GameObject> WatchAdsBooster2;
    engine::Ref<engine::GameObject> WatchAdsBooster3;
    // What the copy of the slow-marker icon that flies to the second path is made from.
    const engine::Template* WatchAdsBooster2Template = nullptr;
    engine::Ref<engine::GameObject> WatchAdsBooster3Target;
    engine::Ref<engine::GameObject> WatchAdsBooster3Active;
    engine::Ref<engine::ui::Image> WatchAdsReward;
    int32_t freeBoosterIndex = -1;
    // The button the free booster flies to.
    engine::Ref<engine::GameObject> freeBoosterFlyTarget;

    // The random free booster earned before the level flies into its button as a free charge.
    void SendFreeBooster();
    // The chakra speed-up, the paths' slow markers and the free revive fly to their places.
    void SendWatchAdsBoosters();
    // The free revive has been used.
    void WatchAdsBooster3Actived();
    // The free booster a draw of 0 to 99 gives on the level: the twister or the bomb.
    static InventoryItemType FreeBoosterFor(int draw, int level);
    // Flies the icon to the target (read every frame) in 0.8 s, shrinking by k, then runs the
    // end action; the watch-ads flights first wait a moment and move under the display's root.
    engine::Routine FlyRewardIcon(engine::Ref<engine::GameObject> icon, std::function<engine::Transform*()> target,
                                  float k, bool waitFirst, std::function<void()> end);

private:
    // The slow markers' icons: the first flies to the first path's marker, a copy to the
    // second path's when the level has two.
    void SendSlowMarkers();

    WHUD& m_hud;
};

}  // namespace tamrik
