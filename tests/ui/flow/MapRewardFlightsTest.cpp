// The rewards of the claims fly into the map's panels: the coin panel holds its balance while
// the coins are on their way, counts them in as they land and ends on the new balance, and the
// claim's own action runs after them, also when nothing flies. The map's jobs reach the coin
// panel and the league page through hooks the game's wiring installs.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "UiFlowTest.h"
#include "app/HelperLocator.h"
#include "core/pool/GenericObjectPool.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "engine/ui/RectTransform.h"
#include "engine/WallClock.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "map/MapJobLinks.h"
#include "map/MapPlayer.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/ChestClaimPage.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/daily/DailyChallengeDialogScript.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/league/LeaguePage.h"
#include "meta/wheel/FortuneWheelDialog.h"
#include "ui/MapPanels.h"

namespace ui_flow_test {

namespace {
TopCoinPanelScript* Coins() { return TopCoinPanelScript::Current(); }
std::string Balance() { return Coins()->BalanceText->text(); }
int Inventory() { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins); }
IMapPanels& Panels() { return MapJobLinks::Panels(); }
template <class T>
T* Find(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

class MapRewardFlightsTest : public UiFlowTest {
protected:
    // The map with its balance shown from the inventory.
    void OpenMapWithCoins(int coins) {
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        ASSERT_NE(Coins(), nullptr);
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, coins, false, false);
        host().AdvanceSeconds(1.1);
        ASSERT_EQ(Balance(), std::to_string(coins));
    }
    // Runs the flight out: past the panel's next refresh and before the first coin lands
    // (1.7 s) it still shows `held`; it never shows more than `after`, and it ends on `after`
    // with no hold left. With TAMRIK_FLIGHT_SHOTS set, the frame with the coins in the air is
    // saved there as `shot`.
    bool FlightEndsOn(int held, int after, double seconds, const std::string& shot = "") {
        host().AdvanceSeconds(1.2);
        EXPECT_EQ(Balance(), std::to_string(held)) << "the old balance stays while the coins fly";
        if (const char* dir = std::getenv("TAMRIK_FLIGHT_SHOTS"); dir && !shot.empty())
            engine::Graphics::SaveScreenshot(std::string(dir) + "/" + shot + ".png");
        bool overshot = false;
        for (int i = 0; i < int(seconds / 0.02); ++i) {
            host().RunFrame();
            overshot = overshot || std::stoi(Balance()) > after;
        }
        EXPECT_FALSE(overshot);
        EXPECT_EQ(Coins()->BlockCount(), 0) << "the hold is let go";
        host().AdvanceSeconds(1.1);
        return Balance() == std::to_string(after);
    }
};

TEST_F(MapRewardFlightsTest, TheJobsHooksReachTheMapsCoinPanel) {
    ASSERT_NO_FATAL_FAILURE(OpenMapWithCoins(100));
    const std::optional<engine::Vector3> at = Panels().CoinImagePosition();
    ASSERT_TRUE(at.has_value());
    const engine::Vector3 image = Coins()->CoinImageGO->transform()->position();
    EXPECT_FLOAT_EQ(at->x, image.x);
    EXPECT_FLOAT_EQ(at->y, image.y);

    Panels().PulseCoinImage();
    EXPECT_FLOAT_EQ(Coins()->CoinImageGO->transform()->localScale().x, 1.1f);
    host().AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(Coins()->CoinImageGO->transform()->localScale().x, 1.0f);

    const int texts = GenericObjectPool::CountSpawned(Coins()->TextTemplate);
    Panels().ShowCoinText(15, {0, 0, 0});
    EXPECT_EQ(GenericObjectPool::CountSpawned(Coins()->TextTemplate), texts + 1);

    // The celebration counts from the old balance to the new one and then lets its hold go.
    Coins()->DisableUpdatingBalance();
    InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, 60, false);
    Panels().AnimateBalanceFrom(100, 160);
    host().RunFrames(3);
    EXPECT_LT(std::stoi(Balance()), 160);
    EXPECT_GE(std::stoi(Balance()), 100);
    host().AdvanceSeconds(1.6);
    EXPECT_EQ(Balance(), "160");
    Panels().EnableUpdatingBalance();
    EXPECT_EQ(Coins()->BlockCount(), 0);
}

