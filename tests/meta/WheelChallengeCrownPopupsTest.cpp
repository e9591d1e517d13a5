// The fortune wheel, daily challenge and crown rush popups as the player meets them: where the
// wheel comes to rest, the advert stop's cooldown and the VIP stops, one grant per stop, the
// fixed tick the wheel borrows; the challenge popup's modes and bar fill, its claims and the
// map button's looks; the crown bar's rise.
#include <memory>
#include <set>

#include "app/EndLevelData.h"
#include "app/HelperLocator.h"
#include "content/DailyChallengeMapButton.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "ui/DialogTest.h"
#include "engine/Physics2D.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/WGameSettings.h"
#include "level_features/AdvertBridge.h"
#include "meta/MetaDialogOpeners.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/MetaTestFixture.h"
#include "meta/daily/DailyChallengeDialogScript.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/events/CrownInfoDialogScript.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventNews.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/wheel/FortuneWheelDialog.h"
#include "ui/SharedImageLibrary.h"
#include "startup/GameLinks.h"
#include "support/RefusedWrites.h"
#include "ui/WeeklyVipHelper.h"

using namespace tamrik;

namespace {

// Adverts that are ready (or not) and report their close as told.
struct TestAdverts : IAdvertBridge {
    // By default both advert kinds are ready and end with a reward; a test switches off just what
    // it needs.
    bool video = true, interstitial = true, success = true;
    int shown = 0, loads = 0;
    bool IsRewardedVideoLoaded() override { return video; }
    bool IsInterstitialLoaded() override { return interstitial; }
    void LoadAllAds() override { ++loads; }
    // The close callback runs before this returns, so a test can check the result straight after
    // the click, with no frames in between. Both kinds of advert add to the same counter.
    void ShowRewardedVideo(const std::string&, std::function<void(bool)> closed) override {
        ++shown;
        closed(success);
    }
    void ShowInterstitial(const std::string&, std::function<void(bool)> closed) override {
        ++shown;
        closed(success);
    }
};

// 2026-01-05 12:00 UTC, a Monday.
constexpr int64_t kNoon = 1767614400LL;

class PopupsTest : public dialogs_test::DialogTest {
protected:
    // The base fixture is set up first, then the wall clock is pinned to kNoon, in microseconds,
    // with no local offset. Cooldowns and event ends computed from it are thus the same on every
    // run.
    void SetUp() override {
        DialogTest::SetUp();
        engine::WallClock::SetManual(kNoon * 1000000);
        engine::WallClock::SetManualLocalOffset(0);
        UserIdHelper::Instance().SetUserId(4242);
        WGameSettings::isMainland = false;
        auto a = std::make_unique<TestAdverts>();
        // The raw pointer is taken before the move, since the bridge owns the object afterwards.
        // It is for use inside the test body; TearDown takes the bridge away.
        adverts = a.get();
        IAdvertBridge::Set(std::move(a));
    }
    void TearDown() override {
        IAdvertBridge::Set(nullptr);
        DialogTest::TearDown();
    }
    // A failed ASSERT leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    static void SetHighestWon(int level) { ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 1)); }
    template <class T>
    static T* Find(const std::string& name) {
        // Gives null both when no object has the name and when the object lacks the component, so
        // callers check the result before using it.
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Runs frames until `done` holds, at most `seconds` of game time.
    template <class P>
    bool RunUntil(P done, double seconds) {
        // The limit is in game time, not wall clock time. The condition is tested before the first
        // frame and once more after the loop, so one that comes true on the last frame still
        // counts. A timeout just returns false; callers that depend on the result wrap it in
        // ASSERT_TRUE.
        const double end = Now() + seconds;
        while (!done() && Now() < end) host().RunFrames(1);
        return done();
    }
    // Whole seconds of the pinned wall clock, the unit in which the advert cooldown is stored.
    // Now() is game time and cannot be compared with it.
    static int64_t NowSeconds() { return engine::WallClock::UtcNowMicros() / 1000000; }
    TestAdverts* adverts = nullptr;
};

// ---- Fortune wheel ----------------------------------------------------------------------------

class WheelPopupTest : public PopupsTest {
protected:
    // A running wheel whose open prizes are those of `open` (the rest already won).
    static void StartWheel(const std::vector<int>& open) {
        // A weight of 0 marks a prize as won. The entries stay in the table, since a prize's index
        // is also its sector on the wheel. Leaving one index open makes the draw certain: {5} can
        // only land on sector 5. An empty list leaves nothing to draw.
        std::vector<WheelPrizeData> table = FortuneWheelHelper::CreateNewFortuneWheelPrizeData();
        for (size_t i = 0; i < table.size(); ++i) {
            bool isOpen = false;
            for (int k : open) isOpen = isOpen || k == int(i);
            if (!isOpen) table[i].Weight = 0.0f;
        }
        FortuneWheelHelper& wheel = FortuneWheelHelper::Instance();
        wheel.Init(2, table, 0, FortuneWheelData(0, 0), false);
        // Supplies a duration of 86400 seconds, one day, so the wheel counts as running without
        // any other source for it.
        wheel.wheelDuration = [] { return std::optional<int64_t>(86400); };
    }
    // Null when the popup did not open, which one of the tests below expects.
    FortuneWheelDialog* Open() {
        Dialogs()->ShowFortuneWheelDialog();
        return Find<FortuneWheelDialog>("FortuneWheelDialog");
    }
    bool Rested(FortuneWheelDialog* d) {
        // Prize won, not speed zero, is the sign of rest: a wheel that has not started yet also
        // has speed zero.
        return RunUntil([d] { return d->prizeWon(); }, 60.0);
    }
    void CloseAll() {
        // Only waits for the popup to go. The caller must already have claimed or closed, or the
        // three seconds pass with it still open.
        RunUntil([] { return !Exists("FortuneWheelDialog"); }, 3.0);
    }
};

TEST_F(WheelPopupTest, TheWheelRestsInsideTheDrawnSectorPastItsMiddleForEveryPrizeAndDirection) {
    for (float direction : {-1.0f, 1.0f}) {
        for (int k = 0; k < FortuneWheelDialog::kPrizeCount; ++k) {
            SCOPED_TRACE(testing::Message() << "direction " << direction << ", prize " << k);
            // One open prize fixes the outcome, so the loops cover each sector in both directions
            // without depending on chance.
            StartWheel({k});
            FortuneWheelDialog* d = Open();
            ASSERT_NE(d, nullptr);
            d->SpinDirection = direction;
            // Let it spin a while first, so it is stopped from full speed at some angle.
            host().AdvanceSeconds(1.0 + 0.37 * k);
            // Proves the wheel was moving before the stop; otherwise the resting angle would say
            // nothing about slowing down.
            EXPECT_GT(d->spinSpeed(), 0.0f);
            d->StopWheel();
            ASSERT_TRUE(Rested(d));
            EXPECT_EQ(d->wonIndex(), k);
            EXPECT_EQ(d->spinSpeed(), 0.0f);
            const float z = d->WheelAngle();
            EXPECT_EQ(FortuneWheelDialog::SectorAt(z), k) << "angle " << z;
            // Between the sector's middle and 20 degrees beyond it, in the direction of travel.
            const float into = z - 45.0f * float(k);
            if (direction > 0) {
                EXPECT_GE(into, 22.5f - 1e-3f) << z;
                EXPECT_LE(into, 42.5f + 1e-3f) << z;
            } else {
                EXPECT_GE(into, 2.5f - 1e-3f) << z;
                EXPECT_LE(into, 22.5f + 1e-3f) << z;
            }
            // The pointer met pegs all the way round the last turn.
            EXPECT_GE(d->ArrowScript->ticks(), FortuneWheelDialog::kPrizeCount);
            // Claiming also starts the close. The popup must be gone before the next round, since
            // Find looks it up by name.
            d->ClaimClicked();
            CloseAll();
        }
    }
}

TEST_F(WheelPopupTest, EveryPrizesPictureShowsAtOneSizeWhateverItsIconScale) {
    // The table mixes coins, start boosters (icon scale 1), the level's boosters and lives
    // (icon scale 0.5): each picture still covers the same part of its sector.
    StartWheel({0, 1, 2, 3, 4, 5, 6, 7});
    FortuneWheelDialog* d = Open();
    ASSERT_NE(d, nullptr);
    // Two frames let the prize holders finish building before their sizes are read.
    host().RunFrames(2);
    std::set<float> scales;
    float first = 0;
    for (const auto& holder : d->prizeHolders()) {
        ASSERT_TRUE(holder && holder->Image);
        scales.insert(SharedImageLibrary::GetImageScaleByInventoryType(holder->prizeData().InventoryItemType));
        // The width as seen is the rectangle times the local scale. Comparing either factor alone
        // would miss an icon scale that the other one should balance.
        const float shown = holder->Image->rectTransform()->rect().width * holder->Image->transform()->localScale().x;
        if (first == 0) first = shown;
        EXPECT_NEAR(shown, first, 0.01f) << InventoryItemTypeName(holder->prizeData().InventoryItemType);
    }
    // Guards the comparison above: with a single icon scale in the table, equal sizes would prove
    // nothing.
    EXPECT_EQ(scales.size(), 2u) << "the table holds both icon scales";
}

TEST_F(WheelPopupTest, AnAdvertStopWaitsOneHalfHourMorePerPrizeAlreadyWon) {
    const struct {
        std::vector<int> open;
        // The wait is 1800 seconds times one more than the prizes already won. All eight open: 1 x
        // 1800. Two open means six won: 7 x 1800 = 12600. One open means seven won: 8 x 1800 =
        // 14400.
        int64_t cooldown;
    } cases[] = {{{0, 1, 2, 3, 4, 5, 6, 7}, 1800}, {{3, 6}, 12600}, {{5}, 14400}};
    WLocalization::InitLanguage();  // the reminder's words, which start with the count
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open.size() << " prizes open");
        // Removes the previous row's cooldown, so this row starts with an advert stop at hand.
        SimpleDbPropertyDao::Instance().RemoveKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD);
        StartWheel(c.open);
        FortuneWheelDialog* d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->adCooldown(), c.cooldown);
        // No stop yet: the advert button says stop and the wheel spins up at once.
        host().AdvanceSeconds(1.5);
        ASSERT_TRUE(d->StopWheelButton->interactable());
        ASSERT_TRUE(ui().Click("FortuneWheelDialog/TopSection/StopWheelButton"));
        EXPECT_EQ(adverts->shown, 1);
        EXPECT_FALSE(d->waitingForStop());
        // What is stored is the moment the cooldown ends, not the moment of the stop: taking away
        // the present time leaves the full cooldown.
        const int64_t stored =
            std::stoll(SimpleDbPropertyDao::Instance().FindValueByKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD).value());
        EXPECT_NEAR(double(stored - NowSeconds()), double(c.cooldown), 1.0);
        ASSERT_TRUE(Rested(d));
        ASSERT_NE(d->RemindText, nullptr);
        // rfind with position 0 is a "starts with" check. The space after the number keeps 8 from
        // matching a longer number such as 80.
        EXPECT_EQ(d->RemindText->text().rfind(std::to_string(c.open.size()) + " ", 0), 0u) << d->RemindText->text();
        d->ClaimClicked();
        // The prize just won is no longer counted among those left.
        EXPECT_EQ(d->RemindText->text().rfind(std::to_string(c.open.size() - 1) + " ", 0), 0u) << d->RemindText->text();
        CloseAll();
        // The next row expects exactly one advert of its own.
        adverts->shown = 0;

        // Opened again within the cooldown: a greyed countdown and a wheel at rest.
        StartWheel(c.open);
        FortuneWheelDialog* again = Open();
        ASSERT_NE(again, nullptr);
        host().AdvanceSeconds(1.5);
        // With the advert stop cooling down and no VIP stop to use, nothing could stop the wheel,
        // so it does not spin either.
        EXPECT_FALSE(again->StopWheelButton->interactable());
        EXPECT_EQ(again->spinSpeed(), 0.0f);
        // Once it has run out, the stop comes back.
        engine::WallClock::Advance(c.cooldown * 1000000);
        host().AdvanceSeconds(1.5);
        // The same open popup recovers by itself; it need not be closed and opened again when the
        // cooldown ends.
        EXPECT_TRUE(again->StopWheelButton->interactable());
        EXPECT_GT(again->spinSpeed(), 0.0f);
        again->CloseClicked();
        CloseAll();
    }
}

