// The display's booster buttons in the level scene: locks and counters, the unlock level's free
// and unlimited booster, free charges before items and the advert they cost on the mainland,
// buying a pack with coins, cancelling, and the chakra meter's lock.
#include <algorithm>
#include <string>
#include <vector>

#include "level_features/boosters/BoosterTest.h"

#include "app/PindleGame.h"
#include "core/WLocalization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "level/WLevelTimer.h"
#include "backend/SalesData.h"
#include "support/TextFit.h"

namespace boosters_test {
namespace {

// The object each booster puts on the shooter's ball when it is armed.
const char* ArmedObject(int booster) {
    // Any number other than 1 or 2 falls through to the twister, so callers must keep to 1, 2 and
    // 3.
    switch (booster) {
        case 1: return "ZorbelBallBomb";
        case 2: return "ZorbelFireBomb";
        default: return "TwisterBall";
    }
}

// Takes the same 1-based booster numbers as ArmedObject, with the same fallback to the twister, so
// a loop over boosters can pass one number to both.
InventoryItemType Item(int booster) {
    switch (booster) {
        case 1: return InventoryItemType::ZorbelBall;
        case 2: return InventoryItemType::ZorbelFire;
        default: return InventoryItemType::ZorbelTwister;
    }
}

TEST(BoosterRules, UnlockLevelsCountTextAndPacks) {
    EXPECT_TRUE(HudBoosters::IsBoosterUnlockLevel(1, 9));
    EXPECT_TRUE(HudBoosters::IsBoosterUnlockLevel(2, 19));
    EXPECT_TRUE(HudBoosters::IsBoosterUnlockLevel(3, 29));
    // The pair has to match: 19 is the unlock level of booster 2, so it says nothing for booster
    // 1.
    EXPECT_FALSE(HudBoosters::IsBoosterUnlockLevel(1, 19));
    EXPECT_FALSE(HudBoosters::IsBoosterUnlockLevel(4, 9));
    EXPECT_EQ(HudBoosters::BoosterCountText(0), "+");
    // A count below zero reads as empty, just like zero.
    EXPECT_EQ(HudBoosters::BoosterCountText(-2), "+");
    EXPECT_EQ(HudBoosters::BoosterCountText(12), "12");
    const Package twister = SalesData::GetBoosterPackage(InventoryItemType::ZorbelTwister);
    EXPECT_EQ(twister.ItemType, InventoryItemType::ZorbelTwister);
    EXPECT_GT(twister.Count, 0);
    EXPECT_EQ(twister.UnitPrice(), twister.CostInCoins / twister.Count);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    EXPECT_EQ((Package{250, 0, InventoryItemType::ZorbelBall}.UnitPrice()), 0) << "no division by a zero count";
}

TEST_F(BoosterScene, LocksFollowTheLevelAndCountersTheInventory) {
    SetAmount(InventoryItemType::ZorbelBall, 4);
    SetAmount(InventoryItemType::ZorbelFire, 0);
    OpenLevel(20);
    // Level 20: boosters 1 and 2 unlocked, booster 3 from level 29 on.
    EXPECT_FALSE(Shown(Hud()->boosters.Booster1Locked));
    EXPECT_FALSE(Shown(Hud()->boosters.Booster2Locked));
    EXPECT_TRUE(Shown(Hud()->boosters.Booster3Locked));
    // BoosterBtns counts from 0 while Indicator() counts from 1, so BoosterBtns[2] and
    // Indicator(3) belong to the same booster.
    EXPECT_FALSE(Hud()->BoosterBtns[2]->interactable());
    EXPECT_FALSE(Indicator(3)->gameObject()->activeSelf());
    EXPECT_EQ(Indicator(1)->CountText->text(), "4");
    EXPECT_EQ(Indicator(1)->sprite(), Hud()->boosters.BoosterIndicatorBg);
    EXPECT_EQ(Indicator(2)->sprite(), Hud()->boosters.BoosterIndicatorAddBg) << "an empty booster shows the '+' look";
    EXPECT_FALSE(Indicator(2)->CountText->gameObject()->activeSelf());
    // The locked booster stays locked whatever unlocks the others.
    Hud()->SetBoosterButtonsInteractable(true);
    EXPECT_TRUE(Hud()->BoosterBtns[0]->interactable());
    EXPECT_FALSE(Hud()->BoosterBtns[2]->interactable());
}

TEST_F(BoosterScene, OnItsUnlockLevelABoosterIsFreeAndUnlimited) {
    for (int booster : {1, 2, 3}) {
        SCOPED_TRACE(booster);
        // With nothing in stock, the arming below can only come from the unlock level's free use.
        SetAmount(Item(booster), 0);
        // Pairs each booster with its own unlock level: 1 with 9, 2 with 19, 3 with 29.
        OpenLevel(booster == 1 ? 9 : booster == 2 ? 19 : 29);
        BoosterIndicator* indicator = Indicator(booster);
        EXPECT_TRUE(Shown(indicator->Ininity));
        EXPECT_FALSE(indicator->CountText->gameObject()->activeSelf());

        Hud()->BoosterButtonClicked(booster);
        EXPECT_TRUE(Carries(ArmedObject(booster))) << "armed with an empty inventory";
        EXPECT_EQ(Dialogs()->CountOf("BuyBooster"), 0);
        EXPECT_TRUE(Shown(Hud()->boosters.BoosterCancelBtn));
        EXPECT_TRUE(Main()->TimerInstance()->SpecialBlock) << "the level clock stands while a booster is armed";
        // Books a use directly, without firing a ball. The second call shows that the first did
        // not use up the free supply.
        Hud()->BoosterCountersFix(booster);
        Hud()->BoosterCountersFix(booster);
        EXPECT_EQ(Amount(Item(booster)), 0);
        EXPECT_TRUE(Shown(indicator->Ininity)) << "still unlimited after uses";
        Hud()->boosters.CancelBoosterButtonClicked();
        // Googletest sets the fixture up once per test, so each round rebuilds it by hand. Ending
        // on SetUp leaves a live fixture for the framework's own TearDown after the last round.
        TearDown();
        SetUp();
    }
}

TEST_F(BoosterScene, AnEmptyBoosterOffersItsPackAndBuysItWithCoins) {
    SetAmount(InventoryItemType::ZorbelBall, 0);
    SetAmount(InventoryItemType::Coins, 1000);
    // Level 10 is just past booster 1's unlock level 9: the button is open, but its use is no
    // longer unlimited.
    OpenLevel(10);
    const Package pack = SalesData::GetBoosterPackage(InventoryItemType::ZorbelBall);
    Hud()->BoosterButtonClicked(1);
    EXPECT_FALSE(Carries("ZorbelBallBomb")) << "nothing is armed before the pack is bought";
    EXPECT_EQ(Dialogs()->CountOf("BuyBooster"), 1);
    // Gives the offer up to 60 frames, 1.2 s at 0.02 s a frame, to appear and finish its reveal
    // before its button is pressed.
    ASSERT_TRUE(RunUntil([] { return Dialogs()->CurrentDialog() && Dialogs()->CurrentDialog()->revealed(); }, 60));
    EXPECT_EQ(Dialogs()->CurrentDialog()->name(), "BuyBoosterDialog");

    // Drops what was recorded while the level opened, so the reports found below belong to the
    // purchase.
    PindleGame::instance().ClearRecords();
    ASSERT_TRUE(engine::ui::UiDriver(host()).Click("BuyBoosterDialog/TopSection/OkButton"));
    ASSERT_TRUE(RunUntil([] { return Carries("ZorbelBallBomb"); }, 60)) << "the pack is bought once the offer has gone";
    EXPECT_EQ(Amount(InventoryItemType::Coins), 1000 - pack.CostInCoins);
    std::vector<std::string> reports;
    // Joins each record into one "call:name" string so that a single find matches both parts; the
    // order of the reports is not checked.
    for (const auto& r : PindleGame::instance().records()) reports.push_back(r.call + ":" + r.name);
    EXPECT_NE(std::find(reports.begin(), reports.end(), "SpendVirtualCurrency:Booster_ZorbelBall"), reports.end());
    EXPECT_NE(std::find(reports.begin(), reports.end(), "UMBuyItem:ZorbelBall"), reports.end());
    EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), pack.Count);
    EXPECT_EQ(Indicator(1)->CountText->text(), std::to_string(pack.Count));
    EXPECT_TRUE(Carries("ZorbelBallBomb")) << "the bought booster is armed at once";