// The tournament's claimed coins: its celebration's fifteen coins land on the map's coin
// panel through the jobs' hooks, which count the balance up and let the claim's hold go.
TEST_F(MapRewardFlightsTest, TheTournamentCelebrationsCoinsLandOnTheMapsCoinPanel) {
    ASSERT_NO_FATAL_FAILURE(OpenMapWithCoins(70));
    ASSERT_TRUE(DialogManager::CelebratesTournamentRewards());
    Dialogs()->HoldCoinBalance();  // the claim holds the balance; the celebration lets it go
    InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, 300, false);
    int done = 0;
    Dialogs()->ShowTournamentCelebration(1, 370, 300, [&done] { ++done; });
    host().AdvanceSeconds(0.3);
    EXPECT_EQ(Balance(), "70") << "no coin has landed yet";
    ASSERT_TRUE(host().RunUntil([&done] { return done == 1; }, 600));
    EXPECT_GT(std::stoi(Balance()), 70) << "counting up as the coins land";
    host().AdvanceSeconds(1.6);
    EXPECT_EQ(Balance(), "370");
    EXPECT_EQ(Coins()->BlockCount(), 0) << "the celebration let the claim's hold go";
    EXPECT_FALSE(MapManager::GetCurrentMapManager()->IsTouchesCancelled());
}

TEST_F(MapRewardFlightsTest, TheJobsHooksReachTheLeaguePageOnlyWhenTheMapShowsOne) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapPageManager* pages = MapManager::GetCurrentMapManager()->CurrentMapPageManager.get();
    int completed = 0;
    // No page, or an object there that is not a league page: nothing to play, and the job goes on.
    for (bool standIn : {false, true}) {
        SCOPED_TRACE(standIn ? "a stand-in object" : "no page");
        pages->LeaguePage = standIn ? engine::GameObject::Create("NotALeaguePage") : nullptr;
        EXPECT_FALSE(Panels().PrepareLeagueLevelUp());
        EXPECT_TRUE(Panels().LeaguePageStars(3).empty());
        EXPECT_FALSE(Panels().OpenLeaguePagePrelevel([] {}));
        Panels().PlayLeagueLevelUp([&completed] { ++completed; });
        EXPECT_EQ(completed, standIn ? 2 : 1);
    }

    engine::GameObject* pageObject = LeaguePage::Build();
    pages->LeaguePage = pageObject;
    LeaguePage* page = pageObject->GetComponent<LeaguePage>();
    EXPECT_TRUE(Panels().PrepareLeagueLevelUp());
    const std::vector<engine::SpriteRenderer*> stars = Panels().LeaguePageStars(2);
    ASSERT_EQ(stars.size(), 2u);
    EXPECT_EQ(stars[0], page->TournamentStarRenderers[0].get());
    EXPECT_EQ(stars[1], page->TournamentStarRenderers[1].get());
    EXPECT_EQ(Panels().LeaguePageStars(5).size(), 3u) << "the page has three stars";
    // No running league to play: the button did not prepare a level-up, so it ends at once.
    Panels().PlayLeagueLevelUp([&completed] { ++completed; });
    EXPECT_EQ(completed, 3);
}

TEST_F(MapRewardFlightsTest, TheStarChestsCoinsAndLivesFlyInWithTheBalanceHeldFromTheOpening) {
    ASSERT_NO_FATAL_FAILURE(OpenMapWithCoins(200));
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 1000, 1));
    ASSERT_NE(MetaHelpers::StarChest(), nullptr);
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 22, false, false);
    int closed = 0;
    Dialogs()->ShowStarChestClaimPage([&closed] { ++closed; });
    auto* page = Find<StarChestClaimPageScript>("StarChestClaimPage");
    ASSERT_NE(page, nullptr);
    const int drawn = page->rewards().AmountOf(InventoryItemType::Coins);
    ASSERT_GT(drawn, 0);
    host().AdvanceSeconds(2.5);
    page->OnOpenClicked();
    EXPECT_EQ(Inventory(), 200 + drawn) << "granted on opening";
    EXPECT_EQ(Coins()->BlockCount(), 1);
    ASSERT_TRUE(host().RunUntil([&] { return page->ClaimButtonParent->gameObject()->activeSelf(); }, 1200));
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(Balance(), "200") << "the cards show the coins; the panel waits for them";
    page->OnClaimClicked();
    EXPECT_TRUE(FlightEndsOn(200, 200 + drawn, 4.0, "chest-claim"));
    EXPECT_EQ(closed, 1);
}

