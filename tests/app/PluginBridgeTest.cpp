// The plugin bridge: set-up, results recorded on the plugin's thread and delivered on the main
// thread in the next frame, and the desktop stand-in behind it.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "PluginBridgeFixture.h"
#include "ShellTestFixture.h"
#include "app/PindleGame.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/PendingPurchaseDao.h"
#include "core/WLocalization.h"
#include "engine/Application.h"
#include "platform/DesktopPlugin.h"
#include "platform/PlatformMessages.h"
#include "support/RefusedWrites.h"

using namespace tamrik;
using platform::IPluginCallback;
using platform::PluginArgs;

using shell_test::BridgeTest;
using shell_test::ScriptedPlugin;

// The bridge and its plugin are made inside the first Bridge() call, so the variables only need to
// be set around it. The InitGame arguments still hold the values after unsetenv, which shows they
// were read by then.
TEST_F(BridgeTest, SetUpStartsThePluginWithTheBuildValuesAndKeepsThemOutOfTheLog) {
    // The space after the comma is deliberate: the plugin must get "coins_big" without it, so the
    // list is split and trimmed.
    setenv("TAMRIK_STORE_SKUS", "coins_small, coins_big", 1);
    setenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID", "secret-rewarded-unit", 1);
    setenv("TAMRIK_PINDLE_DEBUG", "1", 1);
    PindleGame& bridge = Bridge();
    unsetenv("TAMRIK_STORE_SKUS");
    unsetenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID");
    unsetenv("TAMRIK_PINDLE_DEBUG");

    // No frame has run yet and the fixture reports the start from a detached thread, so the bridge
    // has to take that report in without the help of the frame loop.
    EXPECT_TRUE(bridge.IsReady());
    EXPECT_EQ(PindleGame::Instance(), &bridge);
    ASSERT_EQ(CallNames(), std::vector<std::string>{"InitGame"});
    const PluginArgs init = ArgsOf("InitGame");
    // The last of the eight arguments, index 7, is the callback pointer that the scripted plugin
    // keeps. FromPlugin fails its own assertion without it.
    ASSERT_EQ(init.size(), 8u);
    EXPECT_EQ(std::get<std::vector<std::string>>(init[0]), (std::vector<std::string>{"coins_small", "coins_big"}));
    EXPECT_EQ(std::get<std::string>(init[4]), "secret-rewarded-unit");
    EXPECT_TRUE(m_log->Contains("Pindle Start initialization"));
    for (const auto& line : m_log->messages()) EXPECT_EQ(line.find("secret-rewarded-unit"), std::string::npos) << line;

    // A second bridge object removes itself.
    engine::GameObject* other = engine::GameObject::Create("Other bridge");
    other->AddComponent<PindleGame>();
    host().RunFrames(1);
    EXPECT_EQ(PindleGame::Instance(), &bridge);
    // A second InitGame would hand the plugin a second callback, so the surplus component has to
    // go without starting the plugin again.
    EXPECT_EQ(CallNames().size(), 1u);
}

TEST_F(BridgeTest, AClosedAdvertRunsTheHeldCallbackOnceOnTheMainThreadInTheNextFrame) {
    PindleGame& bridge = Bridge();
    std::vector<std::thread::id> runs;
    bridge.ShowInterstitial(PindleAdPosition::POSITION_LEVEL_FINISH, [&](bool closed) {
        EXPECT_TRUE(closed);
        runs.push_back(std::this_thread::get_id());
    });
    // The enum overload turns POSITION_LEVEL_FINISH into the text "LevelFinish" before the plugin
    // sees it. The other tests pass such position texts directly.
    EXPECT_EQ(std::get<std::string>(ArgsOf("ShowInterstitial").at(0)), "LevelFinish");

    // FromPlugin joins its thread before it returns, so both closes are recorded when the next
    // check runs. An empty list there means delivery is waiting for a frame, not that the thread
    // is late.
    FromPlugin([](IPluginCallback& cb) { cb.onInterstitialAdClosed(""); });
    FromPlugin([](IPluginCallback& cb) { cb.onInterstitialAdClosed(""); });
    EXPECT_TRUE(runs.empty());  // nothing runs on the plugin's thread
    host().RunFrames(1);
    ASSERT_EQ(runs.size(), 1u);  // two closes before one delivery: one run
    EXPECT_EQ(runs[0], std::this_thread::get_id());
    // Further frames without a new close must not run it again, so delivery has to clear the
    // recorded close.
    host().RunFrames(2);
    EXPECT_EQ(runs.size(), 1u);

    // The callback stays held: a later close runs it again.
    FromPlugin([](IPluginCallback& cb) { cb.onInterstitialAdClosed(""); });
    host().RunFrames(1);
    EXPECT_EQ(runs.size(), 2u);
}

