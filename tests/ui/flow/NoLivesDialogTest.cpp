// The no-lives panel: what it shows for the lives, full lives and unlimited lives, the inbox
// button that stays when the inbox is empty, and the refill paid in coins or through the
// coin store.
#include "UiFlowTest.h"
#include "backend/SalesData.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "meta/store/StorePageScript.h"
#include "ui/NoLivesLeftDialogScript.h"

namespace ui_flow_test {

// Each test gets a new fixture object, so both counters start at 0. The dialog's callbacks only
// raise them, which lets a test tell a refill from a plain close. The lives and coins live in
// shared singletons instead, so a test sets the amounts it needs before it opens the dialog.
class NoLivesDialogTest : public UiFlowTest {
protected:
    void SetUp() override {
        UiFlowTest::SetUp();
        // A fatal assertion inside OpenMap only returns from OpenMap; this wrapper makes it end
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(OpenMap());
    }
    // Waits up to 300 frames for the close button to be revealed, since a tap before that would
    // not take. The wait's result is not passed on: callers check the returned pointer, which is
    // null when no dialog was found.
    NoLivesLeftDialogScript* Open() {
        Dialogs()->ShowNoMoreLives([this] { ++earned; }, "", [this] { ++cancelled; }, nullptr, false);
        host().RunUntil([] { return Revealed("NoLivesDialog/TopSection/CloseButton"); }, 300);
        return engine::FindObjectOfType<NoLivesLeftDialogScript>();
    }
    static void EmptyLives() {
        while (LifeStatusHelper::Instance().CurrentLifeData().LivesCount > 0) LifeStatusHelper::Instance().UseLife();
    }
    static int Coins() { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins); }
    int earned = 0, cancelled = 0;
};

TEST_F(NoLivesDialogTest, ItShowsTheLivesTheirTimeOrTheUnlimitedTime) {
    struct Case {
        const char* what;
        int usedLives;
        float unlimitedHours;
        const char* header;  // the key above the time
        bool countShown;
    };
    const Case cases[] = {
        {"full lives", 0, 0, "NextLifeIn", true},
        {"no lives", 5, 0, "NextLifeIn", true},
        {"unlimited lives", 5, 2, "UnlimitedLives", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LifeStatusHelper& lives = LifeStatusHelper::Instance();
        // The singleton still holds the last case's state. Without the refill and the reset, the
        // "no lives" case's five used lives would carry over into the next one.
        lives.Refill();
        lives.ResetUnlimitedLife();
        for (int i = 0; i < c.usedLives; ++i) lives.UseLife();
        if (c.unlimitedHours > 0) lives.AddUnlimitedLife(c.unlimitedHours);
        NoLivesLeftDialogScript* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->TimeToNextLiveText->text(), WLocalization::Get(c.header));
        EXPECT_EQ(dialog->LivesText->gameObject()->activeSelf(), c.countShown);
        EXPECT_EQ(dialog->UnlimitedImage->gameObject()->activeSelf(), !c.countShown);
        if (c.usedLives == 0) {
            EXPECT_EQ(dialog->TimeText->text(), WLocalization::Get("Full"));
        }
        if (c.unlimitedHours > 0) {
            // Two hours were added, and some frames have run by the time the dialog is revealed,
            // so the countdown already stands just under 2:00.
            EXPECT_NE(dialog->TimeText->text().find("1:59"), std::string::npos) << dialog->TimeText->text();
        }
        ASSERT_TRUE(ui().Click("NoLivesDialog/TopSection/CloseButton"));
        // The old dialog must be gone before the next case opens, or Open could return it.
        ASSERT_TRUE(host().RunUntil([] { return engine::FindObjectOfType<NoLivesLeftDialogScript>() == nullptr; }, 300));
    }
    // Three cases, each closed once by its button, give three cancels.
    EXPECT_EQ(cancelled, 3);
}

TEST_F(NoLivesDialogTest, AnEmptyInboxKeepsTheDialogOpen) {
    EmptyLives();
    NoLivesLeftDialogScript* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->inboxEmpty() || !dialog->InboxButton->gameObject()->activeInHierarchy());
    // Called directly, not tapped, so the check also holds where the button is hidden.
    dialog->InboxClicked();
    host().RunFrames(30);
    EXPECT_TRUE(dialog->isOpen());
    EXPECT_EQ(Dialogs()->CountOf("Inbox"), 0);
}

TEST_F(NoLivesDialogTest, TheRefillIsPaidInCoinsOrThroughTheCoinStore) {
    SalesData::EnsureBuilt();
    const int price = SalesData::Life.CostInCoins;
    EmptyLives();
    // One coin short of the price, the nearest amount that still has to lead to the store.
    ASSERT_TRUE(InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, price - 1, false, false));
    Open();
    ASSERT_TRUE(ui().Click("NoLivesDialog/TopSection/BuyFullButton"));
    ASSERT_TRUE(host().RunUntil([] { return engine::FindObjectOfType<StorePageScript>() != nullptr; }, 300));
    host().RunFrames(30);
    EXPECT_EQ(Coins(), price - 1) << "nothing is taken while the coins are short";
    EXPECT_EQ(Lives(), 0);
    engine::FindObjectOfType<StorePageScript>()->CloseButton->Press();
    ASSERT_TRUE(host().RunUntil([] { return Revealed("NoLivesDialog/TopSection/BuyFullButton"); }, 300))
        << "closing the store shows the dialog again";

    ASSERT_TRUE(InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, price + 7, false, false));
    ASSERT_TRUE(ui().Click("NoLivesDialog/TopSection/BuyFullButton"));
    host().RunFrames(30);
    // The seven coins put on top of the price are what is left, so exactly one price was taken.
    EXPECT_EQ(Coins(), 7);
    EXPECT_EQ(Lives(), LifeStatusHelper::MaximumLifes);
    // Still 1 after two presses of the buy button: the press that led to the store did not count
    // as a refill.
    EXPECT_EQ(earned, 1);
}

}  // namespace ui_flow_test
