// The map's meta buttons open their popups, and show only while their feature is
// on offer.
#include "UiFlowTest.h"
#include "data/LevelHelper.h"
#include "ui/WeeklyVipHelper.h"

namespace ui_flow_test {

TEST_F(UiFlowTest, TheMapOpensSettingsAndTheInboxAndShowsVipFromItsLevel) {
    OpenMap();
    ASSERT_TRUE(host().RunUntil([] { return OnMap(); }, 600));
    EXPECT_FALSE(engine::GameObject::Find("MapCanvas/SafeArea/RightPanel/WeeklyVipButton")) << "below level 22";
    EXPECT_FALSE(engine::GameObject::Find("MapCanvas/SafeArea/LeftPanel/DailyBonusButton")) << "no bonus offered";
    EXPECT_FALSE(engine::GameObject::Find("MapCanvas/SafeArea/RightPanel/SpecialPackageButton")) << "no offer runs";

    ASSERT_TRUE(ui().Click("MapCanvas/SafeArea/LeftPanel/SettingsButton"));
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("SettingsDialog"); }, 120));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialogCounter == 1; }, 120));
    ASSERT_TRUE(host().RunUntil([this] { return ui().Click("SettingsDialog/TopSection/CloseButton"); }, 120));
    ASSERT_TRUE(host().RunUntil([] { return !engine::GameObject::Find("SettingsDialog"); }, 120));
    host().AdvanceSeconds(0.5);  // the dim layer fades out

    ASSERT_TRUE(ui().Click("MapCanvas/SafeArea/LeftPanel/InboxButton"));
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("InboxDialog"); }, 120));

    for (int l = 1; l <= 21; ++l) LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 1);
    ASSERT_TRUE(WeeklyVipHelper::IsMapIconActive());
    host().AdvanceSeconds(1.2);
    EXPECT_TRUE(engine::GameObject::Find("MapCanvas/SafeArea/RightPanel/WeeklyVipButton")) << "level 22 reached";
}

}  // namespace ui_flow_test
