// The price tables, their copy in "sales.dat", and the coin store's list with its short view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>
#include <unordered_set>

#include "ShellTest.h"
#include "app/CoinStoreHelper.h"
#include "app/CoinStoreRecords.h"
#include "backend/SalesData.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "messages.pb.h"

namespace app_shell_test {
namespace {

using namespace tamrik;
using IT = InventoryItemType;

// The price tables in SalesData are static, and both the sales file and the highest bundle bought
// outlive a single test. The fixture therefore puts all three back to their starting state before
// and after each test. A test then changes the tables through a remote record or the file, or
// builds a CoinStoreHelper from them and reads its rows through Shown and Steps.
class CoinStoreTest : public ShellTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so the database and file calls of
        // this class run while the base set-up is in place.
        ShellTest::SetUp();
        SalesData::Build(false);
        SimpleDbPropertyDao::Instance().DeleteByKey(CoinStoreHelper::kHighestBoughtKey);
        std::filesystem::remove(SalesData::SalesFilePath());
    }
    void TearDown() override {
        SimpleDbPropertyDao::Instance().DeleteByKey(CoinStoreHelper::kHighestBoughtKey);
        std::filesystem::remove(SalesData::SalesFilePath());
        SalesData::Build(false);
        ShellTest::TearDown();
    }
    // The steps of the shown rows of one kind, in list order.
    static std::vector<int> Shown(const CoinStoreHelper& store, StoreItemType kind) {
        std::vector<int> steps;
        // StoreItems is null until Initialize has run, so this helper and Steps may only be given
        // an initialised store.
        for (const StoreItemData& row : *store.StoreItems())
            if (row.ItemType() == kind && row.ShowInLess()) steps.push_back(row.StepId());
        return steps;
    }
    static std::vector<int> Steps(const CoinStoreHelper& store, StoreItemType kind) {
        std::vector<int> steps;
        for (const StoreItemData& row : *store.StoreItems())
            if (row.ItemType() == kind) steps.push_back(row.StepId());
        return steps;
    }
};

TEST_F(CoinStoreTest, BoosterPackagesAndRevivePricesComeFromTheTables) {
    struct Case { IT type; Package want; };
    // Life and Coins have no booster package of their own and get the general one, 250 coins for 3
    // StartBomb. The price of lives is kept apart, in SalesData::Life.
    const Case cases[] = {
        {IT::ZorbelBall, {250, 3, IT::ZorbelBall}},       {IT::ZorbelFire, {250, 3, IT::ZorbelFire}},
        {IT::ZorbelTwister, {400, 3, IT::ZorbelTwister}}, {IT::StartBomb, {200, 3, IT::StartBomb}},
        {IT::StartRocket, {150, 3, IT::StartRocket}},     {IT::Life, {250, 3, IT::StartBomb}},
        {IT::Coins, {250, 3, IT::StartBomb}},
    };
    for (const Case& c : cases) EXPECT_EQ(SalesData::GetBoosterPackage(c.type), c.want) << int(c.type);
    // The index counts from 0 and is held within the table: from index 4 on the price stays at
    // 600, and -1 gives the first price, 80.
    const int prices[] = {80, 150, 240, 450, 600, 600, 600};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(SalesData::EgoPrice(i), prices[i]) << i;
    EXPECT_EQ(SalesData::EgoPrice(-1), 80);
    EXPECT_EQ(SalesData::Life, (Package{100, 5, IT::StartBomb}));
    EXPECT_EQ(SalesData::ProductBundleIds.size(), 12u);
    EXPECT_EQ(SalesData::ProductBundleIds.front(), "quenthis.coins.99");
    EXPECT_EQ(SalesData::ProductBundleIds.back(), "quenthis.bundle.9999");
}

TEST_F(CoinStoreTest, PriceTextsCarryTheEditionsCurrencySign) {
    EXPECT_EQ(SalesData::DefaultPrices.at("quenthis.coins.99"), "$ 0.99");
    EXPECT_EQ(SalesData::Bundles[3].DefaultPrice, "<size=78%>$</size> 34.99");
    // Rebuilding with true swaps only the sign, here the UTF-8 bytes of the yen sign; the numbers
    // stay the same. TearDown builds with false again, so the change does not reach the next test.
    SalesData::Build(true);
    EXPECT_EQ(SalesData::DefaultPrices.at("quenthis.coins.99"), "\xC2\xA5 0.99");
    EXPECT_EQ(SalesData::Bundles[3].DefaultPrice, "<size=78%>\xC2\xA5</size> 34.99");
    // There are more price texts than the twelve entries of ProductBundleIds, so the two
    // collections do not match one to one.
    EXPECT_EQ(SalesData::DefaultPrices.size(), 16u);
}