TEST_F(MapRewardFlightsTest, AChestPageLeftAfterItsOpeningLetsTheBalanceGo) {
    ASSERT_NO_FATAL_FAILURE(OpenMapWithCoins(0));
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 1000, 1));
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 22, false, false);
    Dialogs()->ShowStarChestClaimPage(nullptr);
    auto* page = Find<StarChestClaimPageScript>("StarChestClaimPage");
    ASSERT_NE(page, nullptr);
    host().AdvanceSeconds(2.5);
    page->OnOpenClicked();
    ASSERT_EQ(Coins()->BlockCount(), 1);
    engine::Object::Destroy(page->gameObject());
    host().RunFrames(2);
    EXPECT_EQ(Coins()->BlockCount(), 0);
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(Balance(), std::to_string(Inventory()));
}

// The flights the chest pages send, with nothing to fly: the page's action still runs.
TEST_F(MapRewardFlightsTest, AChestFlightOfNoCoinsOrNoLivesStillCompletes) {
    ASSERT_NO_FATAL_FAILURE(OpenMapWithCoins(30));
    int done = 0;
    ChestClaimPage::HoldCoinBalance(true);
    ASSERT_EQ(Coins()->BlockCount(), 1);
    ChestClaimPage::FlyCoins(0, [&done] { ++done; }, 0);
    ChestClaimPage::FlyLives(0, [&done] { ++done; }, 0, 0);
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(done, 2);
    ChestClaimPage::HoldCoinBalance(false);
    EXPECT_EQ(Coins()->BlockCount(), 0);
    EXPECT_EQ(Balance(), "30");
}

TEST_F(MapRewardFlightsTest, TheWheelsCoinsLandOnThePanelItsLivesOnTheInboxAndItsBoostersOnTheAvatar) {
    struct Case {
        const char* what;
        int sector;  // of the built-in table
        InventoryItemType type;
    };
    std::vector<WheelPrizeData> table = FortuneWheelHelper::CreateNewFortuneWheelPrizeData();
    std::optional<int> coinSector, lifeSector, boosterSector;
    for (size_t i = 0; i < table.size(); ++i) {
        const InventoryItemType type = table[i].InventoryItemType;
        if (type == InventoryItemType::Coins && !coinSector) coinSector = int(i);
        else if (type == InventoryItemType::FortuneWheelLife && !lifeSector) lifeSector = int(i);
        else if (!boosterSector && table[i].Amount > 0) boosterSector = int(i);
    }
    ASSERT_TRUE(coinSector && lifeSector && boosterSector);
    for (const Case& c : {Case{"coins", *coinSector, InventoryItemType::Coins},
                          Case{"lives", *lifeSector, InventoryItemType::FortuneWheelLife},
                          Case{"a booster", *boosterSector, table[size_t(*boosterSector)].InventoryItemType}}) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(OpenMapWithCoins(10));
        const int amount = table[size_t(c.sector)].Amount;
        std::vector<WheelPrizeData> one = table;
        for (size_t i = 0; i < one.size(); ++i)
            if (int(i) != c.sector) one[i].Weight = 0.0f;
        FortuneWheelHelper& wheel = FortuneWheelHelper::Instance();
        wheel.Init(2, one, 0, FortuneWheelData(0, 0), false);
        wheel.wheelDuration = [] { return std::optional<int64_t>(86400); };
        const int inbox = InboxDAO::Instance().GetCount();
        Dialogs()->ShowFortuneWheelDialog();
        auto* d = Find<FortuneWheelDialog>("FortuneWheelDialog");
        ASSERT_NE(d, nullptr);
        host().AdvanceSeconds(1.5);
        d->StopWheel();
        ASSERT_TRUE(host().RunUntil([d] { return d->prizeWon(); }, 3000));
        d->ClaimClicked();
        if (c.type == InventoryItemType::Coins) {
            EXPECT_EQ(Inventory(), 10 + amount);
            EXPECT_TRUE(FlightEndsOn(10, 10 + amount, 4.0, "wheel-claim"));
        } else if (c.type != InventoryItemType::FortuneWheelLife) {
            // The booster's picture leaves the wheel for the avatar and is gone once it landed.
            engine::GameObject* gift = engine::GameObject::Find("BoosterGift");
            ASSERT_NE(gift, nullptr);
            MapPlayer* avatar = MapManager::GetCurrentMapManager()->CurrentMapPageManager->CurrentMapPlayer.get();
            const engine::Vector3 target = MapManager::GetCurrentMapManager()->PositionInUiCamera(avatar->transform()->position());
            const float before = (gift->transform()->position() - target).magnitude();
            host().AdvanceSeconds(0.4);
            if (const char* dir = std::getenv("TAMRIK_FLIGHT_SHOTS"))
                engine::Graphics::SaveScreenshot(std::string(dir) + "/wheel-booster.png");
            gift = engine::GameObject::Find("BoosterGift");
            ASSERT_NE(gift, nullptr);
            EXPECT_LT((gift->transform()->position() - target).magnitude(), before) << "on its way to the avatar";
            host().AdvanceSeconds(2.0);
            EXPECT_EQ(engine::GameObject::Find("BoosterGift"), nullptr);
            EXPECT_EQ(Coins()->BlockCount(), 0) << "a booster holds no balance";
        } else {
            EXPECT_EQ(InboxDAO::Instance().GetCount(), inbox + amount);
            host().AdvanceSeconds(0.3);
            EXPECT_EQ(InboxButtonScript::Current()->BadgeText(), inbox > 0 ? std::to_string(inbox) : "")
                << "the badge waits for the lives";
            host().AdvanceSeconds(4.0);
            EXPECT_EQ(InboxButtonScript::Current()->BadgeText(), std::to_string(inbox + amount));
            EXPECT_EQ(Coins()->BlockCount(), 0) << "a life prize holds no balance";
        }
    }
}