// The held callbacks are one per advert kind: the second interstitial replaces the first, while
// the rewarded video keeps its own. Both closes arrive in one go and are delivered in the same
// frame.
TEST_F(BridgeTest, TheLatestShowCallOwnsTheCloseAndTheRewardFlagIsPassedOn) {
    PindleGame& bridge = Bridge();
    std::vector<std::string> runs;
    bridge.ShowInterstitial("InGame", [&](bool) { runs.push_back("first"); });
    bridge.ShowInterstitial("InGame", [&](bool) { runs.push_back("second"); });
    bridge.ShowRewardedVideo("FreeLife", [&](bool rewarded) { runs.push_back(rewarded ? "rewarded" : "not rewarded"); });
    FromPlugin([](IPluginCallback& cb) {
        cb.onInterstitialAdClosed("");
        cb.onRewardedAdClosed(false, "");
    });
    host().RunFrames(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"second", "not rewarded"}));
}

// The callbacks are registered, and the results reported, in exactly the reverse of the expected
// order. The order seen in the end therefore comes from the bridge's delivery and not from the
// calls.
TEST_F(BridgeTest, DeliveryRunsInAFixedOrderAndAFailingPurchaseCallbackStopsNothing) {
    PindleGame& bridge = Bridge();
    std::vector<std::string> order;
    bridge.ShowExitAd([&] { order.push_back("exit"); });
    bridge.BuyItem("coins_small", [&](bool, const std::string&) {
        order.push_back("purchase");
        // The purchase runs third of four, so "exit" still showing up in the list proves that the
        // exception is caught per callback and does not end the frame's delivery.
        throw std::runtime_error("store page gone");
    });
    bridge.ShowRewardedVideo("InGame", [&](bool) { order.push_back("rewarded"); });
    bridge.ShowInterstitial("InGame", [&](bool) { order.push_back("interstitial"); });
    FromPlugin([](IPluginCallback& cb) {
        cb.OnExitAdClosed();
        // A failed purchase has no order or receipt to check, so it goes straight to the buyer's
        // callback.
        cb.onBuyItemResponse(false, "coins_small", "", "");
        cb.onRewardedAdClosed(true, "");
        cb.onInterstitialAdClosed("");
    });
    host().RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"interstitial", "rewarded", "purchase", "exit"}));
    EXPECT_TRUE(m_log->Contains("error =======>paySUK store page gone"));
}

namespace {

// Builds the JSON text the bridge checks an order against. Passing an order or product that
// differs from the reported one gives a readable receipt that proves something else.
std::string Receipt(const std::string& order, const std::string& product) {
    return nlohmann::json{{"orderId", order}, {"productId", product}, {"purchaseTime", 1}}.dump();
}

}  // namespace

