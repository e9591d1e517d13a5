// The chest pages and the star chest's map button: the rewards are granted on Open before any
// card moves, the cards land in a centred row, the event of a claimed treasure goes after the
// last card, Claim x2 pays once per advert report, and the button plays its change to the
// ready look once.
#include <cstdlib>

#include "content/DialogLayer.h"
#include "content/StarChestMapButton.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "app/PindleGame.h"
#include "core/WLocalization.h"
#include "map/MapTutorial.h"
#include "meta/MetaTestFixture.h"
#include "meta/chests/ChestClaimPage.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureChestPopup.h"
#include "meta/chests/TreasureEventHelper.h"
#include "platform/DesktopPlugin.h"
#include "platform/StandInViews.h"
#include "ui/DialogManager.h"

using namespace tamrik;
using meta_test::MetaTest;

namespace {

// Opens the real dialogs in a small scene and plays them by calling their click handlers and
// advancing the host's clock, then compares inventory, inbox and events with what they held
// before. Adverts go to an object that answers at once with a set result, so a test decides
// whether a video counts as watched. A page changes static state, the open flag and the back key
// lock, so closing it is checked as carefully as its rewards. The map button tests build on the
// same fixture, and the button's pure rules are checked without one.
struct AdvertViews : platform::IStandInViews {
    bool watched = true;
    std::vector<std::string> shown;
    void ShowAdvert(platform::AdvertKind kind, const std::string& position, std::function<void(bool)> done) override {
        // The record holds the kind and the place together, so one comparison shows which advert
        // ran, where, and that it ran once.
        shown.push_back(std::string(kind == platform::AdvertKind::Rewarded ? "video@" : "interstitial@") + position);
        // The report comes before this call returns, so the page gets its answer while its own
        // request is still running.
        done(watched);
    }
    // Turns the purchase down at once, so no test here can gain anything by buying.
    void ConfirmPurchase(const std::string&, bool, std::function<void(bool)> done) override { done(false); }
};

// Adds to MetaTest a scene with just the dialog layer, and helpers that bring a treasure chest to
// its claimable state. Page pointers found through it are valid only until the page closes.
class ChestPagesTest : public MetaTest {
protected:
    static constexpr const char* kScene = "ChestPagesScene";

    void SetUp() override {
        MetaTest::SetUp();
        // Installed before the scene loads, so that nothing in it can meet the default views.
        platform::StandInViews::Install(&views);
        engine::SceneManager::RegisterScene(kScene, [] {
            engine::GameObject* root = engine::GameObject::Create("DialogRoot");
            DialogLayer::AddToScene(root, true);
        });
        host().LoadScene(kScene);
        host().RunFrames(2);
        ASSERT_NE(DialogManager::Instance(), nullptr);
    }
    void TearDown() override {
        // The views are a member of this fixture, so the static pointer to them must be cleared
        // before the fixture goes away.
        platform::StandInViews::Install(nullptr);
        // Environment variables belong to the whole process and would decide the adverts of later
        // tests too.
        unsetenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID");
        unsetenv("TAMRIK_ANDROID_ADMOB_INTERSTITIAL_ID");
        // A test that ends with a page still open leaves this static lock set, and the next test
        // would start without a back key.
        DialogManager::BackButtonDisabled = false;
        MetaTest::TearDown();
    }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }
    static int Amount(InventoryItemType t) { return InventoryHelper::Instance().GetItemAmount(t); }
    // A hunt started at the next level (120 for a new player), and ten levels won.
    void ReachTreasureChest() {
        // The hunt starts at the level after the highest one won. A new player is set to 119,
        // starts at 120 and reaches the chest with 129 won; a second call goes on from 129 to 139.
        // The hunt must be made between the two level changes, since the ten wins count from its
        // start.
        const int highest = std::max(119, tamrik::LevelHelper::Instance().GetHighestLevelUserWon());
        SetHighestWon(highest);
        ASSERT_TRUE(TreasureEventHelper::CreateLocalTreasureIfDue());
        SetHighestWon(highest + 10);
        ASSERT_TRUE(MetaHelpers::Treasure()->CanClaim());
    }
    // Gives null both when no object has the name and when it lacks the component, so a test can
    // also use it to show that a page is gone.
    template <class Page>
    Page* Find(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<Page>() : nullptr;
    }
    // A new plugin bridge that reads which adverts it can show.
    void Adverts(bool video, bool interstitial) {
        // The old bridge is destroyed and a frame run before the variables change, and instance()
        // then makes a new one that finds them set. Changing them under a living bridge would
        // leave it with its old answer.
        if (PindleGame* b = PindleGame::Instance()) engine::Object::Destroy(b->gameObject());
        host().RunFrames(1);
        if (video) setenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID", "unit", 1);
        else unsetenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID");
        if (interstitial) setenv("TAMRIK_ANDROID_ADMOB_INTERSTITIAL_ID", "unit", 1);
        else unsetenv("TAMRIK_ANDROID_ADMOB_INTERSTITIAL_ID");
        PindleGame::instance();
    }
    void Settle() {
        // Work waiting in the plugin is finished first, and the frame then delivers its result.
        // With another kind of plugin only the frame is run.
        if (auto* plugin = dynamic_cast<platform::DesktopPlugin*>(PindleGame::instance().plugin())) plugin->WaitIdle();
        host().RunFrames(1);
    }
    // Opens the treasure page and runs it until every card has landed.
    TreasureEventClaimPage* OpenAndReveal(int* closedCount) {
        // The page keeps the pointer for its close, so the caller's counter must live at least as
        // long as the page.
        Dialogs()->ShowTreasureEventChestClaimPage([closedCount] { ++*closedCount; });
        auto* page = Find<TreasureEventClaimPage>("TreasureClaimPage");
        if (!page) return nullptr;
        // The open button comes after 2 s, so the click falls after it is shown.
        host().AdvanceSeconds(2.5);
        page->OnOpenClicked();
        // The claim buttons appear when the last card has landed, which makes them the sign that
        // the reveal is over.
        host().RunUntil([&] { return page->ClaimButtonParent && page->ClaimButtonParent->gameObject()->activeSelf(); }, 1200);
        return page;
    }