TEST_F(WheelPopupTest, NoAdvertReadyOrAnAdvertWithoutRewardDoesNotStopTheWheel) {
    StartWheel({0, 1, 2});
    FortuneWheelDialog* d = Open();
    ASSERT_NE(d, nullptr);
    host().AdvanceSeconds(1.5);
    // With neither kind ready, the press asks for new adverts and tells the player, and the wheel
    // keeps waiting for a stop.
    adverts->video = adverts->interstitial = false;
    d->OnWatchAdButton();
    EXPECT_EQ(adverts->loads, 1);
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("NoAds"));
    EXPECT_TRUE(d->waitingForStop());
    adverts->video = true;
    // Now an advert is shown but closes without a reward. That must not count as a stop.
    adverts->success = false;
    d->OnWatchAdButton();
    EXPECT_TRUE(d->waitingForStop());
    // No cooldown may start either, or the player would wait for a stop that was never given.
    EXPECT_FALSE(SimpleDbPropertyDao::Instance().FindValueByKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD));
}

TEST_F(WheelPopupTest, AVipPlayerStopsTwiceByVipAndTheButtonGoesAtNone) {
    // This flag is static and outlives the popup, so the last line of the test sets it back for
    // the tests that follow.
    WeeklyVipHelper::SubscriptionActive = true;
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_WEEKLY_VIP_TIMES,
                                                             std::string("2"));
    // The advert stop is cooling down, so only the VIP stop can stop the wheel.
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD,
                                                             std::to_string(NowSeconds() + 5000));
    ASSERT_TRUE(WeeklyVipHelper::IsWeeklyVip());
    // The two stored stops are used up one per popup, leaving 1 and then 0. Each round reopens the
    // wheel, so the count has to come from the database.
    for (int left : {1, 0}) {
        StartWheel({0, 1, 2, 3, 4, 5, 6, 7});
        FortuneWheelDialog* d = Open();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(RunUntil([d] { return d->StopWheelByWeeklyVipButton->gameObject()->activeInHierarchy(); }, 5.0));
        // At full speed the advert stop still waits for its cooldown.
        ASSERT_TRUE(RunUntil([d] { return d->spinSpeed() >= d->MaximumSpinSpeed; }, 5.0));
        // One more frame lets the popup refresh its buttons after the wheel reaches full speed.
        host().RunFrames(1);
        EXPECT_FALSE(d->StopWheelButton->interactable());
        // Calls the handler directly, past the greyed button: the handler has to check the
        // cooldown itself and show no advert.
        d->OnWatchAdButton();
        EXPECT_EQ(adverts->shown, 0);
        EXPECT_TRUE(d->waitingForStop());
        d->OnWeeklyVipSpinButton();
        EXPECT_EQ(d->vipSpinsLeft(), left);
        ASSERT_TRUE(Rested(d));
        d->ClaimClicked();
        CloseAll();
    }
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey(FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_WEEKLY_VIP_TIMES),
              std::optional<std::string>("0"));
    StartWheel({0, 1, 2, 3, 4, 5, 6, 7});
    FortuneWheelDialog* d = Open();
    host().AdvanceSeconds(1.5);
    EXPECT_FALSE(d->StopWheelByWeeklyVipButton->gameObject()->activeInHierarchy());
    // The hidden button's handler is also called directly, to show that it refuses at a count of
    // zero.
    d->OnWeeklyVipSpinButton();
    EXPECT_TRUE(d->waitingForStop()) << "no VIP stop is left";
    WeeklyVipHelper::SubscriptionActive = false;
}

