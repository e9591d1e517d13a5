// A page over the map (here the coin store, which is no dialog of the dialog manager) keeps the
// map's touches: a tap on the page where a level stop lies under it opens nothing, a drag on it
// scrolls the page and not the map, and once the page has closed the same tap opens the stop.
#include "UiFlowTest.h"
#include "data/LevelHelper.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"

namespace ui_flow_test {
namespace {

TEST_F(UiFlowTest, TheCoinStorePageKeepsTapsAndDragsFromTheMapUnderIt) {
    for (int level = 1; level <= 30; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 5000, 3));
    OpenMap();
    ASSERT_TRUE(host().RunUntil([this] { return OnMap() && ui().Click("MapCanvas/SafeArea/TopPanel/CoinPanel/AddCoinButton"); }, 600));
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("StorePage") != nullptr; }, 300));
    host().AdvanceSeconds(1);
    MapManager* map = MapManager::GetCurrentMapManager();
    ASSERT_NE(map, nullptr);
    std::optional<engine::Vector2> stopAt;
    for (MapLevelStop* stop : engine::FindObjectsOfType<MapLevelStop>()) {
        const engine::Vector3 s = map->MapCamera()->WorldToScreenPoint(stop->transform()->position());
        if (stop->isUnlocked && s.x > 60 && s.x < 660 && s.y > 300 && s.y < 1000) {
            stopAt = engine::Vector2{s.x, s.y};
            break;
        }
    }
    ASSERT_TRUE(stopAt.has_value()) << "an open level stop under the page";
    ui().ClickAt(*stopAt);
    host().RunFrames(30);
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 0) << "the tap was the page's";

    const float cameraY = map->MapCamera()->transform()->position().y;
    ui().Drag(*stopAt, *stopAt + engine::Vector2{0, -300}, 8);
    host().RunFrames(60);
    EXPECT_FLOAT_EQ(map->MapCamera()->transform()->position().y, cameraY) << "the drag was the page's";

    ASSERT_TRUE(host().RunUntil([this] { return ui().Click("StorePage/TopArea/CloseButton"); }, 300));
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("StorePage") == nullptr; }, 600));
    host().RunFrames(5);
    ui().ClickAt(*stopAt);
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1; }, 120)) << "the map takes taps again";
}

}  // namespace
}  // namespace ui_flow_test
