// The daily bonus page: the deal, the one pick, and the claim once or doubled.
#include "DialogTest.h"
#include "data/DatabaseManager.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "ui/SparkBurst.h"
#include "engine/ui/RectTransform.h"
#include "support/RefusedWrites.h"
#include "ui/DailyBonusDialog.h"

namespace dialogs_test {

namespace {
// Plays the daily bonus page by calling its methods and moving time on by hand, from the deal
// through the pick to the claim. The won levels of SetUp decide which rewards are dealt, Open
// brings up the page, and IndexOf finds the card for a reward so that no test relies on the order
// of the cards. What was granted is read as a difference in coins or a count in the inbox. A pick
// counts only after the deal, so the tests that pick first let at least 1.6 seconds pass.
class DailyBonusPageTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Fetched before the first level is saved, so the database is up when the helper writes to
        // it.
        DatabaseManager::Instance();
        // Won level 8: coins, lives, a start bomb and a start rocket.
        for (int l = 1; l <= 8; ++l) LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 1);
    }
    // Finds the page right after the call, with no frame between. The result is null when no page
    // came up, so callers check it first.
    DailyBonusDialog* Open() {
        Dialogs()->ShowDailyBounsDialog();
        auto* go = engine::GameObject::Find("DailyBonusPage");
        return go ? go->GetComponent<DailyBonusDialog>() : nullptr;
    }
    // Returns the first card of the type, or -1 when none was dealt.
    static int IndexOf(DailyBonusDialog* page, InventoryItemType type) {
        for (auto& c : page->Cards())
            if (c->type == type) return c->index;
        return -1;
    }
    static int Coins() { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins); }
};
}  // namespace

TEST_F(DailyBonusPageTest, FourCardsAreDealtThreeAndOneAndBecomeClickableAfterTheDeal) {
    DailyBonusDialog* page = Open();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Cards().size(), 4u);
    EXPECT_TRUE(DialogManager::BackButtonDisabled);
    host().AdvanceSeconds(1.0);
    for (auto& c : page->Cards()) EXPECT_FALSE(c->clickButton->interactable()) << "still dealing";
    // Calls the handler directly, past the disabled button, so the page itself has to refuse the
    // early pick.
    page->OnItemClicked(0);
    EXPECT_FALSE(page->picked()) << "no pick during the deal";
    host().AdvanceSeconds(0.6);
    // Three cards stand 220 apart at height 260, and the fourth starts a second row 240 lower,
    // under the first.
    const std::vector<engine::Vector2> expected{{-220, 260}, {0, 260}, {220, 260}, {-220, 20}};
    for (size_t d = 0; d < 4; ++d) {
        EXPECT_EQ(page->Cards()[d]->GetComponent<engine::ui::RectTransform>()->anchoredPosition(), expected[d]) << d;
        EXPECT_TRUE(page->Cards()[d]->clickButton->interactable());
    }
    page->OnItemClicked(2);
    EXPECT_TRUE(page->picked());
    for (auto& c : page->Cards()) EXPECT_FALSE(c->clickButton->interactable()) << "one pick only";
    // The pick alone already records a bonus to be claimed, before any claim is made.
    EXPECT_TRUE(DailyBonusHelper::Instance().IsDailyBonusWaitingForClaim());
    host().AdvanceSeconds(1.5);
    for (auto& c : page->Cards()) EXPECT_TRUE(c->Front->activeSelf()) << "every card turned over";
}

// The cards idle on their animator: the hint asks one card for a rare move by its trigger, the
// pick stops the hint, and the chosen card grows to 1.7, settles at 1.2 and bursts as it lands.
TEST_F(DailyBonusPageTest, TheHintPlaysARareIdleAndTheChosenCardGrowsSettlesAndBursts) {
    DailyBonusDialog* page = Open();
    ASSERT_NE(page, nullptr);
    for (auto& c : page->Cards()) {
        ASSERT_NE(c->CardAnimator, nullptr);
        EXPECT_TRUE(c->CardAnimator->GetCurrentAnimatorStateInfo(0).IsName(DailyBonusItem::kIdleState));
    }
    // Just past the end of the deal, when the hint has chosen its card. An index below 0 means no
    // card is hinted.
    host().AdvanceSeconds(1.5);
    const int hinted = page->hintedCard();
    ASSERT_GE(hinted, 0) << "the hint started with the deal's end";
    // A short step lets the animator act on the trigger; the state's name would still be the idle
    // one before it.
    host().AdvanceSeconds(0.1);
    const std::string rare = page->Cards()[size_t(hinted)]->CardAnimator->GetCurrentAnimatorStateInfo(0).name;
    EXPECT_TRUE(rare == "DailyBonusItemRareIdleAnimation1" || rare == "DailyBonusItemRareIdleAnimation2") << rare;
    host().AdvanceSeconds(1.0);
    EXPECT_TRUE(page->Cards()[size_t(hinted)]->CardAnimator->GetCurrentAnimatorStateInfo(0).IsName(DailyBonusItem::kIdleState))
        << "a rare move goes back to the idle";

    // Takes the card after the hinted one and wraps round: with four cards and hint 3, (3 + 1) % 4
    // gives card 0.
    const int chosen = (hinted + 1) % int(page->Cards().size());
    DailyBonusItem* card = page->Cards()[size_t(chosen)].get();
    page->OnItemClicked(chosen);
    // The growth is on the animator's own transform, so that one is measured and not the card's.
    engine::Transform* body = card->CardAnimator->transform();
    // At 0.2 seconds the card is at its largest and has not burst. At 0.5 it has settled and burst
    // exactly once.
    host().AdvanceSeconds(0.2);
    EXPECT_NEAR(body->localScale().x, 1.7f, 0.05f);
    EXPECT_EQ(card->ExplosionParticle->plays(), 0);
    host().AdvanceSeconds(0.3);
    EXPECT_NEAR(body->localScale().x, 1.2f, 0.05f);
    EXPECT_EQ(card->ExplosionParticle->plays(), 1) << "the chosen card bursts as it lands";
    EXPECT_TRUE(card->CardGlow->activeSelf());
    // The hint keeps its last value after the pick, so the test looks for no change instead of a
    // fixed index.
    const int before = page->hintedCard();
    host().AdvanceSeconds(4.0);
    EXPECT_EQ(page->hintedCard(), before) << "no hint after the pick";
    for (auto& c : page->Cards())
        if (c->index != chosen) {
            EXPECT_NEAR(c->CardAnimator->transform()->localScale().x, 1.0f, 0.01f) << "only the chosen grows";
        }
}