TEST_F(WheelPopupTest, ClosingAfterTheStopGrantsThePrizeOnceAndTheMapTickComesBack) {
    // A value unlike the popup's own 0.02, so that the check at the end can tell a restored step
    // from one left behind.
    engine::Time::setFixedDeltaTime(0.2f);
    StartWheel({0});  // 20 coins
    const int coins = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    FortuneWheelDialog* d = Open();
    ASSERT_NE(d, nullptr);
    // The popup shortens the physics step while it is open, for the pointer's contact with the
    // pegs.
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    host().AdvanceSeconds(1.0);
    // At full speed the pegs are at their largest, so no tick is missed between two steps.
    EXPECT_EQ(d->colliderSizeLevel(), 3);
    EXPECT_FLOAT_EQ(d->Colliders[0]->radius(), 0.275f);
    d->StopWheel();
    d->StopWheel();  // a second stop changes nothing
    ASSERT_TRUE(Rested(d));
    // As the wheel slows the pegs shrink back from level 3 to level 1.
    EXPECT_EQ(d->colliderSizeLevel(), 1);
    // Closing after the stop pays out as a claim does. Two closes and a claim follow one another
    // before the popup has gone, and together they may pay once.
    d->CloseClicked();
    d->CloseClicked();
    d->ClaimClicked();
    CloseAll();
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins + 20);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.2f);
}