    AdvertViews views;
};

TEST_F(ChestPagesTest, OpenGrantsTheTreasureBeforeAnyCardMovesThenTheCardsLandInACentredRow) {
    SetHighestWon(40);  // every booster unlocked
    ReachTreasureChest();
    // Rewards are measured as differences from here, so what the player starts with does not
    // matter.
    const int coins = Amount(InventoryItemType::Coins), inbox = InboxDAO::Instance().GetCount();
    const int counter = Dialogs()->ActiveDialogCounter;
    int closed = 0;
    Dialogs()->ShowTreasureEventChestClaimPage([&] { ++closed; });
    auto* page = Find<TreasureEventClaimPage>("TreasureClaimPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(TreasureEventClaimPage::IsOpen());
    EXPECT_TRUE(DialogManager::BackButtonDisabled);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, counter + 1);
    ASSERT_EQ(page->rewards().size(), 3u);
    // A second request while it is open is ignored.
    Dialogs()->ShowTreasureEventChestClaimPage(nullptr);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, counter + 1);

    // The open button comes after 2 s.
    host().AdvanceSeconds(1.5);
    EXPECT_FALSE(page->OpenButtonParent->gameObject()->activeSelf());
    host().AdvanceSeconds(1.0);
    EXPECT_TRUE(page->OpenButtonParent->gameObject()->activeSelf());
    EXPECT_TRUE(page->idleEnabled());

    // Opened while an idle plays (between two idles the chest stands still, and the first card
    // would come out at once), so the grant is seen before the chest lets any card out.
    ASSERT_TRUE(host().RunUntil([&] {
        engine::TrackEntryPtr idle = page->ChestAnimation->GetCurrent(0);
        return idle && !idle->IsComplete();
    }, 120));
    page->OnOpenClicked();
    EXPECT_EQ(Amount(InventoryItemType::Coins), coins + 20);
    // The five lives arrive as inbox entries, not in the inventory, so they are counted there.
    EXPECT_EQ(InboxDAO::Instance().GetCount(), inbox + 5);
    // The chest stops being claimable together with the grant. If the app were closed during the
    // reveal, nothing would be lost or paid twice.
    EXPECT_FALSE(MetaHelpers::Treasure()->CanClaim());
    EXPECT_TRUE(page->cards().empty());
    EXPECT_FALSE(page->idleEnabled());
    // A second tap grants nothing more.
    page->OnOpenClicked();
    EXPECT_EQ(Amount(InventoryItemType::Coins), coins + 20);

    ASSERT_TRUE(host().RunUntil([&] { return page->ClaimButtonParent->gameObject()->activeSelf(); }, 1200));
    ASSERT_EQ(page->cards().size(), 3u);
    // The cards lie at 0, 240 and 480 inside their container, so moving it by -240 brings the
    // middle one to the centre.
    EXPECT_FLOAT_EQ(page->ItemsContainer->transform()->localPosition().x, -240.0f);
    // The order rises by 2 and ends at 18. A chest with a single card gives it 18 too, so the
    // numbers are counted back from the last card.
    const int sorting[] = {14, 16, 18};
    for (int n = 0; n < 3; ++n) {
        MirlChestItem* card = page->cards()[size_t(n)].get();
        ASSERT_NE(card, nullptr);
        EXPECT_NEAR(card->transform()->localPosition().x, 240.0f * float(n), 0.01f) << "card " << n;
        EXPECT_NEAR(card->transform()->localPosition().y, 0.0f, 0.01f) << "card " << n;
        EXPECT_NEAR(card->transform()->localScale().x, 1.0f, 0.01f) << "card " << n;
        EXPECT_EQ(card->BaseSortingLayer, sorting[n]);
        EXPECT_TRUE(card->FrontFace->activeSelf());
        EXPECT_FALSE(card->BackFace->activeSelf());
        EXPECT_EQ(card->type(), page->rewards().entries()[size_t(n)].first);
    }
    // The last card plays a clip of its own without the second part that the cards before it have.
    // The single card of a small chest is checked to play this last clip.
    EXPECT_EQ(page->cardAnimations(), (std::vector<std::string>{"kx1+kx4", "kx2+kx4", "kx3"}));
    // The claimed hunt's event is gone once the last card is shown.
    EXPECT_FALSE(Events().Find(TreasureEventHelper::LocalEventId).has_value());

    page->OnClaimClicked();
    // Half a second outlasts the page's fade, after which the callback has run once and the page
    // object is gone.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(TreasureEventClaimPage::IsOpen());
    EXPECT_EQ(Find<TreasureEventClaimPage>("TreasureClaimPage"), nullptr);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, counter);
    // The back key works again, and the claim granted nothing more.
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
    EXPECT_EQ(Amount(InventoryItemType::Coins), coins + 20);
}