// A paid order is granted once, by the buyer waiting for that product or else by a granter,
// only when its receipt checks out, and consumed after the grant; nothing paid is dropped.
TEST_F(BridgeTest, PaidOrdersAreVerifiedGrantedOnceAndConsumed) {
    setenv("TAMRIK_STORE_SKUS", "coins_small,coins_big", 1);
    PindleGame& bridge = Bridge();
    unsetenv("TAMRIK_STORE_SKUS");
    std::vector<std::string> granted;
    // Returning true tells the bridge that the product was handed out. A granter that does not
    // know the product returns false, as those in the later tests do.
    PindleGame::AddPurchaseGranter([&](const std::string& id) {
        granted.push_back(id);
        return true;
    });
    std::vector<std::pair<bool, std::string>> results;
    auto buyer = [&](bool ok, const std::string& id) { results.emplace_back(ok, id); };
    // Reports one store answer and runs the frame that delivers it. The inner lambda can capture
    // the parameters by reference because FromPlugin joins its thread before report returns.
    auto report = [&](bool ok, std::string product, std::string order, std::string receipt) {
        FromPlugin([&](IPluginCallback& cb) { cb.onBuyItemResponse(ok, product, order, receipt); });
        host().RunFrames(1);
    };
    // Lists the order ids passed to ConsumePurchase, in call order. Granting and consuming are
    // checked apart because a repeated report leads to a second consume but not to a second grant.
    auto consumed = [&] {
        std::vector<std::string> out;
        std::lock_guard<std::mutex> lock(plugin->mutex);
        for (const auto& c : plugin->calls)
            if (c.first == "ConsumePurchase") out.push_back(std::get<std::string>(c.second.at(0)));
        return out;
    };

    // Nobody waits: the granter grants it; a second report of the same order grants nothing.
    report(true, "coins_big", "A", Receipt("A", "coins_big"));
    report(true, "coins_big", "A", Receipt("A", "coins_big"));
    EXPECT_EQ(granted, std::vector<std::string>{"coins_big"});
    // Order A appears twice: the repeat is recognised as already granted, yet the store is told
    // again that it is consumed.
    EXPECT_EQ(consumed(), (std::vector<std::string>{"A", "A"}));

    // The waiting buyer grants its own product; an order for another product does not end its
    // wait and is granted without it; a new purchase replaces the waiting buyer.
    bridge.BuyItem("coins_small", buyer);
    report(true, "coins_big", "B", Receipt("B", "coins_big"));
    EXPECT_TRUE(results.empty());
    report(true, "coins_small", "C", Receipt("C", "coins_small"));
    // Order B added the second coins_big. Order C is missing here because the waiting buyer took
    // it, and a product must go to the buyer or a granter, not to both.
    EXPECT_EQ(granted, (std::vector<std::string>{"coins_big", "coins_big"}));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results.back(), std::make_pair(true, std::string("coins_small")));

    // Orders whose receipt does not prove them are refused, told to the buyer, not consumed.
    struct Bad {
        // The field why is the text expected in the log. The buyer's own text is not compared,
        // only that it was told false.
        std::string product, order, receipt, why;
    };
    // D has a receipt for another order and E one for another product, and both give the same
    // message. F is not JSON. G has a matching receipt, but its product is not in the list set at
    // the top of the test. The last one has no order id at all.
    for (const Bad& bad : std::vector<Bad>{
             {"coins_small", "D", Receipt("other order", "coins_small"), "the receipt belongs to another order"},
             {"coins_small", "E", Receipt("E", "coins_big"), "the receipt belongs to another order"},
             {"coins_small", "F", "not json", "the receipt is not readable"},
             {"gems_huge", "G", Receipt("G", "gems_huge"), "the product is not one the store sells"},
             {"coins_small", "", Receipt("", "coins_small"), "without an order"}}) {
        SCOPED_TRACE(bad.order);
        results.clear();
        bridge.BuyItem(bad.product, buyer);
        // The store reports success in every one of these cases, so the false the buyer gets comes
        // from the bridge's own check.
        report(true, bad.product, bad.order, bad.receipt);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].first);
        EXPECT_TRUE(m_log->Contains(bad.why));
    }
    EXPECT_EQ(granted.size(), 2u);
    // None of D to G was consumed, which leaves those orders open at the store. C was, so a grant
    // by the buyer is followed by a consume just like one by a granter.
    EXPECT_EQ(consumed(), (std::vector<std::string>{"A", "A", "B", "C"}));

    // A failure ends the wait with the store's text.
    results.clear();
    bridge.BuyItem("coins_big", buyer);
    // On a failure the second argument carries the store's message instead of a product id, and
    // the buyer gets it unchanged.
    report(false, "The player cancelled", "", "");
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{false, "The player cancelled"}}));
}

