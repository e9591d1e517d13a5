// The rewind offer's price steps, its free rewind on the first levels, its bonus, and its
// buttons as a player presses them.
#include "LevelPlayTest.h"

#include "backend/SalesData.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "level/WGameSettings.h"
#include "ui/OutOfMovesDialogScript.h"

namespace level_play_test {
namespace {

// Plays levels until a chain reaches the hole and the rewind offer comes up, then presses its
// buttons through the UI driver and checks coins, boosters, lives and dialogs. WaitForOffer leads
// to an offer that is ready for input, and Press acts on it and lets a few frames pass. Prices
// depend on how many offers the level has made and how many were taken free, so the tests set the
// free level and the stock first and open the level afterwards. The last test leaves the offer
// aside and times the banner of a timed level.
class RewindOfferTest : public LevelPlayTest {
protected:
    // The tests change this class-wide value, so it is set back for whatever runs next.
    void TearDown() override {
        WGameSettings::FreeRewindLevel = 10;
        LevelPlayTest::TearDown();
    }
    // An offer still being revealed counts as none, so a test does not press a button before the
    // dialog is ready.
    static OutOfMovesDialogScript* Offer() {
        auto* offer = engine::FindObjectOfType<OutOfMovesDialogScript>();
        return offer && offer->isOpen() && offer->revealed() ? offer : nullptr;
    }
    // Runs until the next offer is up, answering none.
    OutOfMovesDialogScript* WaitForOffer() {
        // Uses the host's own RunUntil, since the fixture's would answer the offer. The limit is
        // 7200 frames, 144 s at 0.02 s each; running out shows as a null result, which the callers
        // assert on.
        host().RunUntil([] { return Offer() != nullptr; }, 60 * 120);
        return Offer();
    }
    engine::ui::UiDriver ui() { return engine::ui::UiDriver(host()); }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as hidden.
    static bool Visible(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    void Press(const std::string& button) {
        ASSERT_TRUE(ui().Click("OutOfMovesDialog/TopSection/" + button)) << button;
        host().RunFrames(3);
    }
    static int Coins() { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins); }
};

// The step is the number of paid offers less one, held between 0 and 4. Seven offers with one free
// give 7 - 1 - 1 = 5, held at 4, for 600 coins; no offers at all would give -1, held at 0, for 80.
TEST(RewindPrices, PriceStepsCountOnlyPaidOffersAndStopAtTheLast) {
    struct Case { int offers, free, step, coins; };
    const Case cases[] = {
        {1, 0, 0, 80},  {2, 0, 1, 150}, {3, 0, 2, 240}, {4, 0, 3, 450}, {5, 0, 4, 600},
        {6, 0, 4, 600}, {9, 0, 4, 600}, {2, 1, 0, 80},  {3, 1, 1, 150}, {3, 2, 0, 80},
        {7, 1, 4, 600}, {0, 0, 0, 80},
    };
    // Fills the price steps that the loop indexes, so it has to come first.
    SalesData::Build(false);
    for (const Case& c : cases) {
        const int step = OutOfMovesDialogScript::PriceStep(c.offers, c.free);
        EXPECT_EQ(step, c.step) << c.offers << " offers, " << c.free << " free";
        EXPECT_EQ(SalesData::EgoSteps[size_t(step)].CostInCoins, c.coins);
    }
    // Each pair is a price and seven tenths of it: 450 becomes 315.
    const int vip[][2] = {{80, 56}, {150, 105}, {240, 168}, {450, 315}, {600, 420}};
    for (const auto& v : vip) EXPECT_EQ(OutOfMovesDialogScript::VipPrice(v[0]), v[1]);
    // Takes the offer count alone, with no allowance for free ones: the fourth offer is step 3 and
    // the eighth stops at 4.
    EXPECT_EQ(OutOfMovesDialogScript::OfferStep(1), 0);
    EXPECT_EQ(OutOfMovesDialogScript::OfferStep(4), 3);
    EXPECT_EQ(OutOfMovesDialogScript::OfferStep(8), 4);
}

TEST_F(RewindOfferTest, TheRewindIsFreeOnlyUpToTheFreeRewindLevel) {
    struct Case { int freeRewindLevel; bool free; };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        ResetLevelStatics();
        // Set after the reset, which puts class-wide values back to their start. Level 1 is free
        // when the limit is 1 and paid when it is 0.
        WGameSettings::FreeRewindLevel = c.freeRewindLevel;
        OpenLevel(1);
        OutOfMovesDialogScript* offer = WaitForOffer();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(Visible(offer->FreeButton.get()), c.free) << c.freeRewindLevel;
        EXPECT_EQ(Visible(offer->BuyButton.get()), !c.free) << c.freeRewindLevel;
        EXPECT_EQ(offer->price(), 80);
        // Giving up ends the level, so the next case does not begin with an offer still open.
        Press("GiveUpButton");
        ASSERT_TRUE(RunUntil([] { return Dialogs()->levelEnd == "LevelFailed"; }, 60 * 60));
    }
}

TEST_F(RewindOfferTest, APaidRewindRaisesThePriceAndAFreeOneDoesNot) {
    WGameSettings::FreeRewindLevel = 1;
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, 1000, false, false);
    OpenLevel(1);
    // The first offer is free.
    OutOfMovesDialogScript* offer = WaitForOffer();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(Visible(offer->FreeButton.get()));
    Press("FreeButton");
    EXPECT_TRUE(WMain::rewindActive());
    EXPECT_EQ(Coins(), 1000);
    // After it, coins; the price is still the first step.
    offer = WaitForOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(Visible(offer->FreeButton.get()));
    EXPECT_EQ(offer->price(), 80);
    EXPECT_EQ(offer->PriceText->text(), "80");
    ASSERT_TRUE(Visible(offer->BuyButton.get()));
    Press("BuyButton");
    EXPECT_EQ(Coins(), 920);
    EXPECT_EQ(WHUD::instance()->FreeEgoCount, 1) << "a paid rewind is not a free one";
    // Now three offers with one free: 3 - 1 - 1 is step 1, hence 150, and the balance is 1000 - 80
    // = 920.
    offer = WaitForOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->price(), 150);
    EXPECT_EQ(offer->BalanceText->text(), "920");
}