TEST_F(CoinStoreTest, ARemoteRecordChangesNamedPricesAndSortsTheCoinPacks) {
    pb::RemoteSaleData record;
    record.set_version(7);
    auto add = [&](const char* name, int amount, int count) {
        auto* p = record.add_purchases();
        p->set_name(name);
        p->set_amount(amount);
        p->set_count(count);
    };
    add("ZorbelTwister", 350, 2);
    // Names of this kind count from 1 while EgoPrice counts from 0, so "Ego2" changes EgoPrice(1).
    // "Ego9" lies beyond the table and "Nonsense" names nothing; both are passed over without
    // stopping the rows after them, as the new price for Life shows.
    add("Ego2", 170, 1);
    add("Ego9", 1, 1);
    add("Nonsense", 1, 1);
    add("Life", 90, 5);
    // Added out of order on purpose: the coin rows must come out sorted by their number, not in
    // the order of the record.
    for (int no : {3, 1, 2}) {
        auto* c = record.add_coins();
        c->set_package("p" + std::to_string(no));
        c->set_no(no);
        c->set_amount(no * 100);
        c->set_lifetime(0);
    }
    SalesData::InitFromRemote(record);
    EXPECT_EQ(SalesData::GetBoosterPackage(IT::ZorbelTwister), (Package{350, 2, IT::ZorbelTwister}));
    EXPECT_EQ(SalesData::EgoPrice(1), 170);
    EXPECT_EQ(SalesData::EgoPrice(4), 600);
    EXPECT_EQ(SalesData::Life.CostInCoins, 90);
    // A table the record does not name keeps its built-in values.
    EXPECT_EQ(SalesData::OthersPackage, (Package{250, 3, IT::StartBomb}));
    ASSERT_EQ(SalesData::Coins.size(), 3u);
    EXPECT_EQ(SalesData::Coins[0].No, 1);
    EXPECT_EQ(SalesData::Coins[2].PackageName, "p3");
    EXPECT_EQ(SalesData::BundleCoins.size(), 6u);  // the store's own coin rows stay
    EXPECT_EQ(SalesData::Version, 7);
}

TEST_F(CoinStoreTest, TheSalesFileFollowsItsLengthPrefixAndABrokenFileChangesNothing) {
    pb::RemoteSaleData longer;
    longer.set_version(3);
    for (int i = 0; i < 5; ++i) {
        auto* p = longer.add_purchases();
        p->set_name("StartRocket");
        p->set_amount(999);
        p->set_count(9);
    }
    // The longer record goes in first so that the shorter one, written over it, leaves old bytes
    // behind it in the file.
    SalesData::WriteSalesData(longer);
    pb::RemoteSaleData shorter;
    shorter.set_version(4);
    auto* p = shorter.add_purchases();
    p->set_name("StartBomb");
    p->set_amount(120);
    p->set_count(2);
    SalesData::WriteSalesData(shorter);
    // Writing does not cut the file down, so it stays larger than the 4-byte length plus the new
    // record. The reader must stop where the length says and ignore the rest.
    EXPECT_GT(std::filesystem::file_size(SalesData::SalesFilePath()), shorter.ByteSizeLong() + 4);
    SalesData::ReadSalesData();
    EXPECT_EQ(SalesData::Version, 4);
    EXPECT_EQ(SalesData::GetBoosterPackage(IT::StartBomb), (Package{120, 2, IT::StartBomb}));
    // Still the built-in 150, not the 999 of the longer record: nothing from the leftover bytes
    // was read, and writing a record does not apply it.
    EXPECT_EQ(SalesData::GetBoosterPackage(IT::StartRocket).CostInCoins, 150);

    // A length running past the end of the file, and a file too short for a length.
    SalesData::Build(false);
    // The sizes are passed explicitly because the bytes contain zeros, which would end a C string
    // early. In the first case the four length bytes give far more than the two bytes that follow,
    // whichever byte order is used.
    for (const std::string& bytes : {std::string("\x00\x00\x10\x00\x08\x05", 6), std::string("\x00\x01", 2)}) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read.
        std::ofstream(SalesData::SalesFilePath(), std::ios::binary | std::ios::trunc) << bytes;
        SalesData::ReadSalesData();
        // Build has set the version to 0, and a failed read must leave it there.
        EXPECT_EQ(SalesData::Version, 0);
        EXPECT_TRUE(Logged("Can not read sales data from file system"));
    }
    std::filesystem::remove(SalesData::SalesFilePath());
    SalesData::ReadSalesData();
    EXPECT_TRUE(Logged("No persistent sales data found!"));
}