// An order the game kept as paid but could not grant (the grant failed, or the game was killed
// before it) is granted at the next start, once.
TEST_F(BridgeTest, AnOrderLeftPendingIsGrantedOnceAtTheNextStart) {
    // The variable stays set until the end of this test, because every new bridge reads the
    // product list afresh and refuses products that are not on it.
    setenv("TAMRIK_STORE_SKUS", "coins_small", 1);
    PindleGame* bridge = &Bridge();
    int grants = 0;
    PindleGame::AddPurchaseGranter([&](const std::string& id) {
        if (id != "coins_small") return false;
        ++grants;
        return true;
    });
    // The throw makes the buyer's grant fail. The granter would have accepted the product, but
    // grants stays 0: an order that a buyer took and failed on is not passed to a granter in the
    // same session.
    bridge->BuyItem("coins_small", [](bool, const std::string&) { throw std::runtime_error("store page gone"); });
    FromPlugin([](IPluginCallback& cb) { cb.onBuyItemResponse(true, "coins_small", "K", Receipt("K", "coins_small")); });
    host().RunFrames(1);
    EXPECT_EQ(grants, 0);
    ASSERT_TRUE(PendingPurchaseDao::Find("K"));
    EXPECT_EQ(PendingPurchaseDao::Find("K")->State, PurchaseState::Pending);

    // Start 0 grants the pending order and start 1 must leave it alone, so grants is 1 after both
    // rounds. The order's row is kept as Granted, which is what lets a later start tell it from a
    // pending one.
    for (int start = 0; start < 2; ++start) {
        engine::Object::Destroy(bridge->gameObject());
        // The frame lets the destroyed bridge go before Bridge() asks for the instance again. The
        // old pointer is dead from here on, so it is assigned anew.
        host().RunFrames(1);
        bridge = &Bridge();
        host().RunFrames(2);
        EXPECT_EQ(grants, 1) << "start " << start;
        EXPECT_EQ(PendingPurchaseDao::Find("K")->State, PurchaseState::Granted);
    }
    unsetenv("TAMRIK_STORE_SKUS");
}

// A grant whose coins the database refuses (a full disk fails one write and lets the next
// small one through) is not marked granted on its own: the order stays pending, nothing is
// consumed, and it is granted once at the first start where the coins can be stored. A
// database that refuses every write does not even keep the order: the buyer hears it failed
// and the store, never told it was consumed, reports it again.
TEST_F(BridgeTest, AnOrderWhoseGrantCannotBeStoredStaysPendingUntilItCanBe) {
    setenv("TAMRIK_STORE_SKUS", "coins_small", 1);
    PindleGame* bridge = &Bridge();
    InventoryHelper& inventory = InventoryHelper::Instance();
    // The checks compare against this starting amount, so they hold whatever a fresh inventory
    // contains.
    const int coinsBefore = inventory.GetItemAmount(InventoryItemType::Coins);
    PindleGame::AddPurchaseGranter([](const std::string& id) {
        if (id != "coins_small") return false;
        // The granter does not look at whether the coins were stored and returns true in either
        // case. The bridge therefore has to notice the refused write itself and cannot rely on the
        // granter's answer.
        InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, 100, false);
        return true;
    });
    // The fixture's shared state outlives each bridge and its plugin, so this count runs over all
    // the starts in the test.
    auto consumed = [&] {
        int n = 0;
        std::lock_guard<std::mutex> lock(plugin->mutex);
        for (const auto& c : plugin->calls) n += c.first == "ConsumePurchase";
        return n;
    };
    DatabaseManager& db = *DatabaseManager::Instance();
    // The triggers cover only the Inventory table, so the write that keeps the order as pending
    // still succeeds. ABORT undoes the failing statement alone and leaves an open transaction
    // open, so the other writes of the grant are not undone by SQLite.
    for (const char* when : {"INSERT", "UPDATE"})
        db.ExecuteUpdate(std::string("CREATE TEMP TRIGGER refuse_coins_") + when + " BEFORE " + when +
                         " ON Inventory BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    // No BuyItem came before, so the order goes to the granter above.
    FromPlugin([](IPluginCallback& cb) { cb.onBuyItemResponse(true, "coins_small", "K", Receipt("K", "coins_small")); });
    host().RunFrames(1);
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::Coins), coinsBefore);
    ASSERT_TRUE(PendingPurchaseDao::Find("K"));
    EXPECT_EQ(PendingPurchaseDao::Find("K")->State, PurchaseState::Pending);
    EXPECT_EQ(consumed(), 0);
    EXPECT_TRUE(m_log->Contains("none of it is stored"));

    // Still refused at the next start: still pending.
    engine::Object::Destroy(bridge->gameObject());
    host().RunFrames(1);
    bridge = &Bridge();
    host().RunFrames(2);
    EXPECT_EQ(PendingPurchaseDao::Find("K")->State, PurchaseState::Pending);
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::Coins), coinsBefore);

    for (const char* when : {"INSERT", "UPDATE"}) db.ExecuteUpdate(std::string("DROP TRIGGER refuse_coins_") + when);
    // Start 0 stores the 100 coins and consumes the order. Start 1 must add neither coins nor a
    // consume, so both rounds expect the same numbers.
    for (int start = 0; start < 2; ++start) {
        engine::Object::Destroy(bridge->gameObject());
        host().RunFrames(1);
        bridge = &Bridge();
        host().RunFrames(2);
        EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::Coins), coinsBefore + 100) << "start " << start;
        EXPECT_EQ(PendingPurchaseDao::Find("K")->State, PurchaseState::Granted);
        EXPECT_EQ(consumed(), 1);
    }

    // Every write refused: the order is not kept, the buyer is told, nothing is consumed.
    std::vector<std::pair<bool, std::string>> results;
    {
        // The refusal has to span the frame as well, because that is when the bridge tries to keep
        // and grant the order. The block ends before the checks read the database.
        testing_support::RefusedWrites refused;
        bridge->BuyItem("coins_small", [&](bool ok, const std::string& text) { results.emplace_back(ok, text); });
        // The newest bridge's InitGame replaced the callback pointer in the shared state, so this
        // reaches the current bridge and not a destroyed one.
        FromPlugin([](IPluginCallback& cb) { cb.onBuyItemResponse(true, "coins_small", "L", Receipt("L", "coins_small")); });
        host().RunFrames(1);
    }
    EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{false, "Purchase failed"}}));
    EXPECT_FALSE(PendingPurchaseDao::Find("L"));
    EXPECT_EQ(inventory.GetItemAmount(InventoryItemType::Coins), coinsBefore + 100);
    EXPECT_EQ(consumed(), 1);
    unsetenv("TAMRIK_STORE_SKUS");
}