TEST_F(RewindOfferTest, TooFewCoinsOpensTheCoinStoreAndClosingItShowsTheOfferAgain) {
    WGameSettings::FreeRewindLevel = 0;
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, 10, false, false);
    OpenLevel(1);
    ASSERT_NE(WaitForOffer(), nullptr);
    // Counted before the press, so the offer that returns after the store shows as exactly one
    // more.
    const size_t offersBefore = Dialogs()->CountOf("OutOfMoves");
    Press("BuyButton");
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("BuyCoins") == 1; }, 120));
    EXPECT_EQ(Coins(), 10);
    EXPECT_TRUE(WMain::isGamePaused);
    // The click is itself the condition: it is tried each frame until the store's close button
    // accepts it.
    ASSERT_TRUE(host().RunUntil([this] { return ui().Click("StorePage/TopArea/CloseButton"); }, 120));
    OutOfMovesDialogScript* again = WaitForOffer();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), offersBefore + 1);
    // A count that included the reopened dialog as a further offer would ask 150 here.
    EXPECT_EQ(again->price(), 80) << "the steps are read again, unchanged";
}

// The fourth offer of a level: its step would give all three boosters, but the second and third
// lines show only above levels 18 and 28, and a rewind grants what was shown. The levels named
// are plain destroy-all levels with no tutorial page, since the level's type (read from the level number) decides
// whether a chain at the hole brings an offer at all.
struct BonusCase { int level; bool fire, twister; };
class RewindBonusTest : public RewindOfferTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(RewindBonusTest, TheBoosterBonusShowsByLevelAndGrantsOnlyTheLinesShown) {
    const BonusCase c = GetParam();
    WGameSettings::FreeRewindLevel = 0;
    auto& inventory = InventoryHelper::Instance();
    inventory.SetItemAmount(InventoryItemType::Coins, 1000, false, false);
    // Stocks begin at zero, so the amounts read after the purchase are exactly what the rewind
    // granted.
    for (InventoryItemType t : {InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire, InventoryItemType::ZorbelTwister})
        inventory.SetItemAmount(t, 0, false, false);
    OpenLevel(1);
    // Level 1 is what is being played; only the number the offer reads is changed, and that has to
    // happen before the chain reaches the hole.
    WMetaData::currentLevel = c.level;
    // Three offers count as made, so the next is the fourth: step 3, at 450 coins.
    WHUD::instance()->EgoDialogIndex = 3;
    OutOfMovesDialogScript* offer = WaitForOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->offerStep(), 3);
    EXPECT_TRUE(offer->boosterBonus());
    EXPECT_TRUE(Visible(offer->EgoOffer1.get()));
    EXPECT_EQ(Visible(offer->EgoOffer2.get()), c.fire);
    EXPECT_EQ(Visible(offer->EgoOffer3.get()), c.twister);
    EXPECT_EQ(offer->price(), 450);
    Press("BuyButton");
    // 1000 - 450.
    EXPECT_EQ(Coins(), 550);
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::ZorbelBall), 1);
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::ZorbelFire), c.fire ? 1 : 0);
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::ZorbelTwister), c.twister ? 1 : 0);
}

