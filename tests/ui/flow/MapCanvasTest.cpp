// The map canvas: the lives panel, the coin panel's rewards and balance hold, the inbox
// badge's count-in, the map's keys, and the sideways scroller's drag threshold and ends.
#include <vector>

#include "UiFlowTest.h"
#include "app/PindleGame.h"
#include "app/MapUiOrientation.h"
#include "content/MetaButtons.h"
#include "engine/Application.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/PlayerInfoManager.h"
#include "engine/Physics2D.h"
#include "ui/MapCanvas.h"
#include "ui/MapCanvasManager.h"
#include "ui/MapPanels.h"
#include "ui/OfferDialogs.h"
#include "ui/ScrollController.h"
#include "ui/WeeklyVipHelper.h"

namespace ui_flow_test {

namespace {
// These helpers look their objects up again on each call, so no test keeps a pointer from before
// `OpenMap`. `Balance` reads through the pointer unchecked, which is why it needs an open map.
MapCanvasManager* Canvas() { return MapCanvasManager::Current(); }
TopCoinPanelScript* Coins() { return TopCoinPanelScript::Current(); }
std::string Balance() { return Coins()->BalanceText->text(); }
// The amount the inventory holds, as against the figure `Balance` reads off the panel. The two
// differ while coins fly or a hold is on, and the tests below compare them.
int Inventory() { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins); }
}  // namespace

TEST_F(UiFlowTest, TheLivesPanelShowsCountTimeFullAndUnlimitedHours) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NE(Canvas(), nullptr);
    LifeStatusHelper& lives = LifeStatusHelper::Instance();
    // `UpdateLivesData` is called by hand after each change, so the texts are checked at once
    // rather than after the next turn of the lives loop.
    lives.Refill();
    Canvas()->UpdateLivesData();
    EXPECT_EQ(Canvas()->LivesText->text(), "5");
    EXPECT_EQ(Canvas()->TimeText->text(), "Full");
    EXPECT_TRUE(Canvas()->LivesTimePanel->activeSelf());
    EXPECT_FALSE(Canvas()->UnlimitedLivesTimePanel->activeSelf());

    // Full lives: buying more shows the alert and opens nothing.
    const size_t asked = Dialogs()->asked.size();
    // The number of dialogs asked for was taken before the click, so a dialog that opened and
    // closed again within the five frames would still be caught.
    Canvas()->BuyLivesClicked();
    host().RunFrames(5);
    EXPECT_EQ(Dialogs()->asked.size(), asked);
    EXPECT_EQ(Dialogs()->ActiveDialog(), nullptr);

    // Two lives spent from five leave 3. The time text is minutes and seconds: 1200 s / 60 =
    // 20:00.
    ASSERT_TRUE(lives.UseLife());
    ASSERT_TRUE(lives.UseLife());
    Canvas()->UpdateLivesData();
    EXPECT_EQ(Canvas()->LivesText->text(), "3");
    EXPECT_EQ(Canvas()->TimeText->text(), "20:00") << "a new period of 1200 s runs";

    // Short of lives: buying more opens the no-lives dialog.
    Canvas()->BuyLivesClicked();
    EXPECT_TRUE(host().RunUntil([] { return Revealed("NoLivesDialog/TopSection/CloseButton"); }, 300));

    // The argument is in hours, so 1.0 reads as 01:00:00. The two time panels change places: the
    // unlimited one shows and the ordinary one hides.
    lives.AddUnlimitedLife(1.0f);
    Canvas()->UpdateLivesData();
    EXPECT_EQ(Canvas()->UnlimitedLivesTimeText->text(), "01:00:00") << "hours are always shown";
    EXPECT_TRUE(Canvas()->UnlimitedLivesTimePanel->activeSelf());
    EXPECT_FALSE(Canvas()->LivesTimePanel->activeSelf());
}

TEST_F(UiFlowTest, TheLivesLoopRefreshesEverySecondAndLogsEveryTenthCycle) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    LifeStatusHelper::Instance().Refill();
    ASSERT_TRUE(LifeStatusHelper::Instance().UseLife());
    // The loop has been running since the map opened, so both counters are read first and only
    // their growth is checked.
    const int tick = Canvas()->updateTick;
    const int logs = Canvas()->livesLogLines;
    // The extra half second ends the wait between two refreshes. Twenty cycles in a row hold
    // exactly two multiples of ten, whatever the counter started at, hence two log lines.
    host().AdvanceSeconds(20.5);
    EXPECT_NEAR(Canvas()->updateTick - tick, 20, 1);
    EXPECT_EQ(Canvas()->livesLogLines - logs, 2) << "cycles 10 and 20";
    const std::string time = Canvas()->TimeText->text();
    // 1200 - 20 = 1180 s, which is 19:40. The text may be as old as the last refresh, so 19:41 is
    // right too.
    EXPECT_TRUE(time == "19:40" || time == "19:41") << time << ": the time text follows the clock";
}