TEST_F(WheelPopupTest, AWheelWithoutItsEightPrizesOpensNoPopupAndSaysWhy) {
    std::vector<WheelPrizeData> seven = FortuneWheelHelper::CreateNewFortuneWheelPrizeData();
    // Seven entries leave one of the eight sectors without a prize. The loop tries this table and
    // then no table at all; both must be refused.
    seven.pop_back();
    FortuneWheelHelper& wheel = FortuneWheelHelper::Instance();
    wheel.wheelDuration = [] { return std::optional<int64_t>(86400); };
    for (const std::optional<std::vector<WheelPrizeData>>& table :
         {std::optional<std::vector<WheelPrizeData>>(seven), std::optional<std::vector<WheelPrizeData>>()}) {
        LogManager::SetLogToConsole(true);
        // Cleared in each round, so the second table cannot pass on the message logged for the
        // first.
        m_log->Clear();
        wheel.Init(2, table, 0, FortuneWheelData(0, 0), false);
        EXPECT_EQ(Open(), nullptr) << "no wheel of blank sectors";
        EXPECT_TRUE(m_log->Contains("no table of 8 prizes"));
        LogManager::SetLogToConsole(false);
        // A refused wheel must not stay behind as the active dialog either.
        EXPECT_EQ(Dialogs()->ActiveDialog(), nullptr);
    }
}

TEST_F(WheelPopupTest, AWheelWithEveryPrizeWonDoesNotSpinAndOnlyCloses) {
    StartWheel({});
    const int coins = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    FortuneWheelDialog* d = Open();
    ASSERT_NE(d, nullptr);
    // Unlike the refused tables, this one has its eight entries, all with weight 0, so the popup
    // does open.
    EXPECT_EQ(d->prizesLeft(), 0);
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(d->spinSpeed(), 0.0f);
    EXPECT_FALSE(d->StopWheelButton->interactable());
    d->OnWatchAdButton();
    // With no prize to draw, the stop is ignored and the popup goes on waiting. Closing then pays
    // nothing, as the unchanged coins show.
    d->StopWheel();
    EXPECT_EQ(adverts->shown, 0);
    EXPECT_TRUE(d->waitingForStop());
    d->CloseClicked();
    CloseAll();
    EXPECT_FALSE(Exists("FortuneWheelDialog"));
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins);
}

// The map scene's dialog layer (with its dialog queue) opens the same wheel.
class WheelOnMapTest : public WheelPopupTest {
protected:
    // The fixture's switch between scenes. The wheel helpers are inherited unchanged, so only the
    // dialog layer differs.
    bool MapScene() const override { return true; }
};

TEST_F(WheelOnMapTest, OnTheMapTheWheelStopsLandsAndGrantsItsPrize) {
    StartWheel({4});  // 100 coins
    FortuneWheelDialog* d = Open();
    ASSERT_NE(d, nullptr);
    host().AdvanceSeconds(1.5);
    d->StopWheel();
    ASSERT_TRUE(Rested(d));
    EXPECT_EQ(FortuneWheelDialog::SectorAt(d->WheelAngle()), 4);
    // Clicks the button by its path instead of calling the handler, so the popup must also be
    // reachable for input on the map's layer.
    ASSERT_TRUE(ui().Click("FortuneWheelDialog/TopSection/ClaimShareButton"));
    CloseAll();
    // The player starts with no coins here, so the total is the prize itself.
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), 100);
}

// ---- Daily challenge --------------------------------------------------------------------------

class ChallengePopupTest : public PopupsTest {
protected:
    // The order matters: the won levels are saved before the challenge is initialised and asked
    // for. The target of 4 is asserted because the counts and bar fractions below are worked out
    // from it.
    void SetUp() override {
        PopupsTest::SetUp();
        SetHighestWon(40);
        daily = MetaHelpers::DailyChallenge();
        ASSERT_NE(daily, nullptr);
        daily->Init();
        ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
        ASSERT_EQ(daily->GetTargetAmount(), 4);
    }
    // `n` counted wins in a row (first try, three stars), each after its level started.
    void Win(int n) {
        auto& hub = HelperLocator::GetNotificationCenter();
        for (int i = 0; i < n; ++i) {
            // Raised before use: after the 40 levels of SetUp the first win is level 41, and later
            // calls carry on from there.
            const int level = ++m_level;
            // Each win is announced as a start and then a win, the order in which the challenge
            // hears of a played level.
            hub.TriggerLevelStarted(LevelProgressType::Default, level, false);
            EndLevelData d;
            d.LevelNo = level;
            d.FirstTry = true;
            d.StarsWon = 3;
            d.IsLastLevel = true;
            hub.TriggerLevelWon(d);
        }
    }
    // The last argument differs from the one in Win. Calling this between wins settles the
    // progress so far: wins before it count as already shown, and wins after it are what the popup
    // or the map button still has to animate.
    void LeaveLevelFlow() { HelperLocator::GetNotificationCenter().TriggerLevelStarted(LevelProgressType::Default, 1, true); }
    // The map's challenge button after one counted win, the challenge in play.
    DailyChallengeMapButton* PlayingButtonAfterAWin() {
        auto* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
        Win(1);
        LeaveLevelFlow();
        DailyChallengeMapButton* button = DailyChallengeMapButton::AddTo(canvas->transform());
        host().RunFrames(3);
        return button;
    }
    // The two callbacks count how the popup ended, so a test can tell that the play or claim
    // action ran, and that it ran once.
    DailyChallengeDialogScript* Open() {
        Dialogs()->ShowDailyChallengeDialog("mapButton", [this] { ++oks; }, [this] { ++cancels; });
        return Find<DailyChallengeDialogScript>("DailyChallengeDialog");
    }
    // Reads the text on the screen, not the helper's count, because the two differ while the bar
    // is filling.
    std::string Bar() { return TextOf("DailyChallengeDialog/TopSection/ProgressBar/ProgressText"); }
    int Coins() { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins); }
    DailyChallengeHelper* daily = nullptr;
    int oks = 0, cancels = 0;
    // Must match the highest level won in SetUp.
    int m_level = 40;
};