TEST_F(BridgeTest, StorePricesAndSubscriptionStatesChangeGameStateOnlyInTheFrame) {
    PindleGame& bridge = Bridge();
    FromPlugin([](IPluginCallback& cb) {
        // The two lists are paired by index: coins_small with $0.99, null with $5, coins_big with
        // null, and coins_small again with $1.99. Only the first pair is complete and new.
        cb.onSkuDetailsResponse({std::string("coins_small"), std::nullopt, std::string("coins_big"), std::string("coins_small")},
                                {std::string("$0.99"), std::string("$5"), std::nullopt, std::string("$1.99")});
        cb.onSubsItemStateUpdate("weekly_vip", true, 1767000000);
    });
    EXPECT_TRUE(bridge.OnlinePrices.empty());
    EXPECT_TRUE(meta.vipUpdates.empty());
    host().RunFrames(1);
    // Null entries are skipped; the first price of an id stays.
    EXPECT_EQ(bridge.OnlinePrices, (std::map<std::string, std::string>{{"coins_small", "$0.99"}}));
    ASSERT_EQ(meta.vipUpdates.size(), 1u);
    EXPECT_EQ(meta.vipUpdates[0], std::make_pair(true, int64_t(1767000000)));
}

// These calls reach the plugin on the calling thread, so the arguments can be read back without
// running a frame. std::get checks the type as well as the value, since it throws when the
// argument holds another type.
TEST_F(BridgeTest, ReportsAndNotificationsPassTheirArgumentsInOrder) {
    PindleGame& bridge = Bridge();
    bridge.LevelUp(12, "Stars: 3");
    bridge.UMPay(199.0, 500.0);
    bridge.CreateLocalNotification(3600, std::nullopt, false, false, std::string("Lives are full"), 2);
    const PluginArgs levelUp = ArgsOf("LevelUp");
    EXPECT_EQ(std::get<int32_t>(levelUp.at(0)), 12);
    EXPECT_EQ(std::get<std::string>(levelUp.at(1)), "Stars: 3");
    const PluginArgs pay = ArgsOf("UMPay");
    ASSERT_EQ(pay.size(), 3u);
    EXPECT_EQ(std::get<double>(pay[0]), 199.0);
    // UMPay is called with two numbers, but the plugin gets a third argument, the integer 1.
    EXPECT_EQ(std::get<int32_t>(pay[2]), 1);
    const PluginArgs note = ArgsOf("CreateLocalNotification");
    ASSERT_EQ(note.size(), 6u);
    EXPECT_EQ(std::get<int32_t>(note[0]), 3600);
    EXPECT_EQ(std::get<std::string>(note[1]), WLocalization::Get("zorbel"));  // no title: the game's title
    EXPECT_EQ(std::get<std::string>(note[4]), "Lives are full");
    EXPECT_EQ(std::get<int32_t>(note[5]), 2);
    EXPECT_TRUE(bridge.IsPayUser());
    EXPECT_EQ(bridge.FCMRegistrationToken(), "token");
    EXPECT_EQ(bridge.GetVersionCode(), 42);
    // The text has a space after each colon and none after the comma, and all values are quoted,
    // so "1" stays a string.
    EXPECT_EQ(PindleGame::DictionaryToJsonText({{"a", "1"}, {"b", "x"}}), "{\"a\": \"1\",\"b\": \"x\"}");
}