TEST_F(UiFlowTest, CoinsSplitOverTheirFlightsWithTheRemainderFirst) {
    struct Case {
        int amount, count;
        std::vector<int> values;
    };
    // 17 over 5 is 3 each with 2 left over, so the first two flights carry 4: 4 + 4 + 3 + 3 + 3 =
    // 17. With fewer coins than flights, 3 over 5, the last two carry 0. A count of zero or less
    // gives an empty list.
    const Case cases[] = {{17, 5, {4, 4, 3, 3, 3}}, {10, 10, std::vector<int>(10, 1)}, {3, 5, {1, 1, 1, 0, 0}},
                          {15, 1, {15}}, {5, 0, {}}, {5, -2, {}}};
    for (const Case& c : cases)
        EXPECT_EQ(TopCoinPanelScript::SplitAmount(c.amount, c.count), c.values) << c.amount << " over " << c.count;
}

// Every coin reward completes exactly once and leaves the balance on the inventory's value:
// with coins flying straight or curved, with none flying, and with no coin to show.
TEST_F(UiFlowTest, ACoinRewardLandsOnTheBalanceAndCompletesOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NE(Coins(), nullptr);
    struct Case {
        const char* what;
        int coinCount;
        bool curved;
        bool withCoins;
    };
    // The last case still asks for five coins but has no template to make them from, so it reaches
    // the completion by another way than the two cases with no count.
    const Case cases[] = {{"straight", 5, false, true},
                          {"curved", 5, true, true},
                          {"no coin flies", 0, false, true},
                          {"a negative count", -3, false, true},
                          {"the pool gives no coin", 5, false, false}};
    engine::Template* coin = Coins()->CollectCoinTemplate;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Coins()->CollectCoinTemplate = c.withCoins ? coin : nullptr;
        // The hold comes before the coins are added. Otherwise a refresh could show the new amount
        // before the first coin lands.
        Coins()->DisableUpdatingBalance();
        InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, 17, false);
        // The inventory already holds the 17 here, so the animation is given the final balance and
        // works back from it.
        const int balance = Inventory();
        int completed = 0;
        // The callback counts its calls instead of setting a flag, so a second completion would
        // show as 2. It writes to a variable of this turn of the loop, so the flight has to end
        // before the turn does.
        Coins()->StartCoinCollectAnimation(balance, 17, c.coinCount, {0, 0, 0}, [&completed] { ++completed; });
        EXPECT_EQ(completed, 0) << "never inside the call";
        // With coins to fly, the text drops back at once by the whole reward: an inventory of 117
        // would read 100 and then climb. With a count of zero or less, the text is checked only at
        // the end.
        if (c.coinCount > 0) {
            EXPECT_EQ(Balance(), std::to_string(balance - 17));
        }
        host().AdvanceSeconds(4);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(Balance(), std::to_string(balance));
        // This pairs the test's own hold. A count of 0 after it shows that the animation left no
        // hold behind, and the next case starts with none.
        Coins()->EnableUpdatingBalance();
        EXPECT_EQ(Coins()->BlockCount(), 0);
    }
}

TEST_F(UiFlowTest, TheBlockCounterHoldsTheBalanceUntilTheLastEnable) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    // A little over a second lets the panel refresh first, so `before` is a settled figure.
    host().AdvanceSeconds(1.1);
    const std::string before = Balance();
    Coins()->DisableUpdatingBalance();
    Coins()->DisableUpdatingBalance();
    InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, 250, false);
    // Long enough for two refreshes, either of which would show the 250 new coins if the hold did
    // not work.
    host().AdvanceSeconds(2.1);
    EXPECT_EQ(Balance(), before) << "held while a dialog animates";
    Coins()->EnableUpdatingBalance();
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(Balance(), before) << "one hold is still on";
    // Together with the one above, this makes three enables for two disables. The count stops at
    // 0; at -1, the next disable would only bring it back to 0 and hold nothing.
    Coins()->EnableUpdatingBalance();
    Coins()->EnableUpdatingBalance();
    EXPECT_EQ(Coins()->BlockCount(), 0) << "an extra enable is ignored";
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(Balance(), std::to_string(Inventory()));
}