TEST_F(ChallengePopupTest, AfterAFirstWinTheBarFillsFromNoneToOneWithTheLongTimeAndEndsPlaying) {
    Win(1);
    ASSERT_TRUE(daily->ShouldOpenDialogAfterLevel());
    DailyChallengeDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    // No LeaveLevelFlow came after the win, so the popup opens on the old count and animates the
    // new one.
    EXPECT_EQ(d->dialogState(), DailyChallengeDialogState::FirstCollect);
    EXPECT_EQ(Bar(), "0/4");
    EXPECT_FLOAT_EQ(d->ProgressBar->fillWidth(), 0.0f);
    EXPECT_FLOAT_EQ(d->FillDuration(1, 4, 1), d->ProgressBarFillAnimationTimeLong);
    EXPECT_TRUE(d->CloseButton->activeSelf());
    ASSERT_TRUE(RunUntil([d] { return d->dialogState() == DailyChallengeDialogState::Playing; }, 5.0));
    EXPECT_EQ(Bar(), "1/4");
    EXPECT_FLOAT_EQ(d->ProgressBar->fillWidth(), d->ProgressBar->GetFillWidth(1, 4));
    // The shine belongs to a met target; 1 of 4 does not earn it.
    EXPECT_EQ(d->ProgressBar->shines(), 0);
    // Playing: the main button closes it with the play action.
    d->OnActionButtonClick();
    RunUntil([] { return !Exists("DailyChallengeDialog"); }, 2.0);
    EXPECT_EQ(oks, 1);
}

TEST_F(ChallengePopupTest, AfterTheLevelThatMetTheTargetTheCounterReachesFourShinesOnceThenTheClaimWorks) {
    // Three settled wins and one fresh one: the popup opens at 3/4 and has to fill to 4/4 in front
    // of the player.
    Win(3);
    LeaveLevelFlow();
    Win(1);
    ASSERT_TRUE(daily->IsClaimable());
    ASSERT_TRUE(daily->ShouldOpenDialogAfterLevel());
    DailyChallengeDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dialogState(), DailyChallengeDialogState::LastCollect);
    EXPECT_EQ(Bar(), "3/4");
    // Input, the back button and the close button are all held during the last fill, so the player
    // cannot leave between meeting the target and claiming.
    EXPECT_TRUE(d->inputBlocked());
    EXPECT_TRUE(DialogManager::IsBackButtonDisabled());
    EXPECT_FALSE(d->CloseButton->activeSelf());
    // While blocked the buttons do nothing.
    d->OnActionButtonClick();
    // The reward is already due at this point, so a missing block would show up as coins here.
    EXPECT_EQ(Coins(), 0);
    ASSERT_TRUE(RunUntil([d] { return d->dialogState() == DailyChallengeDialogState::Playing; }, 5.0));
    EXPECT_EQ(Bar(), "4/4");
    EXPECT_EQ(d->ProgressBar->shines(), 1);
    EXPECT_TRUE(d->inputBlocked()) << "the claim waits for the transition";
    const double filled = Now();
    ASSERT_TRUE(RunUntil([d] { return d->dialogState() == DailyChallengeDialogState::Claim; }, 3.0));
    // The claim look comes after the delay plus a further 0.1 seconds. The 0.02 taken off allows
    // for the frame at which the condition was noticed.
    EXPECT_GE(Now() - filled, d->TransitionToClaimDelay + 0.1 - 0.02);
    EXPECT_FALSE(d->inputBlocked());
    d->OnActionButtonClick();
    // The second press arrives before the popup has closed and must not pay again: the sum stays
    // at 50, not 100.
    d->OnActionButtonClick();
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(DialogManager::IsBackButtonDisabled()) << "held until the coins have landed";
    host().AdvanceSeconds(2.0);
    // The popup's callback comes with the end of the coin animation and runs once, though the
    // button was pressed twice.
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
    EXPECT_EQ(daily->GetState(), DailyChallengeState::None);
}

TEST_F(ChallengePopupTest, OpenedFromTheMapWhileClaimableTheDoubleClaimAfterAnAdvertGrantsOneHundredOnce) {
    // All four wins are settled before opening, so there is nothing to animate and the popup
    // starts in its claim mode.
    Win(4);
    LeaveLevelFlow();
    DailyChallengeDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dialogState(), DailyChallengeDialogState::Claim);
    EXPECT_EQ(Bar(), "4/4");
    EXPECT_FLOAT_EQ(d->ProgressBar->fillWidth(), d->ProgressBar->MaskImage->sizeDelta().x);
    EXPECT_FALSE(d->CloseButton->activeSelf());
    EXPECT_TRUE(d->DoubleClaimButton->activeSelf());
    adverts->video = false;  // the interstitial's close counts as watched
    // Two advert presses and a plain claim compete for one reward. The first wins: 2 x 50 = 100
    // coins and one advert. A plain claim that still paid would make it 150.
    d->OnWatchAdButton();
    d->OnWatchAdButton();
    d->OnActionButtonClick();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(adverts->shown, 1);
    host().AdvanceSeconds(3.0);
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
}

