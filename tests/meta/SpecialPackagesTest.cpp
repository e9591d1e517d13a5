// Special packages as the player meets them: a package the back end sends shows on the map and
// in its popup and is bought like the device's own offers; the device's offers keep their own
// rule beside it; the store's trigger texts.
#include "app/PurchaseDialogTriggerType.h"
#include "backend/SalesData.h"
#include "data/EventDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "data/UserIdHelper.h"
#include "ui/DialogTest.h"
#include "engine/WallClock.h"
#include "engine/ui/Image.h"
#include "level/LevelLinks.h"
#include "level/WGameSettings.h"
#include "meta/MetaTestFixture.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/events/SpecialPackage.h"
#include "meta/store/StorePageScript.h"
#include "startup/GameLinks.h"
#include "support/RefusedWrites.h"
#include "ui/OfferDialogs.h"

using namespace tamrik;

namespace {

// Drives special package offers from the data source to the purchase. Rows sent by the back end
// enter through EventDataHelper, GeneralEventManager picks the package on offer, and the popup
// sells one of the two SalesData bundles according to that package's id. SpecialPackageRules makes
// the device's own offers, which can run while a back end row waits in the same table. The tests
// use these shared singletons directly, so each sends or offers a package before reading the hub
// or opening the popup. The last tests cover the trigger texts that open the store.
constexpr int32_t kServerPackage = 7;

class SpecialPackagesTest : public dialogs_test::DialogTest {
protected:
    // The base set-up runs first, then the links, user and sales data that the tests rely on.
    void SetUp() override {
        DialogTest::SetUp();
        GameLinks::Install();
        UserIdHelper::Instance().SetUserId(4242);
        WGameSettings::isMainland = false;
        SalesData::EnsureBuilt();
        // The tests index Packages[0] and Packages[1] without a bounds check. A fatal failure here
        // makes gtest skip the test body, so a shorter list is never read past its end.
        ASSERT_GE(SalesData::Packages.size(), 2u);
    }
    static GeneralEventManager& Hub() { return GeneralEventManager::Instance(); }
    // The back end's list holds one special package of 12 hours.
    static void ServerSendsPackage() {
        EventDataHelper::Instance().UpdateEventsFromBackend(
            {meta_test::Event(kServerPackage, GeneralEventManager::SPECIAL_PACKAGE, 43200)});
    }
    // Waits until the popup is revealed, not merely created. Returns null when the wait of 120
    // runs out or the object or its component is missing, so callers assert on the result before
    // using it.
    SpecialPackageDialog* OpenPopup() {
        Dialogs()->ShowSpecailPackageDialog();
        if (!host().RunUntil([] { return Revealed("SpecialPackageDialog"); }, 120)) return nullptr;
        engine::GameObject* go = engine::GameObject::Find("SpecialPackageDialog");
        return go ? go->GetComponent<SpecialPackageDialog>() : nullptr;
    }
};

TEST_F(SpecialPackagesTest, APackageOfTheBackEndSellsTheSecondBundleWithItsPicturesAndIsBoughtOnce) {
    ServerSendsPackage();
    ASSERT_NE(Hub().SpecialPackage(), nullptr);
    ASSERT_TRUE(SpecialPackageOffers::Get().Current());
    EXPECT_EQ(SpecialPackageOffers::Get().Current()->eventId, kServerPackage) << "the map button counts this one down";

    SpecialPackageDialog* popup = OpenPopup();
    ASSERT_NE(popup, nullptr) << "a package that is not the device's own still opens";
    // A copy, because the bundle's numbers are still compared after the purchase and after the
    // popup has closed.
    const BundlePackage bundle = SalesData::Packages[1];
    EXPECT_EQ(popup->ProductId(), bundle.BundleId) << "any id but the gift's sells the second bundle";
    // The row was sent with 43200 seconds, and 43200 / 3600 = 12 hours with no minutes or seconds
    // left over.
    EXPECT_EQ(popup->TimeLeftText->text(), "12:00:00");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(popup->BoosterRows[size_t(i)]->text(), "x" + std::to_string(bundle.BoosterCount)) << i;
        EXPECT_NE(popup->BoosterImages[size_t(i)]->sprite(), nullptr) << "row " << i << " shows its item";
    }
    // Index 5 follows the five booster rows (0 to 4) and stands for unlimited lives, so it is
    // active only when the bundle gives some.
    EXPECT_EQ(popup->BoosterImages[5]->gameObject()->activeSelf(), bundle.UnlimitedLivesDuration > 0);
    EXPECT_NE(popup->BoosterImages[0]->sprite(), popup->BoosterImages[2]->sprite()) << "each item its own picture";