// One level below both limits, one between 18 and 28, and one above both.
INSTANTIATE_TEST_SUITE_P(Levels, RewindBonusTest,
                         ::testing::Values(BonusCase{11, false, false}, BonusCase{23, true, false},
                                           BonusCase{32, true, true}),
                         [](const ::testing::TestParamInfo<BonusCase>& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores, so the level number serves.
                             return "Level" + std::to_string(info.param.level);
                         });

// A bonus booster that cannot be stored (the database refuses the fire booster's row) makes the
// paid rewind take no coins and leaves the offer up again.
TEST_F(RewindOfferTest, ABonusThatCannotBeStoredTakesNoCoins) {
    WGameSettings::FreeRewindLevel = 0;
    auto& inventory = InventoryHelper::Instance();
    inventory.SetItemAmount(InventoryItemType::Coins, 1000, false, false);
    OpenLevel(1);
    // At this level the fire line is shown and the twister line is not, so the rewind has to store
    // the very booster that is refused below.
    WMetaData::currentLevel = 23;
    WHUD::instance()->EgoDialogIndex = 3;
    ASSERT_NE(WaitForOffer(), nullptr);
    // Storing an amount may change a row or add one, so both kinds of write are refused. The
    // triggers go in once the offer is up, leaving the stock set earlier untouched.
    for (const char* change : {"UPDATE", "INSERT"})
        DatabaseManager::Instance()->Database().ExecuteUpdate(
            std::string("CREATE TRIGGER Refuse") + change + " BEFORE " + change + " ON Inventory WHEN NEW.itemId = " +
            std::to_string(int(InventoryItemType::ZorbelFire)) + " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    const size_t offersBefore = Dialogs()->CountOf("OutOfMoves");
    Press("BuyButton");
    EXPECT_EQ(Coins(), 1000) << "no coins for a bonus that was not stored";
    ASSERT_NE(WaitForOffer(), nullptr) << "the offer stands again";
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), offersBefore + 1);
    // Still set, because a rewind that had gone ahead would have put the level back into play.
    EXPECT_TRUE(WSceneGame::isEndGame) << "no rewind was played";
}

TEST_F(RewindOfferTest, GivingUpOnTheLastLifeWarnsFirstThenEndsTheLevel) {
    OpenLevel(1);
    // Emptied after the level has opened, since opening takes a life of its own. ReInit then makes
    // the life helper take up the new amount, which the assertion confirms.
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 0, false, false);
    LifeStatusHelper::Instance().ReInit();
    ASSERT_EQ(LifeStatusHelper::Instance().CurrentLifeData().LivesCount, 0);
    OutOfMovesDialogScript* offer = WaitForOffer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->unlimitedLifeBonus()) << "no lives at a free offer: the unlimited-life bonus";
    Press("GiveUpButton");
    ASSERT_NE(Offer(), nullptr) << "the first tap only warns";
    EXPECT_EQ(offer->warningKey, "LastLifeWarning");
    EXPECT_FALSE(offer->GiveUpButton->interactable());
    // With the three frames run by Press this makes 58 frames, 1.16 s, just past the second for
    // which the button is held.
    host().RunFrames(55);
    EXPECT_TRUE(offer->GiveUpButton->interactable()) << "enabled again after a second";
    Press("GiveUpButton");
    ASSERT_TRUE(RunUntil([] { return Dialogs()->levelEnd == "LevelFailed"; }, 60 * 60));
}

}  // namespace
}  // namespace level_play_test

namespace level_play_test {
namespace {

// A timed level won: the time-is-up banner holds the level for its countdown, the title's
// shrink and a second more, and only then does the level go on to the won dialog.
TEST_F(LevelPlayTest, TheTimeIsUpBannerStandsItsTimeBeforeTheWonDialog) {
    OpenLevel(8);
    ASSERT_EQ(WMetaData::GetCurrentLevelType(), LevelType::TIMED);
    // Ends the level as won without playing it, so the wait that follows is only for the banner.
    WSceneGame::PassLevel();
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("TimeIsUpDialog") != nullptr; }, 60 * 20));
    // Game time, not the wall clock, so the measured stay does not depend on how fast the test
    // machine runs.
    const double shown = engine::Time::timeAsDouble();
    EXPECT_EQ(Dialogs()->CountOf("TimeIsUp"), 1u);
    ASSERT_TRUE(host().RunUntil([] { return !WMain::PopupTimeIsUpShown; }, 400));
    // The tolerance of 0.1 s is five frames, enough for the frame on which each wait notices its
    // change.
    EXPECT_NEAR(engine::Time::timeAsDouble() - shown, 3.528, 0.1);
    // Read as soon as the banner's flag drops, before more frames run, so a won dialog opened too
    // early would be counted here.
    EXPECT_EQ(Dialogs()->CountOf("LevelComplete"), 0u) << "nothing before the banner's end";
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("LevelComplete") == 1; }, 600));
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 0u);
}

}  // namespace
}  // namespace level_play_test