// The claim's coins and its claimed mark are stored together: when the mark is refused the
// coins written before it go too, nothing flies and the popup stays at its claim; once the
// database takes it the claim pays once.
TEST_F(ChallengePopupTest, AClaimTheDatabaseRefusesPaysNothingShowsNoCoinsAndStaysClaimable) {
    Win(4);
    LeaveLevelFlow();
    // Held by Ref instead of a raw pointer, so the test can ask after three seconds whether the
    // popup still exists.
    engine::Ref<DailyChallengeDialogScript> d = Open();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->dialogState(), DailyChallengeDialogState::Claim);
    DatabaseManager& db = *DatabaseManager::Instance();
    // The trigger aborts updates on the Events table alone. The coins are written elsewhere and
    // succeed at first, so they can only vanish if both writes share one transaction. Being
    // temporary, the trigger belongs to this connection and not to the database file.
    db.ExecuteUpdate("CREATE TEMP TRIGGER refuse_claim BEFORE UPDATE ON Events BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    d->OnActionButtonClick();
    host().AdvanceSeconds(3.0);
    // Dropped before the checks, because a failed ASSERT would leave the test with the trigger
    // still in place.
    db.ExecuteUpdate("DROP TRIGGER refuse_claim");
    ASSERT_TRUE(d) << "the popup stays";
    EXPECT_EQ(Coins(), 0);
    // The coin count held in memory has to go back too, or the screen would show coins the
    // database does not have.
    EXPECT_EQ(InventoryHelper::Instance().CachedCoin(), 0);
    EXPECT_EQ(oks, 0);
    EXPECT_TRUE(daily->IsClaimable());
    EXPECT_EQ(d->dialogState(), DailyChallengeDialogState::Claim);
    EXPECT_FALSE(d->inputBlocked());

    // The same popup and the same button: the refusal must have released the input block, and this
    // press pays the 50.
    d->OnActionButtonClick();
    EXPECT_EQ(Coins(), 50);
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(daily->GetState(), DailyChallengeState::None);
}

TEST_F(ChallengePopupTest, TheBarWidthAndItsCapFollowTheCount) {
    Win(1);
    LeaveLevelFlow();
    DailyChallengeDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    DailyChallengeProgressBar* bar = d->ProgressBar.get();
    const float mask = bar->MaskImage->sizeDelta().x;
    EXPECT_FLOAT_EQ(bar->GetFillWidth(0, 4), 0.0f);
    // Any progress above zero starts at FillOffset, and the rest of the mask is shared out by the
    // count. At 4 of 4 the formula gives offset + (mask - offset), exactly the mask. Zero is a
    // case of its own with no fill at all, since the formula would leave the offset showing.
    EXPECT_FLOAT_EQ(bar->GetFillWidth(1, 4), bar->FillOffset + (mask - bar->FillOffset) / 4.0f);
    EXPECT_FLOAT_EQ(bar->GetFillWidth(4, 4), mask);
    // Far from the end the cap stands full; at the end it is flat and gone.
    bar->UpdateBar(1, 4);
    // The cap takes its height and alpha from the bar's current fill, so it is updated after the
    // bar.
    bar->UpdateCap();
    EXPECT_FLOAT_EQ(bar->Cap->sizeDelta().y, bar->CapMaxHeight);
    EXPECT_FLOAT_EQ(bar->CapCanvasGroup->alpha(), 1.0f);
    bar->UpdateBar(4, 4);
    bar->UpdateCap();
    EXPECT_FLOAT_EQ(bar->Cap->sizeDelta().y, bar->CapMinHeight);
    EXPECT_FLOAT_EQ(bar->CapCanvasGroup->alpha(), 0.0f);
    // Landscape on a wide screen shrinks the popup by a fifth once it would show at 0.9 or more.
    EXPECT_FLOAT_EQ(DailyChallengeDialogScript::DialogScale(0.5625f, true), 1.0f);
    EXPECT_FLOAT_EQ(DailyChallengeDialogScript::DialogScale(0.5625f, false), 0.8f);
    // Here the popup would show at 0.75, below the 0.9 limit, so it is not cut further; a fifth
    // off would have given 0.6. The case above would show at 1.0 and becomes 0.8.
    EXPECT_FLOAT_EQ(DailyChallengeDialogScript::DialogScale(0.75f, false), 0.75f);
}

TEST_F(ChallengePopupTest, TheMapButtonShowsTheProgressFromBeforeTheLevelAndFillsOnTheCollectHit) {
    auto* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
    // Two settled wins and one fresh one make the button start at 2/4 = 0.5 and end at 3/4 = 0.75.
    Win(2);
    LeaveLevelFlow();
    Win(1);
    ASSERT_TRUE(daily->ShouldPlayMapButtonCollectAnimation);
    DailyChallengeMapButton* button = DailyChallengeMapButton::AddTo(canvas->transform());
    host().RunFrames(2);
    EXPECT_EQ(button->state(), DailyChallengeMapButtonState::Playing);
    EXPECT_FLOAT_EQ(button->barFill(), 0.5f) << "the progress from before the level";
    button->PlayChallengeCollectAnimation(daily->GetChallengeType(), 1, 2.0f, nullptr);
    host().AdvanceSeconds(DailyChallengeMapButton::kCollectHitSeconds + 0.25);
    // A quarter of a second after the hit the fill must be on its way: still 0.5 would mean it
    // never started, 0.75 that it jumped.
    EXPECT_GT(button->barFill(), 0.5f);
    EXPECT_LT(button->barFill(), 0.75f);
    host().AdvanceSeconds(1.0);
    EXPECT_FLOAT_EQ(button->barFill(), 0.75f);
    // The target is not met yet, so no claim look is pending and the button has nothing to wait
    // for.
    EXPECT_FALSE(button->waitingForCollect());

}

TEST_F(ChallengePopupTest, TheMapButtonWaitsForTheClosedPopupBeforeItsClaimLook) {
    auto* canvas = engine::ui::UiFactory::CreateCanvas("MapCanvas");
    // As in the test before, but the fresh win is the fourth, so the animation ends on a full bar
    // and a claim is due.
    Win(3);
    LeaveLevelFlow();
    Win(1);
    ASSERT_TRUE(daily->IsClaimable());
    DailyChallengeMapButton* button = DailyChallengeMapButton::AddTo(canvas->transform());
    host().RunFrames(2);
    EXPECT_FLOAT_EQ(button->barFill(), 0.75f);
    button->PlayChallengeCollectAnimation(daily->GetChallengeType(), 1, 2.5f, nullptr);
    host().AdvanceSeconds(4.0);
    EXPECT_FLOAT_EQ(button->barFill(), 1.0f);
    // The bar is full, yet the look stays at Playing: the popup should be the first to show the
    // claim.
    EXPECT_EQ(button->state(), DailyChallengeMapButtonState::Playing);
    EXPECT_TRUE(button->waitingForCollect());
    // The popup opens (the after-level job) and goes: the next poll shows the claim look.
    DailyChallengeDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    host().AdvanceSeconds(1.5);
    // An open popup is not enough; the button holds back until it has closed.
    EXPECT_EQ(button->state(), DailyChallengeMapButtonState::Playing);
    d->CloseDialog();
    host().RunFrames(2);
    EXPECT_EQ(button->state(), DailyChallengeMapButtonState::Claim);
    EXPECT_FLOAT_EQ(button->barFill(), 1.0f);
}