    // A use spends one item and reports it.
    PindleGame::instance().ClearRecords();
    Hud()->BoosterCountersFix(1);
    EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), pack.Count - 1);
    EXPECT_EQ(Indicator(1)->CountText->text(), std::to_string(pack.Count - 1));
    EXPECT_EQ(Main()->boosterUsedCounter, 1);
    // A fatal check, because calling back() on an empty list is undefined.
    ASSERT_FALSE(PindleGame::instance().records().empty());
    EXPECT_EQ(PindleGame::instance().records().back().call, "UMUse");
}

TEST_F(BoosterScene, APaymentThatFailsLeavesTheInventoryAsItWas) {
    for (bool mainland : {false, true}) {
        SCOPED_TRACE(mainland);
        SetAmount(InventoryItemType::ZorbelBall, 0);
        // The case depends on the pack costing more than 100 coins; a cheaper pack would be bought
        // and fail the checks below.
        SetAmount(InventoryItemType::Coins, 100);
        OpenLevel(10);
        // Set after OpenLevel, so the value chosen for this round is not yet in force while the
        // level opens.
        WGameSettings::isMainland = mainland;
        // Calls the purchase handler directly and never opens the offer by its button, so the
        // single BuyBooster dialog counted below can only come from the failed payment.
        Hud()->boosters.BoosterDialogBuyButton(SalesData::GetBoosterPackage(InventoryItemType::ZorbelBall));
        EXPECT_EQ(Amount(InventoryItemType::Coins), 100);
        EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), 0);
        EXPECT_FALSE(Carries("ZorbelBallBomb"));
        if (mainland) {
            EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("NotEnoughCoins"));
            EXPECT_EQ(Dialogs()->CountOf("BuyBooster"), 1) << "the offer comes back";
        } else {
            EXPECT_EQ(Dialogs()->CountOf("BuyCoins"), 1) << "the coin store opens";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(BoosterScene, MainlandFreeChargesCostAnAdvertAndGoBeforeItems) {
    WGameSettings::isMainland = true;
    // Two items make the source of each use visible: the first use leaves 2 because it takes the
    // free charge, the second leaves 1.
    SetAmount(InventoryItemType::ZorbelBall, 2);
    OpenLevel(10);
    EXPECT_EQ(Hud()->boosters.GeFreeBoostersNumber(1), 1);
    EXPECT_EQ(Hud()->boosters.GeFreeBoostersNumber(3), 0) << "booster 3 is still locked";
    EXPECT_TRUE(Shown(Indicator(1)->FreeImage));
    EXPECT_EQ(Indicator(1)->FreeImageText->text(), WLocalization::Get("Ads"));

    // No advert network: the charge stays and the player is told.
    Hud()->BoosterButtonClicked(1);
    EXPECT_FALSE(Carries("ZorbelBallBomb"));
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("NoAds"));
    EXPECT_EQ(Hud()->boosters.GeFreeBoostersNumber(1), 1);

    // A watched video arms it; the use takes the free charge, not an item.
    auto adverts = std::make_unique<ScriptedAdverts>();
    adverts->video = true;
    // The bridge takes ownership on the next line, so this plain pointer is kept to read the
    // counter. It stays valid only until another bridge is set, which TearDown does.
    ScriptedAdverts* ads = adverts.get();
    IAdvertBridge::Set(std::move(adverts));
    PindleGame::instance().ClearRecords();
    Hud()->BoosterButtonClicked(1);
    // ScriptedAdverts calls back from inside the show call, so the booster can be checked at once,
    // with no frames run in between.
    EXPECT_EQ(ads->shown, 1);
    EXPECT_TRUE(Carries("ZorbelBallBomb"));
    bool reported = false;
    // Looks through all the records, so other reports made by the same click do not matter.
    for (const auto& r : PindleGame::instance().records())
        if (r.name == "WatchVideoAds") reported = true;
    EXPECT_TRUE(reported);
    Hud()->BoosterCountersFix(1);
    EXPECT_EQ(Hud()->boosters.GeFreeBoostersNumber(1), 0);
    EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), 2);
    EXPECT_FALSE(Shown(Indicator(1)->FreeImage)) << "the last free charge gone, the count shows again";
    EXPECT_EQ(Indicator(1)->CountText->text(), "2");
    Hud()->BoosterCountersFix(1);
    EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), 1);
}