// The coin panel's red dot follows the store's free coins: on while an advert is ready, more
// than four levels are won and the day's advert is not watched yet; off once it is watched.
TEST_F(UiFlowTest, TheRedDotShowsWhileTheStoreOffersFreeCoins) {
    // The wins are stored before the map opens. Five is the smallest number that is more than
    // four.
    for (int level = 1; level <= 5; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 3));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    // A bridge with a rewarded advert unit, so an advert is ready.
    struct AdvertUnit {
        // The variable lives as long as this local object, so it is removed even when a failed
        // ASSERT leaves the test early.
        AdvertUnit() { setenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID", "unit", 1); }
        ~AdvertUnit() { unsetenv("TAMRIK_ANDROID_ADMOB_REWARDED_ID"); }
    } unit;
    // A bridge that is already there was made before the variable was set, so it is destroyed and
    // a frame runs before a new one is asked for. The lower-case `instance()` below is called for
    // its effect alone; its result is dropped.
    if (PindleGame* bridge = PindleGame::Instance()) engine::Object::Destroy(bridge->gameObject());
    host().RunFrames(1);
    PindleGame::instance();
    host().AdvanceSeconds(1.1);
    EXPECT_TRUE(Coins()->FreeCoinsDot->activeSelf());
    // The dot changes at the panel's next refresh and not inside this call, hence the second wait.
    PlayerInfoManager::UpdateWatchDailyAwardVideoTime();
    host().AdvanceSeconds(1.1);
    EXPECT_FALSE(Coins()->FreeCoinsDot->activeSelf()) << "the day's advert is watched";
}

TEST_F(UiFlowTest, TheCountUpEndsOnItsValue) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    // The first argument is the value to end on and the second the amount gained, so the text runs
    // from 150 - 50 = 100 up to 150. After one frame it must have started but not finished.
    Coins()->AnimateBalanceFrom(150, 50);
    host().RunFrame();
    EXPECT_EQ(Coins()->BlockCount(), 1) << "the count-up holds the refresh";
    const int midway = std::stoi(Balance());
    EXPECT_GE(midway, 100);
    EXPECT_LT(midway, 150);
    // The end value is compared exactly, so the count must finish on 150 itself, and the hold it
    // took must be released.
    host().AdvanceSeconds(1.6);
    EXPECT_EQ(Balance(), "150");
    EXPECT_EQ(Coins()->BlockCount(), 0);
}

TEST_F(UiFlowTest, TheInboxBadgeCountsLivesInAsTheyLand) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    InboxButtonScript* inbox = InboxButtonScript::Current();
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->BadgeText(), "");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(InboxDAO::Instance().AddEntry("friend" + std::to_string(i), "m" + std::to_string(i), i + 1, 0));
    inbox->UpdateInboxCount();
    EXPECT_EQ(inbox->BadgeText(), "3");
    int completed = 0;
    std::vector<std::string> seen;
    // The three lives about to fly are taken off the badge first: 3 - 3 = 0, and a count of zero
    // shows as empty text.
    inbox->StartLifeCollectAnimation(3, {0, 0, 0}, [&completed] { ++completed; }, 0);
    EXPECT_EQ(inbox->BadgeText(), "") << "the lives about to fly are not counted yet";
    // A text is noted only when it differs from the last one, so many frames on the same count
    // give one entry, and a skipped number would show as a gap. The limit of 300 frames turns a
    // completion that never comes into a failure instead of an endless loop.
    for (int f = 0; f < 300 && completed == 0; ++f) {
        host().RunFrame();
        if (seen.empty() || seen.back() != inbox->BadgeText()) seen.push_back(inbox->BadgeText());
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "1", "2", "3"}));
}

TEST_F(UiFlowTest, TheMapsBackKeyDoesNothingWhileLocked) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    // The lock is set through a static call and so does not belong to this map. It is taken off
    // again below, before the Menu key is tried.
    DialogManager::HardDisableBackButton();
    ui().Key(engine::KeyCode::Escape);
    // Thirty frames give a dialog that opens late the time to appear.
    host().RunFrames(30);
    EXPECT_EQ(engine::GameObject::Find("QuitLevelDialog"), nullptr);
    DialogManager::HardEnableBackButton();
    ui().Key(engine::KeyCode::Menu);
    ASSERT_TRUE(host().RunUntil([] { return engine::GameObject::Find("SettingsDialog"); }, 120)) << "Menu opens settings";
}