TEST_F(ChallengePopupTest, ATapOnTheMapButtonEndsItsTutorialAndOpensThePopupWithTheTutorialsAction) {
    DailyChallengeMapButton* button = PlayingButtonAfterAWin();
    ASSERT_EQ(button->state(), DailyChallengeMapButtonState::Playing);
    int closed = 0;
    // The callback given here is handed on to the popup the tap opens. It is counted at the end,
    // once the popup's main button has been pressed.
    button->ShowTutorial(nullptr, [&closed] { ++closed; });
    EXPECT_TRUE(DialogManager::IsBackButtonDisabled());
    EXPECT_FALSE(daily->ShouldShowTutorial()) << "shown once";
    ASSERT_TRUE(ui().Click("MapCanvas/RightPanel/DailyChallengeButton/Root/Button"));
    EXPECT_FALSE(button->tutorialShown());
    // The tutorial held the back button. The tap has to release it, or the player could not go
    // back once the tutorial has gone.
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
    DailyChallengeDialogScript* d = Find<DailyChallengeDialogScript>("DailyChallengeDialog");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->dialogState(), DailyChallengeDialogState::Playing);
    d->OnActionButtonClick();
    RunUntil([] { return !Exists("DailyChallengeDialog"); }, 2.0);
    EXPECT_EQ(closed, 1);
}

// A database that refuses writes (a full disk, a file turned read-only) while the player plays:
// what could not be stored is logged by name and the screen goes on as it would; nothing
// reaches the engine as an unhandled exception.
TEST_F(ChallengePopupTest, OnADatabaseThatRefusesWritesTheMapButtonsTapStillOpensThePopup) {
    DailyChallengeMapButton* button = PlayingButtonAfterAWin();
    ASSERT_EQ(button->state(), DailyChallengeMapButtonState::Playing);
    LogManager::SetLogToConsole(true);  // so the capture sees the game's lines
    // Writes are refused from here to the end of the scope. It comes after the win and the button,
    // whose progress had to be stored.
    testing_support::RefusedWrites refused;
    m_log->Clear();
    // Showing the tutorial stores its "shown" mark, which now fails. The tap below must still end
    // the tutorial and open the popup.
    button->ShowTutorial(nullptr, nullptr);
    ASSERT_TRUE(ui().Click("MapCanvas/RightPanel/DailyChallengeButton/Root/Button"));
    EXPECT_FALSE(button->tutorialShown());
    EXPECT_NE(Find<DailyChallengeDialogScript>("DailyChallengeDialog"), nullptr);
    host().RunFrames(3);
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
    EXPECT_TRUE(m_log->Contains("Storing property")) << "the refused write is logged by its key";
}

TEST_F(WheelPopupTest, OnADatabaseThatRefusesWritesAnAdvertStopStillStopsTheWheelOnItsPrize) {
    StartWheel({0, 1, 2, 3, 4, 5, 6, 7});
    FortuneWheelDialog* d = Open();
    ASSERT_NE(d, nullptr);
    host().AdvanceSeconds(1.5);
    LogManager::SetLogToConsole(true);
    // The wheel is already open and spinning, so the refusal falls on the cooldown that the advert
    // stop stores.
    testing_support::RefusedWrites refused;
    m_log->Clear();
    ASSERT_TRUE(ui().Click("FortuneWheelDialog/TopSection/StopWheelButton"));
    // The stop must not hang on that write: the player has watched the advert and is owed the
    // prize.
    EXPECT_FALSE(d->waitingForStop());
    EXPECT_TRUE(Rested(d));
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
    EXPECT_TRUE(m_log->Contains(std::string("Storing property ") + FortuneWheelHelper::KEY_LAST_SPIN_FORTUNE_WHEEL_BY_AD));
}

TEST_F(PopupsTest, OnADatabaseThatRefusesWritesEventNewsAndTheDevicesOwnEventsAreLoggedNotThrown) {
    SetHighestWon(40);
    // Event 77 is stored while writes still work, so there is a running rush that the refused
    // event 78 could wrongly displace.
    EventDataHelper::Instance().UpdateLocalEventsFromBackend({meta_test::Event(77, 1, 7200)});
    ASSERT_NE(GeneralEventManager::Instance().CrownRush(), nullptr);
    LogManager::SetLogToConsole(true);
    {
        testing_support::RefusedWrites refused;
        m_log->Clear();
        // A news mark that cannot be stored is told again later, not lost in a throw.
        EXPECT_NO_THROW(EventNews::MarkAnnounced(GeneralEventManager::STAR_TOURNAMENT, 5));
        // What counts as announced is what was stored, so the news is still due.
        EXPECT_FALSE(EventNews::Announced(GeneralEventManager::STAR_TOURNAMENT, 5));
        // An event of the device's own that cannot be stored is not started.
        bool stored = true;
        EXPECT_NO_THROW(stored = EventDataHelper::Instance().UpdateLocalEventsFromBackend({meta_test::Event(78, 1, 7200)}));
        // The flag starts as true, so false here really comes from the call and not from the
        // initial value.
        EXPECT_FALSE(stored);
        EXPECT_TRUE(m_log->Contains("Storing the device's own events failed"));
    }
    EXPECT_FALSE(EventDataHelper::Instance().Find(78));
    // The refused update leaves the running event as it was.
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush()->EventId, 77);
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
}