TEST_F(BridgeTest, BeforeThePluginReportsItsStartEveryCallIsDropped) {
    // This must be set before the first Bridge() call, because InitGame reads it only once. The
    // plugin still stores the callback, which makes the late report further down possible.
    plugin->reportInit = false;
    PindleGame& bridge = Bridge();
    EXPECT_FALSE(bridge.IsReady());
    bridge.Event("ChangeName", "x");
    bridge.CreateLocalNotification(60, std::string("t"), false, false, std::string("m"), 1);
    // The plugin would answer true, 42 and "token". The bridge gives false, -1 and no value
    // instead, without asking it.
    EXPECT_FALSE(bridge.IsPayUser());
    EXPECT_EQ(bridge.GetVersionCode(), -1);
    EXPECT_EQ(bridge.FCMRegistrationToken(), std::nullopt);
    EXPECT_EQ(CallNames(), std::vector<std::string>{"InitGame"});
    EXPECT_TRUE(bridge.records().empty());

    // A late start report makes the bridge usable.
    FromPlugin([](IPluginCallback& cb) { cb.onInitOver(); });
    host().RunFrames(1);
    EXPECT_TRUE(bridge.IsReady());
    bridge.Event("ChangeName", "x");
    EXPECT_EQ(CallNames().back(), "UMEvent");
}

TEST_F(BridgeTest, WithoutAPluginTheExitAdvertEndsTheGameAtOnce) {
    // This replaces the scripted factory from SetUp and has to come before Bridge(), which is when
    // the plugin is made.
    platform::NativePlugin::SetFactory([] { return std::unique_ptr<platform::INativePlugin>(); });
    bool called = false;
    Bridge().ShowExitAd([&] { called = true; });
    host().RunFrames(1);
    // With no advert to wait for, the game quits instead of calling back, so a caller cannot count
    // on its exit callback to run.
    EXPECT_FALSE(called);
    EXPECT_TRUE(engine::Application::isQuitting());
}

// ---- the desktop stand-in ----

namespace {

// Views that answer the placeholder and the sandbox store at once, with a fixed answer.
struct AnsweringViews : platform::IStandInViews {
    // Read at each purchase, so a test can switch from accepting to declining between two BuyItem
    // calls.
    bool confirm = true;
    std::vector<std::string> shown;
    void ShowAdvert(platform::AdvertKind kind, const std::string& position, std::function<void(bool)> done) override {
        shown.push_back(std::string(platform::AdvertKindName(kind)) + "@" + position);
        done(true);
    }
    void ConfirmPurchase(const std::string& productId, bool, std::function<void(bool)> done) override {
        shown.push_back("buy " + productId);
        done(confirm);
    }
};

class DesktopBridgeTest : public shell_test::ShellTest {
protected:
    // The cast is unchecked. It holds because this fixture sets no factory of its own, unlike
    // BridgeTest, so it must not be used in a test that installs another plugin.
    platform::DesktopPlugin& Plugin() { return *static_cast<platform::DesktopPlugin*>(PindleGame::instance().plugin()); }
    // Lets the plugin's thread make its callbacks, then delivers them.
    void Settle() {
        // The wait has to come first: a frame run before the plugin's thread has made its
        // callbacks would find nothing to deliver.
        Plugin().WaitIdle();
        host().RunFrames(1);
    }
    // Reads a file with one JSON value per line. A file that does not exist gives an empty list,
    // while a broken line throws and fails the test.
    std::vector<nlohmann::json> Lines(const std::string& file) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir() + "/" + file);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

}  // namespace