TEST_F(CoinStoreTest, TheRefreshAnswerIsAppliedOnlyWhenItHoldsARecord) {
    pb::RemoteSaleData record;
    record.set_version(9);
    // The arguments are the request's success, the status code, the error text and the body. These
    // five answers each fail in one way: a failed request, a status of 204, a status of 500, an
    // empty body and a body that does not parse. The first three carry a valid record, which must
    // be ignored all the same.
    SalesData::OnSalesDataResponse(false, 0, "", record.SerializeAsString());
    SalesData::OnSalesDataResponse(true, 204, "", record.SerializeAsString());
    SalesData::OnSalesDataResponse(true, 500, "boom", record.SerializeAsString());
    SalesData::OnSalesDataResponse(true, 200, "", "");
    SalesData::OnSalesDataResponse(true, 200, "", "\xFF\xFF\xFF");
    EXPECT_EQ(SalesData::Version, 0);
    EXPECT_FALSE(std::filesystem::exists(SalesData::SalesFilePath()));
    EXPECT_TRUE(Logged("SalesData protocol problem, status code: 500, boom"));
    EXPECT_TRUE(Logged("Backend return 200 without sales data!"));
    // The only answer that passes all the checks; it both changes the tables and writes the sales
    // file.
    SalesData::OnSalesDataResponse(true, 200, "", record.SerializeAsString());
    EXPECT_EQ(SalesData::Version, 9);
    EXPECT_TRUE(std::filesystem::exists(SalesData::SalesFilePath()));
}