// ---- Crown rush ---------------------------------------------------------------------------------

class CrownPopupTest : public PopupsTest {
protected:
    CrownRushEventManager* StartRush() {
        SetHighestWon(40);
        EventDataHelper::Instance().UpdateLocalEventsFromBackend({meta_test::Event(77, 1, 7200)});
        return GeneralEventManager::Instance().CrownRush();
    }
    CrownInfoDialogScript* Open() {
        Dialogs()->ShowCrownInfoDialog(nullptr, nullptr);
        return Find<CrownInfoDialogScript>("CrownInfoDialog");
    }
    // Measured in the parent's space. The caller takes off the bar's centre before comparing it
    // with IndicatorY.
    static float MarkerY(CrownInfoDialogScript* d) { return d->FillIndicatior->transform()->localPosition().y; }
};

TEST_F(CrownPopupTest, TheBarRisesToTheNewStageAfterAWinAndStandsStillWhenOpenedAgain) {
    CrownRushEventManager* rush = StartRush();
    ASSERT_NE(rush, nullptr);
    // The stages stand at 0.16, 0.5 and 1 of the bar, so they are not evenly spaced. Each row
    // starts where the one before ended, which is why the rows must run in order on the same rush.
    const struct {
        int stage;
        float before, after;
    } rises[] = {{1, 0.0f, 0.16f}, {2, 0.16f, 0.5f}, {3, 0.5f, 1.0f}};
    int level = 40;
    for (const auto& r : rises) {
        SCOPED_TRACE(testing::Message() << "stage " << r.stage);
        ++level;
        // The level is saved as won before the rush hears of the win, as in play.
        SetHighestWon(level);
        rush->LevelWin(level, false, level);
        ASSERT_EQ(rush->CrownStage(), r.stage);
        ASSERT_TRUE(rush->ShouldShowInfoPopupAutomatically);
        CrownInfoDialogScript* d = Open();
        ASSERT_NE(d, nullptr);
        // Opening uses up the flag. That is why the second opening below has no rise to show and
        // reports no new crown.
        EXPECT_FALSE(rush->ShouldShowInfoPopupAutomatically);
        EXPECT_NEAR(d->FillMask->fillAmount(), r.before, 1e-4);
        host().AdvanceSeconds(0.5);
        EXPECT_NEAR(d->FillMask->fillAmount(), r.before, 1e-4) << "the rise waits 0.8 s";
        host().AdvanceSeconds(1.5);
        // Two seconds after opening: the 0.8 second wait and the rise itself are both over.
        EXPECT_NEAR(d->FillMask->fillAmount(), r.after, 1e-4);
        EXPECT_NEAR(MarkerY(d) - CrownInfoDialogScript::kBarCentreY, CrownInfoDialogScript::IndicatorY(r.after), 1e-3);
        EXPECT_EQ(d->crownWins(), 1);
        EXPECT_NE(TextOf("CrownInfoDialog/TopSection/TimeLeftText"), "");
        d->CloseDialog();
        RunUntil([] { return !Exists("CrownInfoDialog"); }, 2.0);
        // Opened again (from the map): no rise, the bar stands at the stage.
        CrownInfoDialogScript* again = Open();
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->FillMask->fillAmount(), r.after, 1e-4);
        EXPECT_EQ(again->crownWins(), 0);
        again->CloseDialog();
        RunUntil([] { return !Exists("CrownInfoDialog"); }, 2.0);
    }
    // The marker's height counts from the bar's centre: half full is 0 and full is 200.
    EXPECT_FLOAT_EQ(CrownInfoDialogScript::IndicatorY(1.0f), 200.0f);
    EXPECT_FLOAT_EQ(CrownInfoDialogScript::IndicatorY(0.5f), 0.0f);
}

TEST_F(CrownPopupTest, StageNoneHidesTheMarkerOverAnEmptyBarAndAnEndedRushSaysFinished) {
    CrownRushEventManager* rush = StartRush();
    ASSERT_NE(rush, nullptr);
    // Switched off so that the popup opens as it would from the map, with no win behind it.
    rush->ShouldShowInfoPopupAutomatically = false;
    CrownInfoDialogScript* d = Open();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->FillIndicatior->activeSelf());
    EXPECT_FLOAT_EQ(d->FillMask->fillAmount(), 0.0f);
    // Moves the wall clock 7300 seconds on, past the event's 7200. The 1.5 seconds of game time
    // that follow let the open popup refresh its time text.
    engine::WallClock::Advance(int64_t(7300) * 1000000);
    host().AdvanceSeconds(1.5);
    EXPECT_EQ(TextOf("CrownInfoDialog/TopSection/TimeLeftText"), WLocalization::Get("CL_Finished"));
}


// ---- Treasure record ------------------------------------------------------------------------

TEST_F(PopupsTest, ATreasureRecordRefreshesTheMapOnceAndStartsNoHunt) {
    TreasureEventHelper* treasure = MetaHelpers::Treasure();
    ASSERT_NE(treasure, nullptr);
    int updates = 0;
    // The listener is added before the record is set, as the update is announced from within
    // SetEvent.
    treasure->OnTreasureEventUpdated.Add([&updates] { ++updates; });
    TreasureEvent record;
    record.Id = 9;
    record.MinLevel = 1;
    record.MaxLevel = 10000;
    record.TotalLevelCount = 10;
    record.CoinReward = 20;
    // The record is valid in time and covers levels 1 to 10000, so neither its end nor its level
    // range explains the missing hunt below.
    record.EndDateUtc = NowSeconds() + 86400;
    treasure->SetEvent(record);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::None) << "the record alone makes no hunt";
    // Zero although the record ends a day from now: the time left is that of a hunt, and none has
    // begun.
    EXPECT_EQ(treasure->LeftDuration(), 0);
}

}  // namespace