TEST_F(ChestPagesTest, ClaimTwiceAfterAnAdvertGrantsTheTableOnceMore) {
    struct Case {
        const char* name;
        // The first two flags say which adverts can be shown, and watched is what the views
        // report. With both kinds ready the video is taken, and the interstitial serves when there
        // is no video. One payment is 20 coins and 5 lives, so a doubled one gives 40 and 10.
        bool video, interstitial, watched;
        int coinsGained, livesGained;
        const char* shown;
    };
    const Case cases[] = {
        {"rewarded video watched", true, true, true, 40, 10, "video@LuckyWheel"},
        {"interstitial closed", false, true, true, 40, 10, "interstitial@LuckyWheel"},
        {"video skipped", true, false, false, 20, 5, "video@LuckyWheel"},
        {"no advert ready", false, false, true, 20, 5, ""},
    };
    SetHighestWon(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh hunt for each case, its chest reached.
        Events().RemoveEvent(TreasureEventHelper::LocalEventId);
        Hub().Reset();
        SimpleDbPropertyDao::Instance().RemoveKey(TreasureEventHelper::KEY_LAST_SHOW_MAP_TREASURE);
        InboxDAO::Instance().Reset();
        ReachTreasureChest();
        Adverts(c.video, c.interstitial);
        views.watched = c.watched;
        views.shown.clear();
        const int coins = Amount(InventoryItemType::Coins);
        int closed = 0;
        TreasureEventClaimPage* page = OpenAndReveal(&closed);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->rewards().AmountOf(InventoryItemType::TreasureLife), 5);
        page->OnDoubleClaimClicked();
        // Waits in turns for a paid double claim to close the page. After a skipped video the page
        // stays open and the 30 turns run out; with no advert shown there is nothing to wait for.
        for (int i = 0; i < 30 && TreasureEventClaimPage::IsOpen() && !views.shown.empty(); ++i) Settle();
        if (TreasureEventClaimPage::IsOpen()) {
            // Nothing paid: the page waits; a plain claim still closes it.
            if (std::string(c.shown).empty()) {
                EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("NoAds"));
            }
            page->OnClaimClicked();
        }
        // By now the page has closed in one of two ways, after the doubled payment or by the plain
        // claim above, and the callback must have run once in both.
        host().AdvanceSeconds(0.5);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(views.shown, std::string(c.shown).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
        EXPECT_EQ(Amount(InventoryItemType::Coins), coins + c.coinsGained);
        EXPECT_EQ(InboxDAO::Instance().GetCount(), c.livesGained);
        EXPECT_FALSE(DialogManager::BackButtonDisabled);
        // A late second report pays nothing: the page is gone.
        EXPECT_FALSE(TreasureEventClaimPage::IsOpen());
    }
}