TEST_F(DesktopBridgeTest, WithTheStandInOffAnAdvertWithoutItsUnitIdClosesAtOnceUnrewarded) {
    setenv("TAMRIK_DESKTOP_ADVERT_STAND_IN", "false", 1);
    PindleGame& bridge = PindleGame::instance();
    unsetenv("TAMRIK_DESKTOP_ADVERT_STAND_IN");
    ASSERT_TRUE(bridge.IsReady());
    EXPECT_FALSE(bridge.IsRewardedVideoLoaded());
    std::optional<bool> result;
    bridge.ShowRewardedVideo("FreeLife", [&](bool rewarded) { result = rewarded; });
    Settle();
    // An empty optional does not equal false, so this also fails if the callback did not run at
    // all.
    EXPECT_EQ(result, false);
}

TEST_F(DesktopBridgeTest, ThePlaceholderAdvertAndTheSandboxStoreAnswerThroughTheBridge) {
    setenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID", "unit", 1);
    setenv("TAMRIK_STORE_SKUS", "coins_small", 1);
    setenv("TAMRIK_STORE_SUBS_SKUS", "weekly_vip", 1);
    AnsweringViews views;
    platform::StandInViews::Install(&views);
    PindleGame& bridge = PindleGame::instance();
    unsetenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID");
    unsetenv("TAMRIK_STORE_SKUS");
    unsetenv("TAMRIK_STORE_SUBS_SKUS");

    EXPECT_TRUE(bridge.IsRewardedVideoLoaded());
    std::optional<bool> rewarded;
    bridge.ShowRewardedVideo("FreeLife", [&](bool r) { rewarded = r; });
    Settle();
    EXPECT_EQ(rewarded, true);

    std::vector<std::pair<bool, std::string>> bought;
    auto record = [&](bool ok, const std::string& id) { bought.emplace_back(ok, id); };
    bridge.BuyItem("coins_small", record);
    Settle();
    // The second purchase is shown and declined. The third, for a product on neither list, is
    // refused without being shown, which is why only two purchases appear among the views.
    views.confirm = false;
    bridge.BuyItem("coins_small", record);
    Settle();
    bridge.BuyItem("not_for_sale", record);
    Settle();
    EXPECT_EQ(bought, (std::vector<std::pair<bool, std::string>>{
                          {true, "coins_small"}, {false, "coins_small"}, {false, "not_for_sale"}}));
    EXPECT_EQ(views.shown, (std::vector<std::string>{"rewarded video@FreeLife", "buy coins_small", "buy coins_small"}));
    EXPECT_TRUE(bridge.IsPayUser());

    views.confirm = true;
    bridge.BuyItem("weekly_vip", record);
    Settle();
    ASSERT_EQ(meta.vipUpdates.size(), 1u);
    EXPECT_TRUE(meta.vipUpdates[0].first);
    // The coins were consumed once granted; the subscription stays owned.
    ASSERT_EQ(Lines(platform::DesktopPlugin::kPurchasesFile).size(), 3u);
    // The three lines are the coins' purchase, their consumption and the subscription's purchase.
    // The declined and the refused purchase leave no line.
    EXPECT_TRUE(Lines(platform::DesktopPlugin::kPurchasesFile)[1].contains("consumed"));
}

// The sandbox store keeps a paid order until the game consumes it and reports it again at the
// next start, so an order paid while the game was killed before its grant is granted then,
// once, and consumed.
TEST_F(DesktopBridgeTest, AnOrderPaidBeforeTheGameWasKilledIsGrantedOnceAtTheNextStart) {
    setenv("TAMRIK_STORE_SKUS", "coins_small", 1);
    AnsweringViews views;
    platform::StandInViews::Install(&views);
    int grants = 0;
    PindleGame::AddPurchaseGranter([&](const std::string& id) {
        grants += id == "coins_small";
        return id == "coins_small";
    });
    // This buyer belongs to the bridge that is destroyed below, so it must not be called even
    // though the order is paid.
    PindleGame::instance().BuyItem("coins_small", [](bool, const std::string&) { FAIL() << "the buyer is gone"; });
    // Only the plugin's thread is waited for. Settle would also run a frame and deliver the order,
    // and nothing would be left for the next start.
    Plugin().WaitIdle();
    // Killed: the bridge goes before the frame that would have delivered the order.
    engine::Object::Destroy(PindleGame::instance().gameObject());
    host().RunFrames(1);
    for (int start = 0; start < 2; ++start) {
        PindleGame::instance();
        Settle();
        host().RunFrames(1);
        EXPECT_EQ(grants, 1) << "start " << start;
        engine::Object::Destroy(PindleGame::instance().gameObject());
        host().RunFrames(1);
    }
    unsetenv("TAMRIK_STORE_SKUS");
    const auto lines = Lines(platform::DesktopPlugin::kPurchasesFile);
    ASSERT_EQ(lines.size(), 2u);
    // The two defaults differ, so a missing key on either line fails the check instead of
    // comparing equal.
    EXPECT_EQ(lines[1].value("consumed", ""), lines[0].value("order_id", "?"));
}