// ---- the sideways scroller ----

class ScrollControllerTest : public testing_support::EngineTest {
protected:
    // These tests run without the map: a camera looking at the z = 0 plane, a touch area 10 wide
    // and content 30 wide. The content and the area are assigned before `Init`, and the content
    // size is set after it.
    void SetUp() override {
        EngineTest::SetUp();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform()->setPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        engine::GameObject* go = engine::GameObject::Create("Scroller");
        area = go->AddComponent<engine::BoxCollider2D>();
        area->setSize({10, 4});
        content = engine::GameObject::Create("Content")->transform();
        scroller = go->AddComponent<ScrollController>();
        scroller->Content = content;
        scroller->ScrollArea = area;
        scroller->Init(0, 0);
        scroller->SetContentSize(30);
    }
    // The touch methods take screen points. This turns a world x into one, so the tests can give
    // the finger's travel in world units.
    engine::Vector3 Screen(float worldX) const { return camera->WorldToScreenPoint({worldX, 0, 0}); }
    engine::Camera* camera = nullptr;
    engine::BoxCollider2D* area = nullptr;
    engine::Transform* content = nullptr;
    ScrollController* scroller = nullptr;
};

TEST_F(ScrollControllerTest, ADragStartsOnlyPastTheThreshold) {
    // World units of travel: the threshold is 20, so a wide area is needed for the finger.
    area->setSize({200, 4});
    // The content stays three times as wide as the area, as in `SetUp`, so there is still room to
    // scroll.
    scroller->SetContentSize(600);
    struct Case {
        float travel;
        bool drags;
    };
    // The limit itself does not count as a drag: 20 does nothing and 21 starts one, the same in
    // both directions. `TouchUp` ends each case, so the next one measures from a new touch.
    for (const Case c : {Case{20, false}, Case{21, true}, Case{-20, false}, Case{-21, true}}) {
        scroller->TouchDown(Screen(0));
        scroller->TouchMove(Screen(c.travel));
        EXPECT_EQ(scroller->IsDragging(), c.drags) << c.travel;
        scroller->TouchUp();
    }
}

TEST_F(ScrollControllerTest, AReleasePastAnEndSpringsBackWithoutFling) {
    ASSERT_FALSE(scroller->IsLocked());
    const float left = scroller->GetLeft();
    // The content starts exactly at its left end, so all of the finger's travel to the right is
    // past the end.
    scroller->SetPos(left);
    // With the threshold this low, the first move of 0.5 is already a drag.
    scroller->DragTreashold = 0.1f;
    scroller->TouchDown(Screen(0));
    // The finger travels 4 units but the target must stay within 3 of the end, so the content
    // follows by less than the finger moves. `Step` is called by hand because no frames run here.
    for (float x = 0.5f; x <= 4; x += 0.5f) {
        scroller->TouchMove(Screen(x));
        scroller->Step();
    }
    EXPECT_GT(scroller->TargetX(), left) << "stretched past the left end";
    EXPECT_LT(scroller->TargetX(), left + 3) << "the stretch never passes 3 units";
    scroller->TouchUp();
    EXPECT_EQ(scroller->Velocity(), 0) << "no fling past an end";
    // The spring closes in on the end step by step, so the final position is checked with a small
    // tolerance.
    for (int i = 0; i < 400; ++i) scroller->Step();
    EXPECT_NEAR(content->localPosition().x, left, 0.05f);
}

TEST_F(ScrollControllerTest, AFlingDecaysToAStop) {
    // Halfway between the two ends there is room on both sides, so neither end's spring affects
    // the fling.
    const float start = (scroller->GetLeft() + scroller->MinX()) / 2;
    scroller->SetPos(start);
    scroller->DragTreashold = 0.1f;
    scroller->TouchDown(Screen(0));
    // A `Step` after each move lets the scroller see a moving finger, which gives the release its
    // speed. Moving left lowers x, so the velocity is negative.
    for (float x = -0.3f; x >= -1.5f; x -= 0.3f) {
        scroller->TouchMove(Screen(x));
        scroller->Step();
    }
    scroller->TouchUp();
    EXPECT_LT(scroller->Velocity(), 0) << "flings on to the left";
    for (int i = 0; i < 400; ++i) scroller->Step();
    // Exactly zero is expected: the speed must be cut off at some point and not just grow smaller
    // for ever.
    EXPECT_EQ(scroller->Velocity(), 0);
    EXPECT_LT(content->localPosition().x, start - 1.2f) << "it went on after the release";
}

