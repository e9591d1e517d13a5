// The small dialogs of the level: the buy-booster offer's texts and its way to the coin store
// and back, the goal banner's goal by level type, the connection error's texts.
#include "UiFlowTest.h"
#include "core/WLocalization.h"
#include "data/LevelHelper.h"
#include "level/WMain.h"
#include "level_features/WHUD.h"
#include "engine/ui/Button.h"
#include "meta/store/StorePageScript.h"
#include "ui/BuyBoosterDialogScript.h"

namespace ui_flow_test {

// The expected pairs hold localisation keys, title first and message second, not the texts a
// player reads.
TEST(BuyBoosterTexts, EachBoosterHasItsTitleAndMessage) {
    using Keys = std::pair<std::string, std::string>;
    EXPECT_EQ(BuyBoosterDialogScript::TextKeys(InventoryItemType::ZorbelBall), (Keys{"ZorbelBall", "ZorbelBallBuy"}));
    EXPECT_EQ(BuyBoosterDialogScript::TextKeys(InventoryItemType::ZorbelFire), (Keys{"ZorbelFire", "ZorbelFireBuy"}));
    EXPECT_EQ(BuyBoosterDialogScript::TextKeys(InventoryItemType::ZorbelTwister),
              (Keys{"ZorbelTwister", "ZorbelTwisterBuy"}));
    EXPECT_EQ(BuyBoosterDialogScript::TextKeys(InventoryItemType::StartBomb), (Keys{"StartBomb", "StartBombBuy"}));
    EXPECT_EQ(BuyBoosterDialogScript::TextKeys(InventoryItemType::StartRocket), (Keys{"StartRocket", "StartRocketBuy"}));
    // Coins is not one of the boosters with an offer text, so the lookup answers with two empty
    // keys.
    EXPECT_EQ(BuyBoosterDialogScript::TextKeys(InventoryItemType::Coins), (Keys{"", ""}));
}

TEST(NoConnectionTexts, FollowTheConnectionUnlessAMessageIsGiven) {
    EXPECT_EQ(DialogManager::NoConnectionTitle(true), WLocalization::Get("ConnectionErrorTitle"));
    EXPECT_EQ(DialogManager::NoConnectionTitle(false), WLocalization::Get("NoConnection"));
    // An empty message counts as none given, and the connection flag then picks the text. A
    // message that is given comes back unchanged.
    EXPECT_EQ(DialogManager::NoConnectionMessage("", true), WLocalization::Get("MightProblem"));
    EXPECT_EQ(DialogManager::NoConnectionMessage("", false), WLocalization::Get("Prob"));
    EXPECT_EQ(DialogManager::NoConnectionMessage("Try later", false), "Try later");
}

class SmallDialogsTest : public UiFlowTest {
protected:
    // Saves a one-star win for each level below the wanted one, so that the map offers that level
    // next: Play(4) stores levels 1, 2 and 3. A failed ASSERT returns only from this helper, which
    // is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Play(int level) {
        for (int l = 1; l < level; ++l) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(l, 2000, 1));
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NO_FATAL_FAILURE(PlayFromMap(level));
    }
};

TEST_F(SmallDialogsTest, TheGoalBannerNamesTheGoalOfTheLevelsType) {
    struct Case {
        int level;
        std::string goal;  // "time": the level's time limit
    };
    for (const Case& c : {Case{4, WLocalization::Get("clear_all")}, Case{8, "time"}, Case{12, "x"}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NO_FATAL_FAILURE(Play(c.level));
        const std::string goal = DialogManager::GoalText();
        // "time" and "x" are markers, not texts. Their expected values come from the running
        // level, so they can be worked out only after Play has opened it.
        if (c.goal == "time")
            EXPECT_EQ(goal, HudClock::FloatSecondsToTimeFormat(WMain::Instance()->currentLevel.timeToCompleteLevel));
        else if (c.goal == "x")
            EXPECT_EQ(goal, "x" + std::to_string(WMain::Instance()->dragonFlyLeftToCollect));
        else
            EXPECT_EQ(goal, c.goal);
        // Needed beside the comparison above, which would also hold with a count of 0, since both
        // sides would then read "x0".
        EXPECT_NE(goal, "x0") << "a dragonfly level has dragonflies to collect";
        // The fixture's SetUp runs once per test, not once per case, so each round resets the game
        // itself and then sets up services and scenes again for the next Play.
        ResetStatics();
        StartUp::InitServices();
        MapScene::Register();
        LevelScene::Register();
    }
}

TEST_F(SmallDialogsTest, TheBalanceButtonLeadsToTheCoinStoreAndBackToTheOffer) {
    ASSERT_NO_FATAL_FAILURE(Play(4));
    int bought = 0;
    // The sales data has to be built before a package is looked up in it.
    SalesData::EnsureBuilt();
    const Package package = SalesData::GetBoosterPackage(InventoryItemType::ZorbelFire);
    Dialogs()->ShowBuyBoosterDialog([&bought](const Package&) { ++bought; }, nullptr, package);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("BuyBoosterDialog/TopSection/BalanceButton"); }, 300));
    auto* offer = engine::FindObjectOfType<BuyBoosterDialogScript>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->BuyButtonText->text(), std::to_string(package.CostInCoins));
    EXPECT_EQ(offer->Amount->text(), "x" + std::to_string(package.Count));
    ASSERT_TRUE(ui().Click("BuyBoosterDialog/TopSection/BalanceButton"));
    ASSERT_TRUE(host().RunUntil([] { return engine::FindObjectOfType<StorePageScript>() != nullptr; }, 300));
    // The wait above proves only that the page exists, so it gets some frames before its close
    // button is pressed.
    host().RunFrames(30);
    engine::FindObjectOfType<StorePageScript>()->CloseButton->Press();
    // The offer must be revealed again after the store closes before its OK button can be clicked
    // to buy.
    ASSERT_TRUE(host().RunUntil([] { return Revealed("BuyBoosterDialog/TopSection/OkButton"); }, 300));
    ASSERT_TRUE(ui().Click("BuyBoosterDialog/TopSection/OkButton"));
    ASSERT_TRUE(host().RunUntil([&bought] { return bought == 1; }, 120));
}

}  // namespace ui_flow_test