TEST_F(CoinStoreTest, BeforeAnyPurchaseTheShortViewShowsTheFirstTwoSteps) {
    CoinStoreHelper store;
    // Before Initialize there is no list: the pointer is null, and GetStoreItems returns an empty
    // list instead of failing.
    EXPECT_EQ(store.StoreItems(), nullptr);
    EXPECT_TRUE(store.GetStoreItems(0, true).empty());
    store.Initialize();
    ASSERT_NE(store.StoreItems(), nullptr);
    EXPECT_EQ(Steps(store, StoreItemType::Bundle), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Steps(store, StoreItemType::Standart), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(store.StoreItems()->front().ItemType(), StoreItemType::Bundle);
    EXPECT_EQ(Shown(store, StoreItemType::Bundle), (std::vector<int>{1, 2}));
    EXPECT_EQ(Shown(store, StoreItemType::Standart), (std::vector<int>{1, 2}));
    EXPECT_EQ(CoinStoreHelper::GetMinBundleId(*store.StoreItems()), "quenthis.bundle.199");
    // Bundles come first and their steps start at 1, so index 2 is the bundle of step 3.
    const StoreItemData& bundle3 = store.StoreItems()->at(2);
    EXPECT_EQ(bundle3.DiscountType(), StoreItemDiscountType::MostPopular);
    ASSERT_TRUE(bundle3.UnlimitedLivesItem().has_value());
    EXPECT_EQ(bundle3.UnlimitedLivesItem()->Amount(), 1);
    ASSERT_EQ(bundle3.InventoryItems().size(), 5u);
    EXPECT_EQ(bundle3.InventoryItems()[0].RewardType(), IT::StartRocket);
    EXPECT_EQ(bundle3.InventoryItems()[4].RewardType(), IT::ZorbelTwister);
    EXPECT_EQ(bundle3.InventoryItems()[4].Amount(), 3);
    EXPECT_EQ(bundle3.GetPriceText(), "$ 15.99");
    // A product id without a known price does not fail; its price text becomes "Free".
    const StoreItemData unpriced(StoreItemType::Standart, 1, StoreItemDiscountType::None, "nobody.sells.this", 5, {},
                                 std::nullopt);
    EXPECT_EQ(unpriced.GetPriceText(), "Free");
    // Reset ends the store's listening for purchases. The store is a local object, so this is done
    // before it goes out of scope.
    store.Reset();
}

TEST_F(CoinStoreTest, BuyingABundleMovesTheShortViewUpAndIsKept) {
    struct Case {
        int bought;
        std::vector<int> bundles, shownBundles, shownPacks;
    };
    // After a purchase the starter bundle leaves the list and the rest run from dearest to
    // cheapest. The short view shows the bought step and the one above it, so 4 gives {5, 4}. At
    // the ends the pair shifts: 1 gives {3, 2} because step 1 is gone, and 6 gives {6, 5} because
    // there is no step 7. The coin packs show the same two steps plus pack 1.
    const Case cases[] = {
        {4, {6, 5, 4, 3, 2}, {5, 4}, {1, 4, 5}},
        {1, {6, 5, 4, 3, 2}, {3, 2}, {1, 2, 3}},
        {6, {6, 5, 4, 3, 2}, {6, 5}, {1, 5, 6}},
    };
    for (const Case& c : cases) {
        // Without this the second case would fail: buying bundle 1 after bundle 4 would leave the
        // higher one in force.
        SimpleDbPropertyDao::Instance().DeleteByKey(CoinStoreHelper::kHighestBoughtKey);
        InventoryHelper::Instance().SetItemAmount(IT::ZorbelBall, 0, false, false);
        CoinStoreHelper store;
        store.Initialize();
        // The purchase goes through the notification center, which also proves that Initialize has
        // subscribed the store. Bundles counts from 0, so step 4 is at index 3.
        HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted(SalesData::Bundles[c.bought - 1].BundleId);
        EXPECT_EQ(Steps(store, StoreItemType::Bundle), c.bundles) << c.bought;
        EXPECT_EQ(Shown(store, StoreItemType::Bundle), c.shownBundles) << c.bought;
        std::vector<int> packs = Shown(store, StoreItemType::Standart);
        // Sorted because only the set of shown packs matters here, not their order in the list.
        std::sort(packs.begin(), packs.end());
        EXPECT_EQ(packs, c.shownPacks) << c.bought;
        EXPECT_TRUE(store.BoughtBundleOrder());
        EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(IT::ZorbelBall), SalesData::Bundles[c.bought - 1].BoosterCount);
        EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey(CoinStoreHelper::kHighestBoughtKey),
                  SalesData::Bundles[c.bought - 1].BundleId);
        store.Reset();
        // The next start builds the list without the starter bundle and the same short view.
        CoinStoreHelper next;
        next.Initialize();
        EXPECT_EQ(Shown(next, StoreItemType::Bundle), c.shownBundles) << c.bought;
        next.Reset();
    }
}

TEST_F(CoinStoreTest, ACheaperBundleAfterADearerOneGrantsButMovesNothing) {
    CoinStoreHelper store;
    store.Initialize();
    store.PurchaseCompleted("quenthis.bundle.5499");
    // Emptied after the first purchase, so the two found below can only come from the cheaper
    // bundle.
    InventoryHelper::Instance().SetItemAmount(IT::ZorbelFire, 0, false, false);
    store.PurchaseCompleted("quenthis.bundle.699");
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(IT::ZorbelFire), 2);
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey(CoinStoreHelper::kHighestBoughtKey),
              std::optional<std::string>("quenthis.bundle.5499"));
    EXPECT_EQ(Shown(store, StoreItemType::Bundle), (std::vector<int>{6, 5}));
    // A coin pack or an unknown product grants nothing here.
    InventoryHelper::Instance().SetItemAmount(IT::ZorbelFire, 0, false, false);
    store.PurchaseCompleted("quenthis.coins.99");
    store.PurchaseCompleted("");
    store.PurchaseCompleted("unknown");
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(IT::ZorbelFire), 0);
    store.Reset();
    // After Reset the hub's purchases reach nothing.
    HelperLocator::GetNotificationCenter().TriggerPurchaseCompleted("quenthis.bundle.9999");
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(IT::ZorbelFire), 0);
}