TEST_F(ChestPagesTest, TheStarChestOpensOnlyWhenClaimable) {
    SetHighestWon(40);
    StarChestHelper* chest = MetaHelpers::StarChest();
    ASSERT_NE(chest, nullptr);
    struct Case {
        // The stars are those left when the player taps Open. With 22 the chest takes 20 and
        // leaves 2; with 19 it takes none and pays nothing.
        int stars;
        bool grants;
        int starsAfter;
    };
    for (const Case& c : {Case{22, true, 2}, Case{19, false, 19}}) {
        SCOPED_TRACE(c.stars);
        // The page is opened with 22 stars in both cases, so it can be shown; the count changes
        // only while it is open.
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 22, false, false);
        const int coins = Amount(InventoryItemType::Coins);
        int closed = 0;
        Dialogs()->ShowStarChestClaimPage([&] { ++closed; });
        auto* page = Find<StarChestClaimPageScript>("StarChestClaimPage");
        ASSERT_NE(page, nullptr);
        // The draw is made when the page opens, so the amount is read from the page and not
        // written into the test.
        const int drawn = page->rewards().AmountOf(InventoryItemType::Coins);
        EXPECT_GT(drawn, 0);
        host().AdvanceSeconds(2.5);
        // Claimed elsewhere meanwhile (or not).
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, c.stars, false, false);
        // Open checks the stars again instead of trusting the state the page was opened with.
        page->OnOpenClicked();
        EXPECT_EQ(Amount(InventoryItemType::Coins), coins + (c.grants ? drawn : 0));
        EXPECT_EQ(chest->StarCount(), c.starsAfter);
        EXPECT_TRUE(page->cards().empty());
        // Only a granted chest has cards to wait for and a claim to press. The refused one closes
        // by itself, which the shared checks below confirm.
        if (c.grants) {
            ASSERT_TRUE(host().RunUntil([&] { return page->ClaimButtonParent->gameObject()->activeSelf(); }, 1200));
            EXPECT_EQ(page->cards().size(), page->rewards().size());
            // The number of rewards can differ from draw to draw, so the expected shift is worked
            // out from the count, not fixed.
            EXPECT_FLOAT_EQ(page->ItemsContainer->transform()->localPosition().x,
                            -ChestClaimPage::CardSlotOffset(int(page->rewards().size())) * 50.0f);
            page->OnClaimClicked();
        }
        host().AdvanceSeconds(0.5);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(StarChestClaimPageScript::IsOpen());
        EXPECT_FALSE(DialogManager::BackButtonDisabled);
    }
}

TEST_F(ChestPagesTest, AChestOfOneRewardRevealsItsOnlyCardAsTheLastOnTheCentre) {
    // The mainland edition below the booster levels with a full inbox: coins alone.
    WGameSettings::isMainland = true;
    // Level 3 leaves the boosters locked and the 12 lives fill the inbox, so neither can be drawn.
    // Exactly 20 stars are just enough for the chest.
    SetHighestWon(3);
    AddInboxLives("Someone", 0, 0, 12, "test lives {0} {1}");
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 20, false, false);
    Dialogs()->ShowStarChestClaimPage(nullptr);
    auto* page = Find<StarChestClaimPageScript>("StarChestClaimPage");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->rewards().size(), 1u);
    host().AdvanceSeconds(2.5);
    page->OnOpenClicked();
    ASSERT_TRUE(host().RunUntil([&] { return page->ClaimButtonParent->gameObject()->activeSelf(); }, 1200));
    // The only card is first and last at once; the rules for the last card win, in its clip and in
    // its sorting order of 18.
    EXPECT_EQ(page->cardAnimations(), std::vector<std::string>{"kx3"});
    EXPECT_FLOAT_EQ(page->ItemsContainer->transform()->localPosition().x, 0.0f);
    ASSERT_EQ(page->cards().size(), 1u);
    EXPECT_NEAR(page->cards()[0]->transform()->localPosition().x, 0.0f, 0.01f);
    EXPECT_EQ(page->cards()[0]->BaseSortingLayer, 18);
}

TEST_F(ChestPagesTest, APageDestroyedBeforeItsFadeGivesTheBackKeyBack) {
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 20, false, false);
    Dialogs()->ShowStarChestClaimPage(nullptr);
    auto* page = Find<StarChestClaimPageScript>("StarChestClaimPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(DialogManager::BackButtonDisabled);
    // The page is destroyed without CloseDialog, as a scene change might do. The back key and the
    // open flag must be released by the destruction itself, or no page could open again.
    engine::Object::Destroy(page->gameObject());
    host().RunFrames(2);
    EXPECT_FALSE(StarChestClaimPageScript::IsOpen());
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
    // A new page can open.
    Dialogs()->ShowStarChestClaimPage(nullptr);
    EXPECT_NE(Find<StarChestClaimPageScript>("StarChestClaimPage"), nullptr);
}