    InventoryHelper& inv = InventoryHelper::Instance();
    // Amounts are read before the purchase so that the checks compare differences and don't depend
    // on what the player starts with.
    const int coins = inv.GetItemAmount(InventoryItemType::Coins);
    const int rockets = inv.GetItemAmount(InventoryItemType::StartRocket);
    // Calls the popup's purchase callback directly, without a store. No frames run before the
    // checks below, so the grant, the bought mark and the end of the package must all happen
    // inside this call.
    popup->OnPurchaseFinished(true, bundle.BundleId);
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::Coins), coins + bundle.Coins);
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::StartRocket), rockets + bundle.BoosterCount);
    EXPECT_TRUE(CoreLinks::Properties().FindValueByKey(SpecialPackageRules::KeyRevengeBought))
        << "the second bundle counts as the revenge bundle's purchase";
    EXPECT_FALSE(CoreLinks::Properties().FindValueByKey(SpecialPackageRules::KeyGiftBought));
    EXPECT_EQ(Hub().SpecialPackage(), nullptr) << "the package ended";
    EXPECT_FALSE(EventDataHelper::Instance().Find(kServerPackage)) << "its row is gone";
    EXPECT_FALSE(SpecialPackageOffers::Get().Current());
    // The reply of a purchase cannot come twice, and the popup closes on its own.
    ASSERT_TRUE(host().RunUntil([] { return !engine::GameObject::Find("SpecialPackageDialog"); }, 300));
    // Still one bundle's coins above the starting amount, so closing the popup granted nothing
    // more.
    EXPECT_EQ(inv.GetItemAmount(InventoryItemType::Coins), coins + bundle.Coins);

    // The back end's list still holds the bought package (at the next start, say): it is not
    // offered again; another package of the back end is.
    ServerSendsPackage();
    EXPECT_EQ(Hub().SpecialPackage(), nullptr) << "the bought package came back on the map";
    EXPECT_FALSE(EventDataHelper::Instance().Find(kServerPackage));
    // Id 8 differs from the bought row only in its id, with the same type and duration. This shows
    // that the refusal goes by event id and doesn't block every later package.
    EventDataHelper::Instance().UpdateEventsFromBackend(
        {meta_test::Event(kServerPackage + 1, GeneralEventManager::SPECIAL_PACKAGE, 43200)});
    ASSERT_NE(Hub().SpecialPackage(), nullptr);
    EXPECT_EQ(Hub().SpecialPackage()->EventId, kServerPackage + 1);
}

TEST_F(SpecialPackagesTest, TheDevicesOfferFollowsItsOwnRuleBesideARunningPackageAndTheServerOneReturnsAfter) {
    ServerSendsPackage();
    ASSERT_TRUE(SpecialPackageRules::ShouldDisplayZorbelGiftBundle());
    LevelLinks::Meta().OfferSpecialPackage();
    ASSERT_NE(Hub().SpecialPackage(), nullptr);
    EXPECT_EQ(Hub().SpecialPackage()->EventId, SpecialPackageRules::ZorbelGiftPackageId)
        << "the gift offer is made though the back end's package runs";
    EXPECT_TRUE(EventDataHelper::Instance().Find(kServerPackage)) << "the back end's package waits";
    // Offering again while the gift runs must leave the popup flag set; opening the popup below is
    // what clears it.
    LevelLinks::Meta().OfferSpecialPackage();
    EXPECT_EQ(SpecialPackageRules::ShouldShowInfoPopupAutomatically, true);

    SpecialPackageDialog* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ProductId(), SalesData::Packages[0].BundleId) << "the gift id sells the first bundle";
    EXPECT_FALSE(SpecialPackageRules::ShouldShowInfoPopupAutomatically) << "the popup showed the new offer";
    popup->OnPurchaseFinished(true, SalesData::Packages[0].BundleId);
    // value_or turns a missing key into an ordinary mismatch instead of reading an empty optional.
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey(SpecialPackageRules::KeyGiftBought).value_or(""),
              SalesData::Packages[0].BundleId);
    // The back end sends nothing again here: its row stayed in the table while the gift ran, so
    // ending the gift is enough to bring it back.
    ASSERT_NE(Hub().SpecialPackage(), nullptr) << "the back end's package is on offer again at once";
    EXPECT_EQ(Hub().SpecialPackage()->EventId, kServerPackage);
    EXPECT_FALSE(EventDataHelper::Instance().Find(SpecialPackageRules::ZorbelGiftPackageId));
    // Within the sixteen hours no further device offer comes, whatever runs.
    EXPECT_EQ(SpecialPackageRules::CreateOfferIfDue(), 0);
}

