// The coin store page: the order a purchase ends in, a busy page ignoring further clicks, a
// bundle granting all its row shows, and when the free-coins row is there.
#include <chrono>
#include <cstdlib>

#include "app/PindleGame.h"
#include "backend/SalesData.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/PendingPurchaseDao.h"
#include "data/PlayerInfoManager.h"
#include "ui/DialogTest.h"
#include "meta/store/StorePageScript.h"
#include "engine/ui/RectTransform.h"
#include "platform/DesktopPlugin.h"
#include "platform/StandInViews.h"
#include "content/map/MapScene.h"
#include "startup/GameLinks.h"

using namespace tamrik;

namespace {

// Confirms sandbox purchases at once, or holds them until told.
struct StoreViews : platform::IStandInViews {
    bool hold = false;
    bool confirm = true;
    std::vector<std::string> asked;
    std::function<void(bool)> held;
    void ShowAdvert(platform::AdvertKind, const std::string& position, std::function<void(bool)> done) override {
        asked.push_back("advert@" + position);
        done(true);
    }
    void ConfirmPurchase(const std::string& productId, bool, std::function<void(bool)> done) override {
        asked.push_back("buy " + productId);
        if (hold) held = std::move(done);
        else done(confirm);
    }
};

class StorePageTest : public dialogs_test::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        platform::StandInViews::Install(&views);
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        SalesData::EnsureBuilt();
    }
    void TearDown() override {
        platform::StandInViews::Install(nullptr);
        unsetenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID");
        DialogTest::TearDown();
    }
    StorePageScript* Open() {
        Dialogs()->ShowBuyCoinsDialog([this] { events.push_back(page ? "bought, page open" : "bought"); },
                                      [this] { events.push_back(page ? "cancelled, page open" : "cancelled"); }, "test", 0);
        engine::GameObject* go = engine::GameObject::Find("StorePage");
        page = go ? go->GetComponent<StorePageScript>() : nullptr;
        return page.get();
    }
    StoreRowBase* Row(const std::string& productId) {
        for (IStoreItem* r : page->rows()) {
            auto* row = dynamic_cast<StoreRowBase*>(r);
            if (row && row->item() && row->item()->PackageId() == productId) return row;
        }
        return nullptr;
    }
    // A new bridge (a new start of the game) reading the advert setting.
    void RestartBridge(bool advert) {
        if (PindleGame* b = PindleGame::Instance()) engine::Object::Destroy(b->gameObject());
        host().RunFrames(1);
        if (advert) setenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID", "unit", 1);
        else unsetenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID");
        PindleGame::instance();
    }
    // Lets the plugin's thread make its callbacks, then delivers them.
    void Settle() {
        if (auto* plugin = dynamic_cast<platform::DesktopPlugin*>(PindleGame::instance().plugin())) plugin->WaitIdle();
        host().RunFrames(1);
    }
    static int Amount(InventoryItemType t) { return InventoryHelper::Instance().GetItemAmount(t); }

    StoreViews views;
    engine::Ref<StorePageScript> page;
    std::vector<std::string> events;
};

TEST_F(StorePageTest, APurchaseGrantsThenFliesTheCoinsThenClosesThenRunsTheBuyAction) {
    struct Case {
        std::string product;
        int coins, boosters, lifeHours;
    };
    for (const Case& c : std::vector<Case>{{"quenthis.coins.499", 550, 0, 0}, {"quenthis.bundle.1599", 1300, 3, 1}}) {
        SCOPED_TRACE(c.product);
        events.clear();
        ASSERT_NE(Open(), nullptr);
        StoreRowBase* row = Row(c.product);
        ASSERT_NE(row, nullptr);
        const int coins = Amount(InventoryItemType::Coins);
        const int bombs = Amount(InventoryItemType::StartBomb);
        const int lives = Amount(InventoryItemType::UnlimitedLife);
        row->OnBuyButtonClicked();
        int grantedAt = -1, flyingAt = -1, closedAt = -1, boughtAt = -1;
        // The store's answer comes from the plugin's thread, late on a busy machine: the frames
        // run on to a deadline in real time rather than to a count.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; boughtAt < 0 && std::chrono::steady_clock::now() < deadline; ++frame) {
            host().RunFrames(1);
            if (grantedAt < 0 && Amount(InventoryItemType::Coins) == coins + c.coins) grantedAt = frame;
            if (flyingAt < 0 && page && page->StoreCoinPanelRef && page->StoreCoinPanelRef->coinsInFlight() > 0)
                flyingAt = frame;
            if (closedAt < 0 && !page) closedAt = frame;
            if (boughtAt < 0 && !events.empty()) boughtAt = frame;
        }
        EXPECT_GE(grantedAt, 0);
        EXPECT_EQ(flyingAt, grantedAt);  // the flight starts with the grant, after it
        EXPECT_GT(closedAt, flyingAt);
        EXPECT_EQ(events, std::vector<std::string>{"bought"});  // the page had gone
        EXPECT_EQ(Amount(InventoryItemType::Coins), coins + c.coins);
        EXPECT_EQ(Amount(InventoryItemType::StartBomb), bombs + c.boosters);
        if (c.lifeHours > 0) EXPECT_GT(Amount(InventoryItemType::UnlimitedLife), lives);
        else EXPECT_EQ(Amount(InventoryItemType::UnlimitedLife), lives);
        EXPECT_TRUE(PendingPurchaseDao::Pending().empty());
        EXPECT_FALSE(DialogManager::BackButtonDisabled);
    }
}