TEST_F(BoosterScene, AnAdvertClosedWithoutItsRewardArmsNothing) {
    WGameSettings::isMainland = true;
    OpenLevel(10);
    auto adverts = std::make_unique<ScriptedAdverts>();
    // Only the interstitial is loaded, so the click has to fall back on it, and rewarded = false
    // makes it close without granting anything.
    adverts->interstitial = true;
    adverts->rewarded = false;
    IAdvertBridge::Set(std::move(adverts));
    Hud()->BoosterButtonClicked(1);
    EXPECT_FALSE(Carries("ZorbelBallBomb"));
    // The charge is still there, so the player can try again.
    EXPECT_EQ(Hud()->boosters.GeFreeBoostersNumber(1), 1);
    EXPECT_EQ(Dialogs()->CurrentDialog(), nullptr) << "the blocking dialog is closed";
}

TEST_F(BoosterScene, CancellingGivesTheBallBackAsItWas) {
    SetAmount(InventoryItemType::ZorbelBall, 1);
    OpenLevel(10);
    // Arming changes the type of the loaded ball itself, so the old type is kept here to compare
    // after the cancel.
    const WBallType before = Loaded()->type;
    Hud()->BoosterButtonClicked(1);
    EXPECT_EQ(Loaded()->type, WBallType::fire_ball);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_FALSE(Hud()->BoosterBtns[0]->interactable());
    // Lets the armed booster live through a frame, so the cancel undoes one already in play and
    // not one created a moment ago.
    host().RunFrame();

    Hud()->boosters.CancelBoosterButtonClicked();
    host().RunFrame();
    EXPECT_EQ(Loaded()->type, before);
    EXPECT_FALSE(Carries("ZorbelBallBomb"));
    EXPECT_TRUE(Main()->listOfCreatedBoosters.empty());
    EXPECT_FALSE(Shown(Hud()->boosters.BoosterCancelBtn));
    EXPECT_TRUE(Hud()->BoosterBtns[0]->interactable());
    EXPECT_NE(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_FALSE(Main()->TimerInstance()->SpecialBlock);
    EXPECT_EQ(Amount(InventoryItemType::ZorbelBall), 1) << "a cancelled booster is not spent";
}

TEST_F(BoosterScene, AFullChakraMeterRefusesBoosterClicks) {
    // An item in stock rules out the empty-booster path, so the refusal can only come from the
    // meter.
    SetAmount(InventoryItemType::ZorbelBall, 1);
    OpenLevel(10);
    // The meter is static and is filled directly, 1.0 being full, so no balls have to be shot to
    // charge it.
    WChakraNew::currentProgress = 1.0f;
    Hud()->BoosterButtonClicked(1);
    EXPECT_FALSE(Carries("ZorbelBallBomb"));
    // The log line tells a refused click from one that was never handled. It is matched as text,
    // so rewording the message breaks this check.
    EXPECT_TRUE(m_log->Contains("BoosterButtonClicked========>error state"));
}

}  // namespace
}  // namespace boosters_test