TEST_F(ChestPagesTest, CardsShowTheirRewardAndStackByTheirOrder) {
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Cards");
    struct Case {
        InventoryItemType type;
        int amount;
        std::string count, title;
        // Used as a flag: above 0 the card's sprite must be drawn smaller than its full size, and
        // 0 means it must not, as for coins.
        float spriteScaleBelowOne;
    };
    // A gifted life counts as an amount and shows "+5", while a plain life refills the player and
    // shows the word for full, whatever the amount.
    for (const Case& c : {Case{InventoryItemType::GiftedLife, 5, "+5", "Life", 1},
                          Case{InventoryItemType::Life, 5, WLocalization::Get("Full"), "Life", 1},
                          Case{InventoryItemType::Coins, 50, "+50", "Coins2", 0},
                          Case{InventoryItemType::ZorbelFire, 3, "+3", "ZorbelFire", 1}}) {
        MirlChestItem* card = MirlChestItem::Create(canvas->transform());
        card->SetContent(c.type, c.amount);
        EXPECT_EQ(card->CountText->text(), c.count);
        EXPECT_EQ(card->TitleText->text(), WLocalization::Get(c.title));
        EXPECT_EQ(MirlChestItem::SpriteScale(c.type) < 1.0f, c.spriteScaleBelowOne > 0);
        // A new card lies face down until its reveal turns it over.
        EXPECT_TRUE(card->BackFace->activeSelf());
        EXPECT_FALSE(card->FrontFace->activeSelf());
    }
    // Front: order + base + 50; back: order - 50, adding up; the highest draws last.
    auto* a = canvas->transform()->GetChild(0)->gameObject()->GetComponent<MirlChestItem>();
    auto* b = canvas->transform()->GetChild(1)->gameObject()->GetComponent<MirlChestItem>();
    // Both orders start at 0 so that the sums can be read off: 0 + 14 + 50 = 64 and 0 + 16 + 50 =
    // 66.
    a->SortingOrder = b->SortingOrder = 0;
    a->BaseSortingLayer = 14;
    b->BaseSortingLayer = 16;
    a->BringToFront(true);
    b->BringToFront(true);
    EXPECT_EQ(a->SortingOrder, 64);
    EXPECT_EQ(b->SortingOrder, 66);
    b->BringToFront(false);
    // Sending it back subtracts 50 from the 66 it had and does not start again from its base. With
    // 16 against 64 the other card is now the last child and is drawn on top.
    EXPECT_EQ(b->SortingOrder, 16);
    EXPECT_EQ(canvas->transform()->GetChild(canvas->transform()->childCount() - 1), a->transform());

    // The count runs up to the amount on the label each kind uses, and settles back to size.
    MirlChestItem* coins = MirlChestItem::Create(canvas->transform());
    coins->SetContent(InventoryItemType::Coins, 50);
    MirlChestItem* booster = MirlChestItem::Create(canvas->transform());
    booster->SetContent(InventoryItemType::ZorbelFire, 3);
    coins->PlayCountAnimation();
    booster->PlayCountAnimation();
    // The label stays hidden until the count starts, so the final amount is not given away.
    EXPECT_FALSE(coins->CountText->gameObject()->activeSelf());
    EXPECT_FALSE(booster->CountText->gameObject()->activeSelf());
    EXPECT_FALSE(coins->CounterContinousParticle->looping());
    // Read before the animation runs, because the burst is moved from this place when the count
    // ends.
    const engine::Vector2 hitAt = engine::ui::RectOf(coins->CounterHitParticle->gameObject())->anchoredPosition();
    host().AdvanceSeconds(1.6);
    EXPECT_TRUE(coins->CountText->gameObject()->activeSelf());
    EXPECT_NE(coins->CountText->text(), "+50");  // still counting
    EXPECT_TRUE(coins->CounterContinousParticle->looping()) << "the counter sparkles while it counts";
    EXPECT_GT(coins->CounterContinousParticle->plays(), 1);
    EXPECT_GT(coins->CounterContinousParticle->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(booster->CounterContinousParticle->looping()) << "only the coins' counter sparkles";
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(coins->CountText->text(), "+50");
    EXPECT_FALSE(coins->CounterContinousParticle->looping()) << "and stops at the hit";
    EXPECT_NEAR(engine::ui::RectOf(coins->CounterHitParticle->gameObject())->anchoredPosition().x, hitAt.x - 36.8f, 0.01f)
        << "the hit bursts a little to the left";
    // The labels grow while they count, so a scale near 1 shows that the closing bounce has ended
    // too.
    EXPECT_NEAR(coins->CountText->transform()->localScale().x, 1.0f, 0.02f);
    EXPECT_TRUE(booster->AnimatedCountText->gameObject()->activeSelf());
    // A booster ends on AnimatedCountText, where coins end on CountText.
    EXPECT_EQ(booster->AnimatedCountText->text(), "+3");
    EXPECT_NEAR(booster->AnimatedCountText->transform()->localScale().x, 1.0f, 0.02f);
    EXPECT_EQ(coins->CounterHitParticle->plays(), 1);
    EXPECT_EQ(booster->CounterHitParticle->plays(), 1);
}

// On close every picture and label of the page fades on its own before the page does, and
// its sparkles go at once.
TEST_F(ChestPagesTest, ClosingFadesEachPictureAndHidesTheSparkles) {
    // The helper's own ASSERT would end only the helper, so the wrapper stops this test if the
    // chest was not reached.
    ASSERT_NO_FATAL_FAILURE(ReachTreasureChest());
    int closed = 0;
    TreasureEventClaimPage* page = OpenAndReveal(&closed);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->ChestOpenBurstParticleSystem, nullptr);
    engine::ui::Text* doubleClaim = page->DoubleClaimText.get();
    ASSERT_NE(doubleClaim, nullptr);
    page->CloseDialog();
    EXPECT_FALSE(page->ChestOpenBurstParticleSystem->gameObject()->activeSelf());
    // Chosen between the two fades: after 0.1 s the label's 0.05 s are over and the page's 0.2 s
    // are not. Another 0.3 s then sees the page closed.
    host().AdvanceSeconds(0.1);
    EXPECT_NEAR(doubleClaim->color().a, 0.0f, 0.01f) << "faded in 0.05 s, ahead of the page's 0.2 s";
    EXPECT_GT(page->CanvasGroup->alpha(), 0.0f);
    host().AdvanceSeconds(0.3);
    EXPECT_EQ(closed, 1);
}