TEST_F(DailyBonusPageTest, ADoubleClaimOfTheCoinsGrantsOneHundredOnce) {
    DailyBonusDialog* page = Open();
    ASSERT_NE(page, nullptr);
    host().AdvanceSeconds(1.6);
    const int before = Coins();
    page->OnItemClicked(IndexOf(page, InventoryItemType::Coins));
    page->DoubleClaimDailyBonus();
    // A second claim straight after the doubled one, before any frame has run, must add nothing to
    // the 100.
    page->ClaimDailyBonus();
    EXPECT_EQ(Coins(), before + 100);
    // The page is taken away over the next frames, so its absence is checked only after them.
    host().RunFrames(2);
    EXPECT_FALSE(Exists("DailyBonusPage"));
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0);
}

TEST_F(DailyBonusPageTest, ClosingAfterAPickGrantsTheSingleRewardAndLivesGoToTheInbox) {
    DailyBonusDialog* page = Open();
    ASSERT_NE(page, nullptr);
    host().AdvanceSeconds(1.6);
    page->OnItemClicked(IndexOf(page, InventoryItemType::Life));
    page->OnCloseButtonClicked();
    // The lives arrive as a count of 5 in the inbox, through closing alone and without a claim
    // call.
    EXPECT_EQ(InboxDAO::Instance().GetCountByType(1), 5);
    host().RunFrames(2);
    EXPECT_FALSE(Exists("DailyBonusPage"));
}

// On a database that refuses writes the page still goes through its pick and its claim:
// nothing is granted or stored, and the page closes.
TEST_F(DailyBonusPageTest, OnADatabaseThatRefusesWritesThePickAndTheClaimStillEndThePage) {
    DailyBonusDialog* page = Open();
    ASSERT_NE(page, nullptr);
    host().AdvanceSeconds(1.6);
    const int before = Coins();
    // The stores the claim uses are made first, as on a full disk (where an existing table is
    // not written again).
    ASSERT_FALSE(DailyBonusHelper::Instance().IsDailyBonusWaitingForClaim());
    // Holds until the end of the test, so the pick and the claim both meet refused writes, while
    // the set-up and the deal above could still write.
    testing_support::RefusedWrites refused;
    // Cleared here so that the exception count at the end covers only the steps under refusal.
    m_log->Clear();
    page->OnItemClicked(IndexOf(page, InventoryItemType::Coins));
    EXPECT_TRUE(page->picked());
    host().AdvanceSeconds(1.5);
    for (auto& c : page->Cards()) EXPECT_TRUE(c->Front->activeSelf()) << "every card turned over";
    ASSERT_NE(page->ClaimButton, nullptr);
    EXPECT_TRUE(page->ClaimButton->activeSelf());
    page->ClaimDailyBonus();
    EXPECT_EQ(Coins(), before);
    host().RunFrames(2);
    EXPECT_FALSE(Exists("DailyBonusPage"));
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0);
    // The pick could not be stored, so no bonus is left waiting, unlike after a pick on a working
    // database.
    EXPECT_FALSE(DailyBonusHelper::Instance().IsDailyBonusWaitingForClaim());
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
}

TEST_F(DailyBonusPageTest, ClosingBeforeAPickGrantsNothing) {
    DailyBonusDialog* page = Open();
    ASSERT_NE(page, nullptr);
    const int before = Coins();
    // Closes during the deal, with no time moved on, so no card has been picked and there is
    // nothing to grant.
    page->OnCloseButtonClicked();
    EXPECT_EQ(Coins(), before);
    EXPECT_FALSE(DailyBonusHelper::Instance().IsDailyBonusWaitingForClaim());
}

}  // namespace dialogs_test
