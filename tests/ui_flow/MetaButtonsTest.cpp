// The map's meta buttons open their popups, and show only while their feature is
// on offer.
#include "UiFlowTest.h"
#include "data/EventDAO.h"
#include "data/LevelHelper.h"
#include "engine/WallClock.h"
#include "engine/ui/Text.h"
#include "ui/OfferDialogs.h"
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
    // Finding the object is not enough: the close press waits until the manager counts exactly one
    // active dialog.
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialogCounter == 1; }, 120));
    // The click is itself the condition, so it is tried again until it lands; a close button that
    // takes no presses yet only delays the test.
    ASSERT_TRUE(host().RunUntil([this] { return ui().Click("SettingsDialog/TopSection/CloseButton"); }, 120));
    ASSERT_TRUE(host().RunUntil([] { return !engine::GameObject::Find("SettingsDialog"); }, 120));
    host().AdvanceSeconds(0.5);  // the dim layer fades out

    ASSERT_TRUE(ui().Click("MapCanvas/SafeArea/LeftPanel/InboxButton"));
    // The inbox stays open from here on, as the later steps only look objects up and press
    // nothing.
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("InboxDialog"); }, 120));

    // With 1 to 21 won, 22 is the level reached. The map is not loaded again, so the button has to
    // turn up while the scene runs.
    for (int l = 1; l <= 21; ++l) LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 1);
    ASSERT_TRUE(WeeklyVipHelper::IsMapIconActive());
    host().AdvanceSeconds(1.2);
    EXPECT_TRUE(engine::GameObject::Find("MapCanvas/SafeArea/RightPanel/WeeklyVipButton")) << "level 22 reached";

    // A running special package shows its button, counting down its time left.
    EventEntity row(SpecialPackageDialog::ZorbelGiftPackageId, 2,
                    int32_t(engine::WallClock::UtcNowMicros() / 1000000 + 43200), 1, 10000, 15, 1, 1, std::nullopt);
    EventDAO().CreateEntity(row);
    host().AdvanceSeconds(1.2);
    ASSERT_TRUE(engine::GameObject::Find("MapCanvas/SafeArea/RightPanel/SpecialPackageButton")) << "an offer runs";
    const std::string left = TextOf("MapCanvas/SafeArea/RightPanel/SpecialPackageButton/Text");
    // The offer ends 43200 seconds after the row was made, which is 12 hours. The text may still
    // show the full time or have lost some seconds, and rfind from position 0 is a prefix test
    // that accepts any second of 11:59.
    EXPECT_TRUE(left == "12:00:00" || left.rfind("11:59:", 0) == 0) << left;
}

}  // namespace ui_flow_test
