// The map's meta buttons open their popups, and show only while their feature is
// on offer.
#include "UiFlowTest.h"
#include "data/EventDAO.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/GeneralEventManager.h"
#include "support/EventRows.h"
#include "data/LevelHelper.h"
#include "engine/WallClock.h"
#include "engine/ui/Text.h"
#include "engine/Input.h"
#include "ui/DailyBonusDialog.h"
#include "ui/DailyBonusHelper.h"
#include "ui/OfferDialogs.h"
#include "ui/WeeklyVipHelper.h"
#include "core/WLocalization.h"
#include "core/TimeHelper.h"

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
    // A tap takes once the dialog has popped in.
    ASSERT_TRUE(host().RunUntil([] { return Revealed("SettingsDialog/TopSection/CloseButton"); }, 120));
    ASSERT_TRUE(ui().Click("SettingsDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([] { return !engine::GameObject::Find("SettingsDialog"); }, 120));
    host().AdvanceSeconds(0.5);  // the dim layer fades out

    ASSERT_TRUE(ui().Click("MapCanvas/SafeArea/LeftPanel/InboxButton"));
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("InboxDialog"); }, 120));

    for (int l = 1; l <= 21; ++l) LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 1);
    ASSERT_TRUE(WeeklyVipHelper::IsMapIconActive());
    host().AdvanceSeconds(1.2);
    EXPECT_TRUE(engine::GameObject::Find("MapCanvas/SafeArea/RightPanel/WeeklyVipButton")) << "level 22 reached";
    EXPECT_EQ(TextOf("MapCanvas/SafeArea/RightPanel/WeeklyVipButton/Text"), WLocalization::Get("WeeklyVipTitle"))
        << "no VIP week runs";
    // A VIP week bought now: the button counts it down.
    WeeklyVipHelper::SubsItemStateUpdate(true, WeeklyVipHelper::Now());
    host().AdvanceSeconds(1.2);
    const std::string vipLeft = TextOf("MapCanvas/SafeArea/RightPanel/WeeklyVipButton/Text");
    EXPECT_EQ(vipLeft, TimeHelper::GetPrettyTime(TimeSpan(WeeklyVipHelper::Duration() * 10000000LL), false));
    EXPECT_NE(vipLeft, WLocalization::Get("WeeklyVipTitle"));

    // A running special package shows its button, counting down its time left.
    EventDataHelper::Instance().UpdateLocalEventsFromBackend(
        {testing_support::EventRow(SpecialPackageDialog::ZorbelGiftPackageId, GeneralEventManager::SPECIAL_PACKAGE, 43200)});
    host().AdvanceSeconds(1.2);
    ASSERT_TRUE(engine::GameObject::Find("MapCanvas/SafeArea/RightPanel/SpecialPackageButton")) << "an offer runs";
    const std::string left = TextOf("MapCanvas/SafeArea/RightPanel/SpecialPackageButton/Text");
    EXPECT_TRUE(left == "12:00:00" || left.rfind("11:59:", 0) == 0) << left;
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The button under a claimed daily bonus stays where it is while the claim's coins fly and
// while a press is held; then the column closes up over a moment, never in one jump.
TEST_F(UiFlowTest, TheSideColumnClosesUpOverTheClaimedBonusAfterItsFlightAndNeverUnderAPress) {
    // The daily bonus comes from level 26 on.
    for (int l = 1; l <= 30; ++l) LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 1);
    DailyBonusHelper::Instance().InformDailyBonusAvailability(true);
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_TRUE(host().RunUntil([] { return OnMap(); }, 600));
    // The map's own start-up dialogs are answered first.
    ASSERT_TRUE(host().RunUntil([] {
        if (DialogScript* d = Dialogs()->ActiveDialog()) {
            if (d->revealed()) d->CancelClicked();
            return false;
        }
        return !Busy() && !Dialogs()->AnyDialogUpOrQueued() && Dialogs()->ActiveDialogCounter <= 0;
    }, 1200));
    host().AdvanceSeconds(0.5);
    engine::GameObject* bonus = engine::GameObject::Find("MapCanvas/SafeArea/LeftPanel/DailyBonusButton");
    ASSERT_NE(bonus, nullptr);
    // The shown button below the bonus.
    engine::Transform* panel = bonus->transform()->parent();
    engine::GameObject* below = nullptr;
    for (int i = bonus->transform()->GetSiblingIndex() + 1; i < panel->childCount() && !below; ++i)
        if (panel->GetChild(i)->gameObject()->activeSelf()) below = panel->GetChild(i)->gameObject();
    ASSERT_NE(below, nullptr) << "no button below the daily bonus";
    const auto y = [below] { return engine::ui::UiDriver::ScreenPointOf(below)->y; };
    const float before = y();

    // The claim: its coins fly into the coin panel.
    Dialogs()->ShowDailyBounsDialog();
    auto* page = engine::FindObjectOfType<DailyBonusDialog>();
    ASSERT_NE(page, nullptr);
    host().AdvanceSeconds(1.6);
    int coinsCard = -1;
    for (auto& c : page->Cards())
        if (c->type == InventoryItemType::Coins) coinsCard = c->index;
    ASSERT_GE(coinsCard, 0);
    page->OnItemClicked(coinsCard);
    page->ClaimDailyBonus();
    ASSERT_FALSE(DailyBonusHelper::Instance().IsDailyBonusAvailable());
    ASSERT_GT(DailyBonusDialog::ClaimFlightsInAir(), 0) << "the coins fly";
    host().AdvanceSeconds(1.2);
    EXPECT_FLOAT_EQ(y(), before) << "the column waits for the flight";
    ASSERT_TRUE(host().RunUntil([] { return DailyBonusDialog::ClaimFlightsInAir() == 0; }, 600));

    // A press held on the button below: nothing moves under it.
    const engine::Vector2 at = *engine::ui::UiDriver::ScreenPointOf(below);
    engine::Input::QueuePointerDown(at);
    host().AdvanceSeconds(1.5);
    EXPECT_FLOAT_EQ(y(), before) << "the column waits for the press";
    engine::Input::QueuePointerUp(at);
    host().RunFrames(2);
    // Then it closes up over a moment.
    host().AdvanceSeconds(0.1);
    const float midway = y();
    EXPECT_GT(midway, before) << "the column moves up";
    host().AdvanceSeconds(1.0);
    const float after = y();
    EXPECT_GT(after, midway) << "not in one jump";
    EXPECT_FALSE(bonus->activeSelf());
    host().AdvanceSeconds(1.2);
    EXPECT_FLOAT_EQ(y(), after) << "closed up";
}

}  // namespace ui_flow_test