TEST_F(CoinStoreTest, RowsForAShortfallReachTheRequiredAmountWithTheBalance) {
    CoinStoreHelper store;
    store.Initialize();
    InventoryHelper::Instance().SetItemAmount(IT::Coins, 450, false, false);
    std::set<std::string> ids;
    // With 450 coins in hand and 500 required, a row has to bring at least 50, and all twelve rows
    // do. With 1000 required the limit rises to 550.
    for (const StoreItemData& row : store.GetStoreItems(500, false)) {
        EXPECT_GE(row.CoinAmount(), 50);
        ids.insert(row.PackageId());
    }
    // The ids are gathered in a set, so twelve entries also mean that no package is listed twice.
    EXPECT_EQ(ids.size(), 12u);
    EXPECT_EQ(store.GetStoreItems(1000, false).size(), 10u);  // the two 100-coin rows fall out
    // The flag brings the starter bundle back even though its coins do not cover the shortfall.
    EXPECT_EQ(store.GetStoreItems(1000, true).size(), 11u);   // the starter bundle comes back
    ASSERT_TRUE(store.GetUnlimitedLivesForCoin(3000).has_value());
    EXPECT_EQ(store.GetUnlimitedLivesForCoin(3000)->Amount(), 3);
    // A coin amount without a matching offer gives an empty optional, so a caller must check
    // before using the result.
    EXPECT_FALSE(store.GetUnlimitedLivesForCoin(99).has_value());
    store.Reset();
}

// The store's small records: a transaction is known by its id alone (a repeated report of one
// transaction is one entry of a set), a platform product takes its currency first, a sale
// screen bundle keeps its fields in order, and a resource names itself in the player's language.
TEST_F(CoinStoreTest, TheStoresSmallRecordsKeepTheirFieldsAndATransactionIsKnownByItsId) {
    // The first two share only their transaction id and differ in the other fields; the third
    // differs from the first only in that id.
    const TransactionInfo first{"7", "quenthis.bundle.199", "T-1", ""};
    const TransactionInfo again{"8", "quenthis.bundle.699", "T-1", "E2"};
    const TransactionInfo other{"7", "quenthis.bundle.199", "T-2", ""};
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The set merges two entries only if they are equal and also have equal hashes, so the hash
    // must depend on the id alone, just as the comparison does. Three go in and two remain.
    const std::unordered_set<TransactionInfo, TransactionInfoHash> reported = {first, again, other};
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(TransactionInfo{}.Hash(), 1u) << "no transaction id";
    EXPECT_EQ(again.ToString(),
              "[TransactionInfo: userId=8, productId=quenthis.bundle.699, transactionId=T-1, errorCode=E2]");

    const BillingProduct product("USD", "quenthis.bundle.199", "1.99");
    EXPECT_EQ(product.Currency, "USD");
    EXPECT_EQ(product.Identifier, "quenthis.bundle.199");
    EXPECT_EQ(product.Price, "1.99");
    // The numbers all differ, so two swapped arguments or fields of the same type would show in
    // the comparison below.
    const SaleScreenBundleItem bundle(3, "b3", 1300, "h", true, false, 1600, 20, 33);
    EXPECT_EQ(std::tie(bundle.OrderNo, bundle.Id, bundle.Value, bundle.Hash, bundle.BestDeal, bundle.MostPopular,
                       bundle.OldValue, bundle.Discount, bundle.RealId),
              std::make_tuple(3, std::string("b3"), 1300, std::string("h"), true, false, 1600, 20, 33));

    const InGameResourceItem item;
    EXPECT_EQ(item.resourceType, InGameResources::POTION);
    EXPECT_EQ(item.resourceAmount, 100);
    // The names come from the localization, so the language has to be loaded before they are asked
    // for.
    WLocalization::InitLanguage();
    // Types outside the known range, here 6 and -1, give an empty name instead of an error.
    const std::pair<int, const char*> names[] = {{0, "Superstorm"}, {3, "Gold"}, {5, "Infinite lives"}, {6, ""}, {-1, ""}};
    for (const auto& [type, name] : names) EXPECT_EQ(InGameResourceItem::GetRewardItemName(type), name) << type;
}

}  // namespace
}  // namespace app_shell_test