TEST_F(DesktopBridgeTest, TheListOfReportsKeepsOnlyTheLatestOnes) {
    PindleGame& bridge = PindleGame::instance();
    // The values run from 0 to kMaxRecords + 4. Five too many are sent, so 0 to 4 drop out and "5"
    // becomes the oldest one kept.
    const int sent = static_cast<int>(PindleGame::kMaxRecords) + 5;
    for (int i = 0; i < sent; ++i) bridge.Event("Tick", std::to_string(i));
    ASSERT_EQ(bridge.records().size(), PindleGame::kMaxRecords);
    EXPECT_EQ(bridge.records().front().values.at("value"), "5") << "the oldest went first";
    EXPECT_EQ(bridge.records().back().values.at("value"), std::to_string(sent - 1));
}

TEST_F(DesktopBridgeTest, ReportsBecomeJsonLinesAndNotificationsAPlannedList) {
    PindleGame& bridge = PindleGame::instance();
    bridge.Event("ConsecutivePass", "6");
    bridge.UMUse("ZorbelFire", 1, 40.0);
    // The file is read without waiting for the plugin's thread, so a report's line must be written
    // by the time the call returns.
    const auto lines = Lines(platform::DesktopPlugin::kAnalyticsFile);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "UMEvent");
    EXPECT_EQ(lines[0]["args"], nlohmann::json::array({"ConsecutivePass", "6"}));
    EXPECT_EQ(lines[1]["args"], nlohmann::json::array({"ZorbelFire", 1, 40.0}));
    ASSERT_EQ(bridge.records().size(), 2u);
    EXPECT_EQ(bridge.records()[0].values.at("value"), "6");

    bridge.CreateLocalNotification(600, std::nullopt, false, false, std::string("Daily bonus"), 7);
    bridge.CreateLocalNotification(300, std::nullopt, false, false, std::string("Wheel"), 6);
    bridge.CreateLocalNotification(900, std::nullopt, false, false, std::string("Daily bonus again"), 7);
    ASSERT_EQ(Plugin().plannedNotifications().size(), 2u);  // a new plan of an id replaces the old
    std::ifstream in(dataDir() + "/" + platform::DesktopPlugin::kNotificationsFile);
    const nlohmann::json planned = nlohmann::json::parse(in);
    ASSERT_EQ(planned.size(), 2u);
    EXPECT_EQ(planned[1]["id"], 7);
    EXPECT_EQ(planned[1]["delay_seconds"], 900);
    // kStart is in microseconds: dividing by 1000 gives milliseconds, and the delay of 900 seconds
    // adds 900000.
    EXPECT_EQ(planned[1]["fires_at_utc_ms"], kStart / 1000 + 900000);
    bridge.CancelNotifications();
    EXPECT_TRUE(Plugin().plannedNotifications().empty());
}

TEST_F(BridgeTest, TextMessagesToTheBridgeReadOnlyTheFieldsTheyHave) {
    PindleGame& bridge = Bridge();
    // The fields are separated by tabs, with the price third and the product id fourth. The next
    // message has only three, so its $9.99 belongs to no product and is left out. The method name
    // has to be spelled as it is here to be found.
    platform::PlatformMessages::Send(PindleGame::kObjectName, "OnRequstProductInfoResponse", "x\ty\t$2.99\tcoins_big");
    platform::PlatformMessages::Send(PindleGame::kObjectName, "OnRequstProductInfoResponse", "x\ty\t$9.99");
    platform::PlatformMessages::Send(PindleGame::kObjectName, "GetAuthorizationStatus", "not a number");
    host().RunFrames(1);
    EXPECT_EQ(bridge.OnlinePrices, (std::map<std::string, std::string>{{"coins_big", "$2.99"}}));
    EXPECT_TRUE(m_log->Contains("authorization status not a number is not a number"));
}