// In both orientations, as the coins fly from the popup's reward into the panel's coin.
TEST_F(MapRewardFlightsTest, TheDailyChallengesFiftyCoinsLandOnThePanelAndItsOkActionRuns) {
    struct Case {
        int width, height;
    };
    int64_t monday = 1767614400LL;
    for (const Case& c : {Case{720, 1280}, Case{1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        // A Monday noon, a week after the last: a challenge of four wins starts.
        engine::WallClock::SetManual(monday * 1000000);
        monday += 7 * 86400;
        engine::WallClock::SetManualLocalOffset(0);
        ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 1000, 1));
        ASSERT_NO_FATAL_FAILURE(OpenMapWithCoins(5));
        DailyChallengeHelper* daily = MetaHelpers::DailyChallenge();
        ASSERT_NE(daily, nullptr);
        daily->Init();
        ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
        {
            auto& hub = HelperLocator::GetNotificationCenter();
            for (int level = 41; !daily->IsClaimable() && level < 60; ++level) {
                hub.TriggerLevelStarted(LevelProgressType::Default, level, false);
                EndLevelData won;
                won.LevelNo = level;
                won.FirstTry = true;
                won.StarsWon = 3;
                won.IsLastLevel = true;
                hub.TriggerLevelWon(won);
            }
            hub.TriggerLevelStarted(LevelProgressType::Default, 1, true);
        }
        ASSERT_TRUE(daily->IsClaimable());
        int oks = 0;
        Dialogs()->ShowDailyChallengeDialog("mapButton", [&oks] { ++oks; }, nullptr);
        auto* d = Find<DailyChallengeDialogScript>("DailyChallengeDialog");
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(host().RunUntil(
            [d] { return d->revealed() && d->dialogState() == DailyChallengeDialogState::Claim && !d->inputBlocked(); }, 600));
        d->OnActionButtonClick();
        EXPECT_EQ(Inventory(), 55);
        EXPECT_TRUE(FlightEndsOn(5, 55, 4.0, "daily-claim-" + std::to_string(c.width) + "x" + std::to_string(c.height)));
        EXPECT_EQ(oks, 1);
    }
}

}  // namespace ui_flow_test