TEST_F(SpecialPackagesTest, OnADatabaseThatRefusesWritesTheDevicesOfferIsNotMadeAndIsDueAgainLater) {
    ASSERT_TRUE(SpecialPackageRules::ShouldDisplayZorbelGiftBundle());
    // Must come before the refusing scope, since making the table is itself a write.
    EventDataHelper::Instance();  // its table made
    LogManager::SetLogToConsole(true);  // so the capture sees the game's lines
    {
        // Writes are refused only while this object lives; the closing brace lets them through for
        // the retry below.
        testing_support::RefusedWrites refused;
        m_log->Clear();
        // Starts at -1 so that a 0 can only come from the call. If it threw, the assignment would
        // not happen and the value would stay -1.
        int32_t offer = -1;
        EXPECT_NO_THROW(offer = SpecialPackageRules::CreateOfferIfDue());
        EXPECT_EQ(offer, 0) << "no offer the game could not keep";
        EXPECT_EQ(Hub().SpecialPackage(), nullptr);
        EXPECT_TRUE(m_log->Contains("Storing the device's own events failed"));
    }
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
    // Once the database takes writes again, the offer is due and made.
    EXPECT_EQ(SpecialPackageRules::CreateOfferIfDue(), SpecialPackageRules::ZorbelGiftPackageId);
    EXPECT_NE(Hub().SpecialPackage(), nullptr);
}

TEST_F(SpecialPackagesTest, APendingPurchaseOfTheRunningPackagesBundleEndsThatPackage) {
    ServerSendsPackage();
    // Grants by product id alone, with no popup open, so the running package has to be found
    // through the bundle it sells.
    ASSERT_TRUE(OfferPurchaseGranters::Grant(SalesData::Packages[1].BundleId));
    EXPECT_EQ(Hub().SpecialPackage(), nullptr);
    EXPECT_FALSE(EventDataHelper::Instance().Find(kServerPackage));
}

TEST(PurchaseDialogTriggerTypeTest, BoostersNameTheirTriggerAndOnlyTheEightBoosterScreensAreBoosters) {
    // Types without a trigger of their own, such as coins and lives, map to an empty text.
    const std::pair<InventoryItemType, const char*> triggers[] = {
        {InventoryItemType::ZorbelBall, "ZorbelBall"}, {InventoryItemType::ZorbelFire, "ZorbelFire"},
        {InventoryItemType::ZorbelTwister, "ZorbelTwister"}, {InventoryItemType::StartBomb, "StartBomb"},
        {InventoryItemType::StartRocket, "StartRocket"}, {InventoryItemType::Coins, ""},
        {InventoryItemType::Life, ""}, {InventoryItemType::UnlimitedLife, ""}};
    for (const auto& [type, text] : triggers) EXPECT_EQ(PurchaseDialogTriggerType::GetTriggerBySaleItemType(type), text);
    for (const char* yes : {"Tnt", "Train", "Rotor", "Vacuum", "Puzzle", "Paintbrush", "Bucket", "Drill"})
        EXPECT_TRUE(PurchaseDialogTriggerType::IsBooster(yes)) << yes;
    // The match is exact: another case or a trailing space fails, and so does "ZorbelBall",
    // although it is a valid trigger text above.
    for (const char* no : {"tnt", "TNT", "Ego", "EgoBomb", "MapButton", "ZorbelBall", "", "Tnt "})
        EXPECT_FALSE(PurchaseDialogTriggerType::IsBooster(no)) << no;
}

TEST_F(SpecialPackagesTest, TheStoreOpenedFromABoosterScreenListsTheBundlesWhateverTheCoinsAsked) {
    // More coins than any row gives: only a booster screen's trigger still lists rows.
    const int unreachable = 100000000;
    // The lower-case text is not a booster trigger, so with no row large enough Open returns
    // false. The next call differs only in its trigger.
    EXPECT_FALSE(StorePageScript::Open(*Dialogs(), nullptr, nullptr, "tnt", unreachable));
    ASSERT_TRUE(StorePageScript::Open(*Dialogs(), nullptr, nullptr, PurchaseDialogTriggerType::TNT, unreachable));
}

}  // namespace