namespace boosters_test {

// The booster row and the crystal by the screen's shape: on the screen, clear of each other,
// and in landscape beside the play area (the level's column in the middle of the screen, as
// wide as an upright screen of the same height) rather than in the screen's far corners.
struct ScreenShape {
    // Screen size in pixels.
    int width, height;
};

// Each test runs once per ScreenShape, on top of the level helpers of BoosterScene.
class BoosterDockTest : public BoosterScene, public testing::WithParamInterface<ScreenShape> {
protected:
    // Starts from the base configuration and replaces only the size, so the shapes differ in
    // nothing else.
    engine::EngineConfig Config() override {
        engine::EngineConfig c = BoosterScene::Config();
        c.width = GetParam().width;
        c.height = GetParam().height;
        return c;
    }
};

TEST_P(BoosterDockTest, TheBoostersAndTheCrystalStandOnTheScreenClearOfEachOtherAndOfThePlayArea) {
    // Level 30 is past all three unlock levels, 9, 19 and 29, so no booster is locked.
    OpenLevel(30);
    ASSERT_NE(WChakraNew::instance(), nullptr);
    const float w = float(GetParam().width), h = float(GetParam().height);
    std::vector<std::pair<std::string, testing_support::ScreenBox>> boxes;
    for (size_t b = 0; b < Hud()->BoosterBtns.size(); ++b)
        boxes.emplace_back("booster " + std::to_string(b + 1), testing_support::RectOnScreen(Hud()->BoosterBtns[b]->gameObject()));
    const testing_support::ScreenBox crystal = testing_support::RectOnScreen(WChakraNew::instance()->gameObject());
    // The crystal must stay last: the landscape loop below skips the final entry to visit the
    // boosters alone.
    boxes.emplace_back("crystal", crystal);
    ASSERT_EQ(boxes.size(), 4u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& [name, box] = boxes[i];
        EXPECT_GT(box.w, 0.0f) << name;
        EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= w && box.top() <= h)
            << name << " leaves the screen: " << box.x << ".." << box.right() << " x " << box.y << ".." << box.top();
        // Starting at i + 1 compares each pair once and never a box with itself: six pairs for
        // four boxes.
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const auto& other = boxes[j].second;
            // Two boxes are clear of each other when one lies wholly to one side, above or below.
            // Edges that just touch count as apart.
            const bool apart = box.right() <= other.x || other.right() <= box.x || box.top() <= other.y || other.top() <= box.y;
            EXPECT_TRUE(apart) << name << " overlaps " << boxes[j].first;
        }
    }
    // An upright screen skips these checks, since the play column there takes the full width and
    // leaves no room beside it.
    if (w > h) {
        // Half the width of the play column. At 1280x720 the column is 720 * 720 / 1280 = 405
        // wide, so half is 202.5 and it spans 437.5 to 842.5 around the centre at 640.
        const float half = h * 720.0f / 1280.0f * 0.5f;
        for (size_t b = 0; b + 1 < boxes.size(); ++b) {
            // One pixel of slack covers rounding: at 1280x720 a booster may reach 438.5.
            EXPECT_LE(boxes[b].second.right(), w * 0.5f - half + 1) << boxes[b].first << " stands in the play area";
            // At most a fifth of the screen's width away from the column: 437.5 - 256 = 181.5 is
            // the furthest left a booster may start.
            EXPECT_GE(boxes[b].second.x, w * 0.5f - half - 0.2f * w) << boxes[b].first << " is stranded in the corner";
        }
        // The same limits mirrored on the right: the crystal starts at 841.5 or later and ends by
        // 1098.5.
        EXPECT_GE(crystal.x, w * 0.5f + half - 1) << "the crystal stands in the play area";
        EXPECT_LE(crystal.right(), w * 0.5f + half + 0.2f * w) << "the crystal is stranded in the corner";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoosterDockTest, testing::Values(ScreenShape{720, 1280}, ScreenShape{1280, 720}),
                         [](const testing::TestParamInfo<ScreenShape>& info) {
                             // Names the cases 720x1280 and 1280x720. Googletest wants unique
                             // names of letters, digits and underscores, which is why an x joins
                             // the numbers.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace boosters_test