TEST_F(ChestPagesTest, TheChestPopupShowsProgressTimeAndClaim) {
    struct Bar {
        int total, done;
        std::string text;
        float fill;
    };
    engine::GameObject* go = engine::GameObject::Create("Bar");
    auto* bar = go->AddComponent<TreasureRewardProgressBar>();
    // The bar is put together by hand, so its text and image must be assigned before UpdateBar
    // writes to them.
    bar->ProgressText = go->AddComponent<engine::ui::Text>();
    engine::GameObject* fillGo = engine::GameObject::Create("Fill", go->transform());
    bar->ProgressBar = fillGo->AddComponent<engine::ui::Image>();
    // Levels won past the target read as a full bar.
    for (const Bar& c : {Bar{10, 0, "0/10", 0}, Bar{10, 4, "4/10", 0.4f}, Bar{10, 10, "10/10", 1}, Bar{10, 40, "10/10", 1},
                         Bar{0, 0, "0/0", 0}}) {
        // The done count is capped at the total: 40 of 10 reads "10/10" with a fill of 1, and 4 of
        // 10 gives 0.4. A total of 0 gives an empty bar and no division by zero.
        bar->UpdateBar(c.total, c.done);
        EXPECT_EQ(bar->ProgressText->text(), c.text);
        EXPECT_NEAR(bar->ProgressBar->fillAmount(), c.fill, 1e-5f);
    }
    WLocalization::InitLanguage();
    EXPECT_EQ(TreasureEventChestDetailDialogScript::MessageFor(10, 4), WLocalization::Get("TreasureEventInfoDialogMessage"));
    // Before the first win: the message that names the levels to win.
    const std::string none = TreasureEventChestDetailDialogScript::MessageFor(10, 0);
    // The placeholder must be gone and the number 10 in its place, which shows that the message
    // was filled in.
    EXPECT_EQ(none.find("{0}"), std::string::npos);
    EXPECT_NE(none.find("10"), std::string::npos);
    EXPECT_EQ(TreasureEventChestDetailDialogScript::TargetText(0), "");
    // Above 0.6 the dialog shrinks to 1 / 1.08, about 0.93; exactly 0.6 still gets the full size.
    EXPECT_FLOAT_EQ(TreasureEventChestDetailDialogScript::ScaleForAspect(0.62f), 1.0f / 1.08f);
    EXPECT_FLOAT_EQ(TreasureEventChestDetailDialogScript::ScaleForAspect(0.6f), 1.0f);

    // A hunt four levels in: progress, where the chest waits, and a close button.
    SetHighestWon(119);
    ASSERT_TRUE(TreasureEventHelper::CreateLocalTreasureIfDue());
    SetHighestWon(123);
    int closedAction = 0;
    Dialogs()->ShowTreasureEventChestDetailDialog("info", [&] { ++closedAction; });
    host().AdvanceSeconds(1.0);
    auto* playing = Find<TreasureEventChestDetailDialogScript>("TreasureChestDetailDialog");
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->ProgressBar->ProgressText->text(), "4/10");
    EXPECT_EQ(playing->DialogMessage->text(), WLocalization::Get("TreasureEventInfoDialogMessage"));
    EXPECT_TRUE(playing->InfoPanel->activeSelf());
    EXPECT_NE(playing->InfoText->text().find("130"), std::string::npos);
    EXPECT_TRUE(playing->CloseButton->activeSelf());
    EXPECT_FALSE(playing->ClaimButton->activeSelf());
    EXPECT_NE(playing->TimeLeftText->text(), WLocalization::Get("Finished"));
    // Cancelling a hunt still in play runs the dialog's own action, as no other page follows.
    playing->CancelClicked();
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(closedAction, 1);

    // Opened from the map once the chest is reached: its claim opens the claim page.
    SetHighestWon(129);
    ASSERT_TRUE(MetaHelpers::Treasure()->CanClaim());
    int action = 0;
    Dialogs()->ShowTreasureEventChestDetailDialog("claim", [&] { ++action; });
    host().AdvanceSeconds(1.0);
    auto* popup = Find<TreasureEventChestDetailDialogScript>("TreasureChestDetailDialog");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ClaimButton->activeSelf());
    EXPECT_FALSE(popup->CloseButton->activeSelf());
    EXPECT_FALSE(popup->InfoPanel->activeSelf());
    EXPECT_EQ(popup->ProgressBar->ProgressText->text(), "10/10");
    EXPECT_FALSE(MetaHelpers::Treasure()->ShouldShowInfoDialog());
    popup->OkClicked();
    host().AdvanceSeconds(1.0);
    EXPECT_TRUE(TreasureEventClaimPage::IsOpen());
    EXPECT_EQ(action, 0);  // the page's close runs it
}

