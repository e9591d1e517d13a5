// The weekly VIP and the special packages paid while no popup waited for them (the game was
// killed between the payment and the grant) are granted at the next start, once; the settings
// popup's advert checks show in a debug build only.
#include "DialogTest.h"

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/PindleGame.h"
#include "backend/SalesData.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/PendingPurchaseDao.h"
#include "engine/WallClock.h"
#include "ui/OfferDialogs.h"
#include "ui/SettingsDialogScript.h"
#include "ui/WeeklyVipHelper.h"

namespace dialogs_test {

namespace {

// Builds the receipt as compact JSON. The purchase time is a fixed 1, so two receipts differ only
// by order and product.
std::string Receipt(const std::string& order, const std::string& product) {
    return nlohmann::json{{"orderId", order}, {"productId", product}, {"purchaseTime", 1}}.dump();
}

class OfferGrantsTest : public DialogTest {
protected:
    // The granters are installed before any test starts the bridge, because that start is the
    // moment at which pending purchases are handed out.
    void SetUp() override {
        DialogTest::SetUp();
        DatabaseManager::Instance();
        SalesData::EnsureBuilt();
        // As the game's start-up wiring installs it.
        OfferPurchaseGranters::Install();
    }
    // Leaves a purchase in the paid state with nobody waiting for it. The clock gives
    // microseconds, so the division turns them into whole seconds. A failed ASSERT in here ends
    // only this helper, though the test is still marked as failed.
    void Pay(const std::string& order, const std::string& product) {
        const int64_t now = engine::WallClock::UtcNowMicros() / 1000000;
        ASSERT_TRUE(PendingPurchaseDao::RecordPaid(order, product, Receipt(order, product), now));
    }
    // The plugin answers from a thread of its own: frames run until it has, or 8 s have gone.
    bool RunUntilAnswered(const std::function<bool()>& pred) {
        // The limit is measured on the real clock, not in frames, since the answer comes from
        // another thread and simulated time says nothing about its progress. The 1 ms sleep gives
        // that thread room to run, and the last call of pred decides the result.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!pred() && std::chrono::steady_clock::now() < end) {
            host().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return pred();
    }
    // A start of the bridge, which grants what is still pending.
    void StartBridge() {
        PindleGame::instance();
        ASSERT_TRUE(RunUntilAnswered([] { return PindleGame::instance().IsReady(); }));
        host().RunFrames(3);
    }
    void StopBridge() {
        // The extra frame lets the destruction take effect, so the next StartBridge begins with a
        // bridge of its own.
        engine::Object::Destroy(PindleGame::instance().gameObject());
        host().RunFrames(1);
    }
};

TEST_F(OfferGrantsTest, APendingVipAndSpecialPackageAreGrantedOnceAtTheNextStart) {
    ASSERT_FALSE(SalesData::WeeklyVipSKU.empty());
    ASSERT_GE(SalesData::Packages.size(), 2u);
    const BundlePackage& bundle = SalesData::Packages[1];
    Pay("V", SalesData::WeeklyVipSKU);
    Pay("B", bundle.BundleId);
    InventoryHelper& inventory = InventoryHelper::Instance();
    // The amounts are read before the first start and serve both rounds. The second start must
    // therefore still find coins + bundle.Coins; a repeated grant would show as coins + 2 *
    // bundle.Coins.
    const int coins = inventory.GetItemAmount(InventoryItemType::Coins);
    const int rockets = inventory.GetItemAmount(InventoryItemType::StartRocket);
    EXPECT_FALSE(WeeklyVipHelper::IsWeeklyVip());

    // Round 0 grants the two payments and round 1 finds them already marked as granted and must
    // change nothing.
    for (int start = 0; start < 2; ++start) {
        StartBridge();
        EXPECT_TRUE(WeeklyVipHelper::IsWeeklyVip()) << start;
        EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::Coins), coins + bundle.Coins) << start;
        EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::StartRocket), rockets + bundle.BoosterCount) << start;
        EXPECT_EQ(PendingPurchaseDao::Find("V")->State, PurchaseState::Granted);
        EXPECT_EQ(PendingPurchaseDao::Find("B")->State, PurchaseState::Granted);
        StopBridge();
    }
}

// A false answer means that this granter did not take the product, and the VIP check shows that
// nothing was handed out on the way.
TEST_F(OfferGrantsTest, OtherProductsAreLeftToTheirOwnGranters) {
    EXPECT_FALSE(OfferPurchaseGranters::Grant(""));
    EXPECT_FALSE(OfferPurchaseGranters::Grant("not.a.product"));
    EXPECT_FALSE(WeeklyVipHelper::IsWeeklyVip());
}

TEST_F(OfferGrantsTest, TheAdvertChecksShowInADebugBuildOnlyAndOnlyLogTheirResult) {
    for (bool debug : {false, true}) {
        // Set before the popup is opened, and the popup is closed at the end of each round, so
        // each one is built under its own flag.
        PindleGame::instance().isDebug = debug;
        Dialogs()->ShowSettingsDialog();
        ASSERT_TRUE(host().RunUntil([] { return Revealed("SettingsDialog"); }, 120));
        EXPECT_EQ(Exists("SettingsDialog/TopSection/ShowInterstitialButton"), debug);
        EXPECT_EQ(Exists("SettingsDialog/TopSection/ShowRewardedVideoButton"), debug);
        if (debug) {
            const int coins = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
            ASSERT_TRUE(ui().Click("SettingsDialog/TopSection/ShowInterstitialButton"));
            // The log line is the only sign that the advert has answered, so the test waits for it
            // before it goes on to the next button.
            ASSERT_TRUE(RunUntilAnswered([&] { return m_log->Contains("Pindle Interstitial Ad=====>"); }));
            host().RunFrames(30);  // the advert's own screen goes
            ASSERT_TRUE(ui().Click("SettingsDialog/TopSection/ShowRewardedVideoButton"));
            ASSERT_TRUE(RunUntilAnswered([&] { return m_log->Contains("Pindle Show RewardAd Ad=====>"); }));
            EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins) << "no reward";
        }
        ASSERT_TRUE(ui().Click("SettingsDialog/TopSection/CloseButton"));
        // Waits until the old popup has gone; otherwise the next round's lookups by name could
        // find this one instead of the new one.
        ASSERT_TRUE(host().RunUntil([] { return !Exists("SettingsDialog"); }, 120));
    }
}

}  // namespace
}  // namespace dialogs_test