// A grant that is rolled back (the order's granted mark refused after its coins were written)
// shows no coins flying, runs no buy action and leaves the page open and usable; the balance,
// the map's kept one too, is the stored one, and the order stays pending for the next start.
TEST_F(StorePageTest, AGrantThatIsRolledBackShowsNoCoinsFlyingAndLeavesThePageUsable) {
    ASSERT_NE(Open(), nullptr);
    StoreRowBase* row = Row("quenthis.coins.499");
    ASSERT_NE(row, nullptr);
    const int coins = Amount(InventoryItemType::Coins);
    ASSERT_TRUE(PendingPurchaseDao::Pending().empty());  // the table is there for the trigger
    DatabaseManager& db = *DatabaseManager::Instance();
    db.ExecuteUpdate(std::string("CREATE TEMP TRIGGER refuse_granted BEFORE UPDATE ON ") + PendingPurchaseDao::kTable +
                     " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    row->OnBuyButtonClicked();
    ASSERT_TRUE(page->busy());
    bool flew = false;
    // The store's answer comes from the plugin's thread: frames run on to a deadline in real
    // time, then a second more of frames in which nothing may fly either.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (page && page->busy() && std::chrono::steady_clock::now() < deadline) {
        host().RunFrames(1);
        flew = flew || (page && page->StoreCoinPanelRef && page->StoreCoinPanelRef->coinsInFlight() > 0);
    }
    for (int frame = 0; frame < 60 && page; ++frame) {
        host().RunFrames(1);
        flew = flew || (page->StoreCoinPanelRef && page->StoreCoinPanelRef->coinsInFlight() > 0);
    }
    db.ExecuteUpdate("DROP TRIGGER refuse_granted");
    ASSERT_TRUE(page) << "the page stays";
    EXPECT_FALSE(page->busy());
    EXPECT_FALSE(flew);
    EXPECT_TRUE(page->interactable());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Amount(InventoryItemType::Coins), coins);
    EXPECT_EQ(InventoryHelper::Instance().CachedCoin(), coins);
    ASSERT_EQ(PendingPurchaseDao::Pending().size(), 1u);
    EXPECT_EQ(PendingPurchaseDao::Pending()[0].ProductId, "quenthis.coins.499");
}

TEST_F(StorePageTest, ABusyPageIgnoresFurtherBuysAndItsCloseButtonAndAFailureLeavesItUsable) {
    views.hold = true;
    ASSERT_NE(Open(), nullptr);
    StoreRowBase* row = Row("quenthis.coins.99");
    ASSERT_NE(row, nullptr);
    row->OnBuyButtonClicked();
    host().RunFrames(1);
    row->OnBuyButtonClicked();
    Row("quenthis.coins.999")->OnBuyButtonClicked();
    page->OnCloseButtonClicked();
    host().RunFrames(30);
    EXPECT_EQ(views.asked, std::vector<std::string>{"buy quenthis.coins.99"});
    EXPECT_TRUE(page);
    EXPECT_TRUE(page->busy());

    const int coins = Amount(InventoryItemType::Coins);
    views.held(false);
    Settle();
    EXPECT_FALSE(page->busy());
    EXPECT_EQ(Amount(InventoryItemType::Coins), coins);
    page->OnCloseButtonClicked();
    host().RunFrames(60);
    EXPECT_FALSE(page);
    EXPECT_EQ(events, std::vector<std::string>{"cancelled"});
}