TEST_F(ChestPagesTest, NewHuntsArePacedByTheLastStart) {
    // Read once, so that all the rows are measured from the same moment.
    const int64_t now = NowSeconds();
    struct Case {
        std::optional<std::string> stored;
        bool due;
    };
    const Case cases[] = {
        {std::nullopt, true},
        {std::string("soon"), true},
        {std::string("12x"), true},
        {std::to_string(now - 43200), false},
        {std::to_string(now - 43201), true},
        {std::to_string(now), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<nothing>"));
        // Removed on each turn, or the row without a stored value would see the one before.
        SimpleDbPropertyDao::Instance().RemoveKey(TreasureEventClaimPage::KEY_LAST_SHOW_MAP_TREASURE);
        if (c.stored) SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(TreasureEventClaimPage::KEY_LAST_SHOW_MAP_TREASURE, *c.stored);
        EXPECT_EQ(TreasureEventClaimPage::ShouldDisplayMapTreasure(), c.due);
    }
}

// ---- The map button ----

class StarChestButtonTest : public ChestPagesTest {
protected:
    // Builds a new canvas and button on each call, and the frames let the button choose its look.
    // Stars and level must therefore be set before the call.
    StarChestMapButton* MakeButton() {
        engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
        StarChestMapButton* b = StarChestMapButton::AddTo(canvas->transform());
        host().RunFrames(2);
        return b;
    }
};

TEST_F(StarChestButtonTest, TheChangeToTheReadyLookPlaysOnceAsTheCountPassesNineteen) {
    SetHighestWon(10);
    StarChestHelper* chest = MetaHelpers::StarChest();
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 18, false, false);
    // The three new stars are in the chest at once but are still to be shown flying in, so the
    // button made next starts from 21 - 3 = 18.
    chest->AddStars(3, 11, LevelProgressType::Default);
    ASSERT_EQ(chest->StarCount(), 21);
    StarChestMapButton* button = MakeButton();
    ASSERT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(button->shownStars(), 18);
    EXPECT_EQ(button->StarText->text(), "18/20");

    bool done = false;
    // One start point for each star, so three points must give three arrivals.
    button->PlayCollectStarAnimation({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, [&] { done = true; });
    ASSERT_TRUE(host().RunUntil([&] { return done; }, 1200));
    EXPECT_EQ(button->CountOfState("buttonChange"), 1);
    EXPECT_EQ(button->buttonArrivals(), 3);
    EXPECT_EQ(button->centerArrivals(), 3);
    // The count stops at 19/20: at 20 the text is left as it was.
    EXPECT_EQ(button->StarText->text(), "19/20");
    // The fill stands for 20 stars and not for the 21 owned: 0.05 + 20 * 0.04473684 = 0.9447368.
    EXPECT_NEAR(button->FillImage->fillAmount(), 0.9447368f, 1e-4f);
    // The stars waiting to be shown are used up, so a button made later does not play the same
    // flight again.
    EXPECT_EQ(chest->Dto.StarCount, 0);
    // No flight leftovers.
    EXPECT_EQ(engine::GameObject::Find("CollectStar"), nullptr);

    // A flight that does not fill the chest plays no change.
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 5, false, false);
    chest->AddStars(2, 12, LevelProgressType::Default);
    StarChestMapButton* second = MakeButton();
    done = false;
    second->PlayCollectStarAnimation({{0, 0, 0}, {1, 0, 0}}, [&] { done = true; });
    ASSERT_TRUE(host().RunUntil([&] { return done; }, 1200));
    // 5 + 2 = 7 stars leave the chest short of 20, so the button plays a collect for both stars
    // and no change.
    EXPECT_EQ(second->CountOfState("buttonChange"), 0);
    EXPECT_EQ(second->CountOfState("buttonCollect"), 2);
    EXPECT_EQ(second->StarText->text(), "7/20");
}