TEST_F(ScrollControllerTest, ContentThatFitsIsLocked) {
    // The area is 10 wide, so content of 8 leaves nothing to scroll to.
    scroller->SetContentSize(8);
    EXPECT_TRUE(scroller->IsLocked());
    // The placement rule: -(W / 4) stays while W is at most two thirds of the area, else minX.
    EXPECT_NEAR(content->localPosition().x, scroller->MinX(), 1e-4f) << "8 > 10 * 2/3";
    // 4 is below 10 * 2/3, about 6.67, so the other branch of the rule applies: -(4 / 4) = -1.
    scroller->SetContentSize(4);
    EXPECT_NEAR(content->localPosition().x, -1.0f, 1e-4f);
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The VIP's daily coins fly into the map's coin panel: the balance holds the old figure while
// they fly and ends on the inventory's, and the popup goes by itself.
TEST_F(UiFlowTest, TheVipClaimFliesItsCoinsIntoTheMapsBalance) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    host().AdvanceSeconds(1.1);
    const std::string before = Balance();
    // The purchase is recorded before the dialog opens, and the claim made below pays 500 coins.
    WeeklyVipHelper::RecordPurchase();
    Dialogs()->ShowWeeklyVipDialog(nullptr, "test");
    ASSERT_TRUE(host().RunUntil([] { return Revealed("WeeklyVipDialog"); }, 120));
    host().RunFrames(2);
    auto* vip = engine::GameObject::Find("WeeklyVipDialog")->GetComponent<WeeklyVipDialog>();
    ASSERT_NE(vip, nullptr);
    // The handler is called directly, so this test does not cover the button's click area.
    vip->OnClaimButtonClicked();
    EXPECT_EQ(Coins()->BlockCount(), 1) << "held while the coins fly";
    // This is longer than one refresh, so without the hold the text would already match the
    // inventory, which has the new coins before they land.
    host().AdvanceSeconds(1.1);
    EXPECT_NE(Balance(), std::to_string(Inventory())) << "the coins are still landing";
    ASSERT_TRUE(host().RunUntil([] { return !engine::GameObject::Find("WeeklyVipDialog"); }, 300));
    host().AdvanceSeconds(2);
    EXPECT_EQ(Coins()->BlockCount(), 0);
    EXPECT_EQ(Balance(), std::to_string(Inventory()));
    // Comparing with the figure from before the claim matters: the check above would also pass if
    // no coins had been paid at all.
    EXPECT_EQ(std::stoi(Balance()), std::stoi(before) + 500);
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The facade forwards to a shown button, and with the button missing or hidden it runs the
// completion at once, so no after-level job waits for ever.
TEST_F(UiFlowTest, TheCanvasFacadeCompletesWhereNoButtonCanAct) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapCanvas* canvas = MapCanvas::Current();
    ASSERT_NE(canvas, nullptr);
    // The map's own buttons step aside: the facade alone is under test.
    canvas->TournamentButton = nullptr;
    canvas->StarChestMapButton = nullptr;
    canvas->DailyChallengeMapButton = nullptr;
    class Tournament : public engine::Component, public ITournamentMapButton {
    public:
        int played = 0;
        std::function<void()> done;
        void PlayTournamentCollectStarAnimation(int stars, std::function<void()> onComplete) override {
            played += stars;
            done = std::move(onComplete);
        }
    };
    int completed = 0;
    canvas->SendStarsToTournamentButton(3, [&completed] { ++completed; });
    canvas->SendStarsToStarChestButton({}, [&completed] { ++completed; });
    canvas->ShowDailyChallengeTutorial(nullptr, [&completed] { ++completed; });
    EXPECT_EQ(completed, 3) << "no buttons: each completes at once";

    engine::GameObject* go = engine::GameObject::Create("TournamentButton");
    auto* button = go->AddComponent<Tournament>();
    canvas->TournamentButton = button;
    // The button is still assigned but its object is inactive, so the facade has to check more
    // than the pointer.
    go->SetActive(false);
    canvas->SendStarsToTournamentButton(3, [&completed] { ++completed; });
    EXPECT_EQ(completed, 4) << "a hidden button plays nothing";
    EXPECT_EQ(button->played, 0);
    go->SetActive(true);
    // Now the call is passed on. The count stays at 4 because the completion is the button's to
    // run.
    canvas->SendStarsToTournamentButton(2, [&completed] { ++completed; });
    EXPECT_EQ(button->played, 2);
    EXPECT_EQ(completed, 4) << "the button completes it";
    // Running the kept callback brings the count to 5, which shows that the facade handed over the
    // caller's own completion.
    button->done();
    EXPECT_EQ(completed, 5);
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The left panel counts the height of the buttons it shows; one that shows or hides changes it
// once each way.
TEST_F(UiFlowTest, TheLeftPanelCountsTheHeightOfItsShownButtons) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    auto* orientation = Canvas()->GetComponent<MapUiOrientation>();
    ASSERT_NE(orientation, nullptr);
    // One row is a button's height of 130 plus the spacing, and the spacing is counted for the
    // last button too. With a spacing of 20, three buttons would make 450 and two 300.
    const float row = 130 + orientation->LeftVerticalLayoutGroup->spacing();
    EXPECT_FLOAT_EQ(orientation->totalHeight, 3 * row) << "settings, inbox and leaderboard; no daily bonus is offered";
    engine::GameObject* bonus = engine::GameObject::Find("MapCanvas/SafeArea/LeftPanel/DailyBonusButton");
    ASSERT_EQ(bonus, nullptr) << "hidden";
    // The button is looked up while it is shown and the pointer kept, because a hidden object is
    // not found by its path, as with the bonus above.
    engine::GameObject* settings = engine::GameObject::Find("MapCanvas/SafeArea/LeftPanel/SettingsButton");
    ASSERT_NE(settings, nullptr);
    settings->SetActive(false);
    // The second call changes nothing, so it must not take off another row: the total is two rows
    // and not one.
    settings->SetActive(false);
    EXPECT_FLOAT_EQ(orientation->totalHeight, 2 * row);
    settings->SetActive(true);
    EXPECT_FLOAT_EQ(orientation->totalHeight, 3 * row);
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// A right column with more buttons than a landscape screen has room for is shrunk from the top
// until its last button is above the bottom edge; upright, the same column keeps its size.
TEST_F(UiFlowTest, ARightColumnTooTallForTheScreenShrinksUntilItsButtonsFit) {
    struct Case {
        int width, height, extra;
        bool shrinks;
    };
    // The screen size is set before the map opens, so the canvas is laid out for it from the
    // start.
    for (const Case& c : {Case{1280, 720, 6, true}, Case{720, 1280, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        engine::GameObject* panel = engine::GameObject::Find("MapCanvas/SafeArea/RightPanel");
        ASSERT_NE(panel, nullptr);
        for (int i = 0; i < c.extra; ++i)
            MetaButtons::AddSideButton(panel->transform(), "Extra" + std::to_string(i), "Extra", "UI/Coin", "UI/Coin",
                                       nullptr);
        host().RunFrames(3);
        auto* rect = panel->GetComponent<engine::ui::RectTransform>();
        // The column's room on the screen: the panel's rectangle as laid out, before its own
        // shrinking (which shrinks the rectangle with the buttons, about its top).
        engine::Vector3 area[4];
        rect->GetWorldCorners(area);
        // Dividing by the scale undoes the shrinking. If the top is at 600, the bottom at 200 and
        // the scale is 0.5, the full height is 400 / 0.5 = 800 and the column's real bottom is 600
        // - 800 = -200.
        const float scale = panel->transform()->localScale().y;
        const float top = area[1].y, bottom = top - (area[1].y - area[0].y) / scale;
        int shown = 0;
        for (int i = 0; i < panel->transform()->childCount(); ++i) {
            engine::GameObject* child = panel->transform()->GetChild(i)->gameObject();
            auto* element = child->GetComponent<engine::ui::LayoutElement>();
            // Hidden children and those the layout ignores take no place in the column, so where
            // they lie does not matter.
            if (!child->activeSelf() || (element && element->ignoreLayout())) continue;
            ++shown;
            engine::Vector3 corners[4];
            child->GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
            EXPECT_GE(corners[0].y, bottom - 1e-3f) << child->name() << " ends below the column";
            EXPECT_LE(corners[1].y, top + 1e-3f) << child->name() << " starts above the column";
        }
        // Without this check the loop above could pass by finding no buttons to measure.
        EXPECT_GE(shown, c.extra);
        EXPECT_EQ(panel->transform()->localScale().x < 1.0f, c.shrinks);
    }
    engine::Screen::SetSize(720, 1280);
}

}  // namespace ui_flow_test