TEST_F(StorePageTest, WithoutAConnectionABuyClosesThePageThenTheNoConnectionPopupRunsTheCancel) {
    ASSERT_NE(Open(), nullptr);
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    Row("quenthis.coins.99")->OnBuyButtonClicked();
    host().RunFrames(60);
    EXPECT_FALSE(page);
    EXPECT_TRUE(views.asked.empty());
    EXPECT_EQ(Dialogs()->CountOf("NoConnection"), 1);
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(host().RunUntil([this] { return ui().Click("NoConnectionDialog/TopSection/OkButton") ||
                                                ui().Click("NoConnectionDialog/TopSection/CloseButton"); },
                                120));
    host().RunFrames(60);
    EXPECT_EQ(events, std::vector<std::string>{"cancelled"});
}

// The free-coins row: the daily advert not watched today, more than four levels won, and an
// advert that can be shown; watching it grants the pack and takes the row away for the day.
struct FreeRowCase {
    bool watchedToday;
    int levelsWon;
    bool advert;
    bool shown;
};

class FreeCoinsRowTest : public StorePageTest, public ::testing::WithParamInterface<FreeRowCase> {};

TEST_P(FreeCoinsRowTest, IsThereOnlyUnderItsThreeConditions) {
    const FreeRowCase c = GetParam();
    for (int level = 1; level <= c.levelsWon; ++level) LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 3);
    if (c.watchedToday) PlayerInfoManager::UpdateWatchDailyAwardVideoTime();
    RestartBridge(c.advert);
    ASSERT_NE(Open(), nullptr);
    auto* first = dynamic_cast<StoreRowBase*>(page->rows().front());
    const bool shown = first->item()->PackageId() == SalesData::FreeCoinPackage.PackageName;
    ASSERT_EQ(shown, c.shown);
    if (!shown) return;
    EXPECT_TRUE(first->transform()->Find("Image/WatchButton")->gameObject()->activeSelf());
    EXPECT_FALSE(first->transform()->Find("Image/BuyButton")->gameObject()->activeSelf());
    const int coins = Amount(InventoryItemType::Coins);
    first->OnBuyButtonClicked();
    for (int i = 0; i < 400 && page; ++i) Settle();
    EXPECT_EQ(Amount(InventoryItemType::Coins), coins + SalesData::FreeCoinPackage.CoinAmount);
    EXPECT_FALSE(page);
    EXPECT_FALSE(StorePageScript::ShowsFreeCoinsRow());
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeCoinsRowTest,
                         ::testing::Values(FreeRowCase{false, 5, true, true}, FreeRowCase{true, 5, true, false},
                                           FreeRowCase{false, 4, true, false}, FreeRowCase{false, 5, false, false}));

TEST_F(StorePageTest, ShowMoreRevealsEveryRowOnceAndCoinsAddUpToTheAmount) {
    ASSERT_NE(Open(), nullptr);
    host().RunFrames(30);
    int shown = 0;
    for (IStoreItem* r : page->rows()) shown += r->IsVisible();
    EXPECT_LT(shown, int(page->rows().size()));
    page->OnShowMoreButtonClicked();
    page->OnShowMoreButtonClicked();
    host().RunFrames(60);
    for (IStoreItem* r : page->rows()) EXPECT_TRUE(r->IsVisible());
    EXPECT_FALSE(page->ShowMoreRectTransform->gameObject()->activeSelf());
    float sum = 0;
    for (IStoreItem* r : page->rows()) sum += r->MinHeight();
    EXPECT_FLOAT_EQ(page->contentHeight(), sum + StorePageScript::kContentBottomMargin);

    EXPECT_EQ(StoreCoinPanel::SplitAmount(15, 10), (std::vector<int>{2, 2, 2, 2, 2, 1, 1, 1, 1, 1}));
    EXPECT_EQ(StoreCoinPanel::SplitAmount(5, 10), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(StoreCoinPanel::SplitAmount(5, 0).empty());
}

}  // namespace

namespace {

class MapStoreTest : public testing_support::EngineTest {};

TEST_F(MapStoreTest, ThePlusByTheCoinsOpensTheStorePage) {
    tamrik::MapScene::Register();
    host().LoadScene(tamrik::MapScene::kName);
    host().RunFrames(3);
    engine::ui::UiDriver ui(host());
    ASSERT_TRUE(ui.Click("MapCanvas/SafeArea/TopPanel/CoinPanel/AddCoinButton"));
    host().RunFrames(2);
    engine::GameObject* page = engine::GameObject::Find("StorePage");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->GetComponent<StorePageScript>(), nullptr);
}

}  // namespace