TEST_F(StarChestButtonTest, StartLookAndTheHiddenButtonOfNewPlayers) {
    StarChestHelper* chest = MetaHelpers::StarChest();
    SetHighestWon(1);
    // With a single level won the button object exists but is switched off.
    EXPECT_FALSE(MakeButton()->gameObject()->activeSelf());

    SetHighestWon(10);
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 20, false, false);
    chest->ResetAnimation();
    StarChestMapButton* full = MakeButton();
    // A chest that is already full starts in its ready look without playing the change, and counts
    // as seen from then on.
    EXPECT_EQ(full->playedStates(), std::vector<std::string>{"buttonIdle"});
    EXPECT_TRUE(chest->IsClaimableChestSeen());

    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 7, false, false);
    StarChestMapButton* filling = MakeButton();
    EXPECT_EQ(filling->playedStates(), std::vector<std::string>{"buttonDefault"});
    EXPECT_EQ(filling->StarText->text(), "7/20");
    // The fill starts at 0.05 and grows by a fixed step for each star: seven stars give about
    // 0.363.
    EXPECT_NEAR(filling->FillImage->fillAmount(), 7 * 0.04473684f + 0.05f, 1e-5f);
}

TEST_F(StarChestButtonTest, ATapDuringTheFirstTutorialClosesItUnlessTheChestIsClaimable) {
    SetHighestWon(10);
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 5, false, false);
    StarChestMapButton* button = MakeButton();
    int tutorialClosed = 0;
    ASSERT_FALSE(MapTutorial::IsDone(MapTutorial::KeyStarChestStartTutorial));
    button->ShowFirstTutorial([&] { ++tutorialClosed; });
    // Recorded when it is shown and not when it is closed, so leaving the game in between does not
    // bring it back.
    EXPECT_TRUE(MapTutorial::IsDone(MapTutorial::KeyStarChestStartTutorial)) << "recorded as shown";
    EXPECT_TRUE(button->FirstTutorialGO->activeSelf());
    EXPECT_TRUE(DialogManager::BackButtonDisabled);
    EXPECT_TRUE(button->lifted());
    const int infoBefore = Dialogs()->CountOf("StarChestInfo");
    // The first tap is used up by closing the tutorial: it runs the action, releases the back key
    // and lowers the button, but opens no popup.
    button->OnButtonClicked();
    EXPECT_EQ(tutorialClosed, 1);
    EXPECT_EQ(Dialogs()->CountOf("StarChestInfo"), infoBefore);
    EXPECT_FALSE(button->FirstTutorialGO->activeSelf());
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
    EXPECT_FALSE(button->lifted());
    // Without a tutorial a tap opens the information popup.
    button->OnButtonClicked();
    EXPECT_EQ(Dialogs()->CountOf("StarChestInfo"), infoBefore + 1);

    // A claimable chest opens its page even during the tutorial; the page's close runs the
    // tutorial's action.
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 20, false, false);
    int openClosed = 0;
    button->ShowTutorial([&] { ++openClosed; });
    // Both tutorials are up when the claimable chest is tapped. The tap goes to the claim page, so
    // the first tutorial's action does not run again, and the open tutorial's action waits for the
    // page to close.
    button->ShowFirstTutorial([&] { ++tutorialClosed; });
    button->OnButtonClicked();
    EXPECT_TRUE(StarChestClaimPageScript::IsOpen());
    EXPECT_EQ(tutorialClosed, 1);
    auto* page = Find<StarChestClaimPageScript>("StarChestClaimPage");
    ASSERT_NE(page, nullptr);
    page->CloseDialog();
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(openClosed, 1);
    EXPECT_TRUE(MapTutorial::IsDone(MapTutorial::KeyStarChestOpenTutorial));
}

TEST(StarChestButtonRules, GatheringOffsetsAndTexts) {
    struct Case {
        int i, n;
        float offset;
    };
    // The stars gather in a row around the middle: two stand at -1.4 and 1.4, three at -2, 0 and
    // 2, and one in the centre. The last argument scales the row, so 2 becomes 3 at 1.5.
    for (const Case& c : {Case{0, 1, 0}, Case{0, 2, -1.4f}, Case{1, 2, 1.4f}, Case{0, 3, -2}, Case{1, 3, 0}, Case{2, 3, 2}})
        EXPECT_FLOAT_EQ(StarChestMapButton::GatherOffset(c.i, c.n, 1.0f), c.offset) << c.i << " of " << c.n;
    EXPECT_FLOAT_EQ(StarChestMapButton::GatherOffset(2, 3, 1.5f), 3.0f);
    EXPECT_EQ(StarChestMapButton::TextFor(0), "0/20");
    EXPECT_EQ(StarChestMapButton::TextFor(19), "19/20");
    // At 20 there is no count to show. The empty text goes with the label staying at "19/20" when
    // a flight fills the chest.
    EXPECT_EQ(StarChestMapButton::TextFor(20), "");
    EXPECT_FLOAT_EQ(StarChestMapButton::FillFor(0), 0.05f);
    // 0.05 + 19 * 0.04473684 comes to 0.9, so the bar still has a gap just before the chest is
    // full.
    EXPECT_NEAR(StarChestMapButton::FillFor(19), 0.9f, 1e-5f);
}

}  // namespace
