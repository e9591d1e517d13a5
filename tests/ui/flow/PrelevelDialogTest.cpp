// The pre-level panel: the advert booster from level 30, the replay warning's table and its
// one warning per Play, the start boosters chosen, bought on the way and kept across the
// side trip, and Play without a life.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiFlowTest.h"
#include "app/ShellLinks.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogPanel.h"
#include "engine/ui/Image.h"
#include "level/WMetaData.h"
#include "data/OnceDataHelper.h"
#include "level/WGameSettings.h"
#include "level_features/AdvertBridge.h"
#include "ui/PrelevelDialogScript.h"
#include "ui/SharedImageLibrary.h"

namespace ui_flow_test {

// Panels are opened through the dialog manager of a running level scene. The two counters record
// which of the opener's actions ran; they start at 0 for each test and are only ever raised.
class PrelevelDialogTest : public UiFlowTest {
protected:
    // The level scene of level 4 (no tutorial page), whose dialog manager opens the panels.
    void SetUp() override {
        UiFlowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PlayLevelFourFromTheMap());
    }
    // Opens the panel for a level and waits until Play is revealed, as a tap before that would be
    // lost. It returns null when no panel is open after 300 frames, so callers that use the
    // pointer check it first.
    PrelevelDialogScript* Open(int level) {
        Dialogs()->ShowPrelevelDialog(level, [this] { ++played; }, [this] { ++cancelled; });
        host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300);
        return Panel();
    }
    // Looks for an open panel and not just an existing one, since a panel that is closing can
    // still be found as an object. Tests also use a null result to mean that the panel has made
    // way.
    static PrelevelDialogScript* Panel() {
        for (auto* p : engine::FindObjectsOfType<PrelevelDialogScript>())
            if (p->isOpen()) return p;
        return nullptr;
    }
    // An empty reference counts as not active, and an object under a hidden parent does too, so
    // this tells what is really on show.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static int Amount(InventoryItemType type) { return InventoryHelper::Instance().GetItemAmount(type); }
    int played = 0, cancelled = 0;
};

// With a tournament running, the digit in the key is the number of stars still missing from three:
// 1 star gives the key ending in 2, and 2 stars the key ending in 1. Three stars give "Any" and no
// stars give no warning. Without a tournament only the old-level flag matters, whatever the stars.
TEST(PrelevelReplayWarning, TheKeyFollowsTheTournamentTheChallengeAndTheStars) {
    struct Case {
        bool tournament, oldLevel;
        int stars;
        const char* key;
    };
    const Case cases[] = {
        {true, false, 1, "TourTutor2"},         {true, false, 2, "TourTutor1"},
        {true, false, 3, "TourTutorAny"},       {true, false, 0, ""},
        {true, true, 1, "OldLevelChallengeTour2"}, {true, true, 2, "OldLevelChallengeTour1"},
        {true, true, 3, "OldLevelChallengeTourAny"}, {true, true, 0, ""},
        {false, true, 0, "OldLevelChallenge"},  {false, true, 2, "OldLevelChallenge"},
        {false, false, 3, ""},                  {false, false, 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrelevelDialogScript::ReplayWarningKey(c.tournament, c.oldLevel, c.stars), c.key)
            << c.tournament << c.oldLevel << c.stars;
}

// The row of booster slots stays centred on the panel, with the advert booster hidden or shown.
TEST_F(PrelevelDialogTest, TheAdvertBoosterShowsFromLevelThirtyAndTheShownSlotsStandCentred) {
    // 29 and 30 stand on both sides of the limit. 12 comes after 30 to show that the advert slot
    // goes away again and the other two move back to the centre.
    for (int level : {29, 30, 12}) {
        PrelevelDialogScript* panel = Open(level);
        ASSERT_NE(panel, nullptr) << level;
        EXPECT_EQ(Active(panel->WatchAdsElement), level >= 30) << level;
        std::vector<float> xs;
        for (const engine::Ref<engine::ui::Button>& b : {panel->TntButton, panel->RotorButton, panel->WatchAdsButton})
            if (b && b->gameObject()->activeInHierarchy())
                xs.push_back(b->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x);
        // This has to stop the test when the count is wrong, because front() and back() below need
        // a filled list.
        ASSERT_EQ(xs.size(), level >= 30 ? 3u : 2u) << level;
        // The row is centred when its outer slots lie equally far from the middle. Slots at -160,
        // 0 and 160, for example, add up to 0 at the ends and keep gaps of 160, so they would pass
        // this check and the next.
        EXPECT_NEAR(xs.front() + xs.back(), 0.0f, 0.5f) << level << ": the row stands off the panel's centre";
        for (size_t i = 1; i < xs.size(); ++i)
            EXPECT_GE(xs[i] - xs[i - 1], 150.0f) << level << ": slots " << i - 1 << " and " << i << " overlap";
        panel->CancelClicked();
        // Waits until no panel is open, so that the next round finds its own panel and not this
        // one.
        host().RunUntil([] { return Panel() == nullptr; }, 300);
    }
}

TEST_F(PrelevelDialogTest, AnOwnedBoosterTogglesAndAnUnownedOneIsBoughtOnTheWayAndComesBackChosen) {
    // The start boosters are open from these levels on.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 2000, 1));
    InventoryHelper& inventory = InventoryHelper::Instance();
    // One bomb owned and no rocket: a tap on the first toggles it, while a tap on the second has
    // to lead to the offer.
    ASSERT_TRUE(inventory.SetItemAmount(InventoryItemType::StartBomb, 1, false, false));
    ASSERT_TRUE(inventory.SetItemAmount(InventoryItemType::StartRocket, 0, false, false));
    ASSERT_TRUE(inventory.SetItemAmount(InventoryItemType::Coins, 1000, false, false));
    PrelevelDialogScript* panel = Open(41);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/TntButton"));
    EXPECT_EQ(WMetaData::SelectedInGameBoosters, std::vector<InventoryItemType>{InventoryItemType::StartBomb});
    EXPECT_TRUE(Active(panel->TntSelected));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/TntButton"));
    EXPECT_TRUE(WMetaData::SelectedInGameBoosters.empty()) << "a second tap takes it out";
    // The third tap chooses the bomb again, so there is a choice that both side trips below have
    // to keep.
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/TntButton"));

    // No rocket: the buy-booster offer, whose cancel brings the panel back as it was.
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/RotorButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("BuyBoosterDialog/TopSection/CloseButton"); }, 300));
    ASSERT_TRUE(ui().Click("BuyBoosterDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300));
    // Cancelling the offer must neither drop the bomb nor add the rocket that was not bought.
    EXPECT_EQ(WMetaData::SelectedInGameBoosters, std::vector<InventoryItemType>{InventoryItemType::StartBomb});

    // Bought: paid in coins, added, and chosen on the panel shown again.
    SalesData::EnsureBuilt();
    const Package rockets = SalesData::GetBoosterPackage(InventoryItemType::StartRocket);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/RotorButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("BuyBoosterDialog/TopSection/OkButton"); }, 300));
    ASSERT_TRUE(ui().Click("BuyBoosterDialog/TopSection/OkButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300));
    // The cancelled offer cost nothing, so only one package is missing from the 1000 coins. The
    // rocket count started at 0, so it now equals the package's count.
    EXPECT_EQ(Amount(InventoryItemType::Coins), 1000 - rockets.CostInCoins);
    EXPECT_EQ(Amount(InventoryItemType::StartRocket), rockets.Count);
    // The comparison depends on order: the bomb was chosen first, and the bought rocket is added
    // after it.
    EXPECT_EQ(WMetaData::SelectedInGameBoosters,
              (std::vector<InventoryItemType>{InventoryItemType::StartBomb, InventoryItemType::StartRocket}));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    // Exactly 1 also proves that neither trip to the offer ran the play action early.
    EXPECT_EQ(played, 1) << "the side trip carried the opener's play action";
}

TEST_F(PrelevelDialogTest, ALockedBoosterCannotBeChosen) {
    struct Case {
        int unlock, highestWon;
        bool locked;
    };
    // A booster is open once the next level to win has reached its unlock level. With unlock 10, a
    // highest win of 8 makes level 9 the next and keeps it locked, while a win of 9 makes it level
    // 10 and opens it. An unlock level of 1 is open before any win.
    for (const Case c : {Case{10, 8, true}, Case{10, 9, false}, Case{10, 30, false}, Case{1, 0, false}})
        EXPECT_EQ(PrelevelDialogScript::IsBoosterLocked(c.unlock, c.highestWon), c.locked) << c.unlock << " " << c.highestWon;
}

TEST_F(PrelevelDialogTest, ReplayingAWonLevelWithTheTournamentRunningWarnsOnTheFirstPlayOnly) {
    // A running tournament's word before a replay.
    struct TournamentMeta : IShellMeta {
        std::string ReplayWarningKey(int stars) override { return PrelevelDialogScript::ReplayWarningKey(true, false, stars); }
    } meta;
    // The link is handed the address of a local object, so it has to be cleared before this test
    // returns; the last line does that.
    ShellLinks::SetMeta(&meta);
    // Level 3 is stored with two stars. By the table above, that gives the key TourTutor1 that the
    // message is compared with.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(3, 9000, 2));
    // As the map opens it.
    PrelevelDialogScript* panel = PrelevelDialogScript::Create();
    panel->ArrangePopup(Dialogs(), PrelevelRequest{3, [this] { ++played; }, nullptr, {}, false, false}, true);
    // Pressed by a direct call, so the test need not wait for the panel to be revealed.
    panel->PlayButtonClicked();
    EXPECT_TRUE(panel->warningShown());
    EXPECT_EQ(panel->WarningMessage->text(), "<color=#4F2F2BFF>" + WLocalization::Get("TourTutor1") + "</color>");
    EXPECT_EQ(played, 0);
    panel->TournamentWarningCloseButtonClicked();
    panel->PlayButtonClicked();
    EXPECT_TRUE(panel->warningShown()) << "closing lets the next Play warn again";
    // The warning is open again at this point, so this press is the second in a row and goes
    // through to the play action.
    panel->PlayButtonClicked();
    EXPECT_EQ(played, 1) << "Play with the warning open goes on";
    ShellLinks::SetMeta(nullptr);
}

TEST_F(PrelevelDialogTest, PlayWithoutALifeOpensTheNoLivesDialogAndNeverTheLevel) {
    while (Lives() > 0) LifeStatusHelper::Instance().UseLife();
    Open(5);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    // A fixed number of frames is run because the test also has to show that something does not
    // happen: a wait that ended on the dialog could miss a play action that came just after it.
    host().RunFrames(60);
    EXPECT_EQ(Dialogs()->CountOf("NoMoreLives"), 1);
    EXPECT_EQ(played, 0);
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The first row is the only one that shows the tutorial: the level is the one right after the
// highest win, on the map, not shown before and not in the mainland edition. The other rows each
// break one of these conditions. In the row for the level after, the highest win moves along with
// the level, so it is still the next level and fails only because it is not the rocket level.
TEST(PrelevelBoosterTutorial, ShowsOnlyOnTheRocketLevelReachedAsTheNextOnTheMapOnce) {
    const int rocket = WGameSettings::BoosterStartRocketUnlockLevel;
    struct Case {
        const char* what;
        int level, highestWon;
        bool onMap, shown, mainland, expected;
    };
    const Case cases[] = {
        {"the rocket level as the next level on the map", rocket, rocket - 1, true, false, false, true},
        {"a replay of the rocket level", rocket, rocket + 5, true, false, false, false},
        {"a level ahead of the next", rocket, rocket - 3, true, false, false, false},
        {"the level after the rocket level", rocket + 1, rocket, true, false, false, false},
        {"the level scene's panel", rocket, rocket - 1, false, false, false, false},
        {"once shown", rocket, rocket - 1, true, true, false, false},
        {"the mainland edition", rocket, rocket - 1, true, false, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrelevelDialogScript::ShowsBoosterTutorial(c.level, c.highestWon, c.onMap, c.shown, c.mainland), c.expected)
            << c.what;
}

// Starts from the plain UI fixture, without the trip into level 4, because the tutorial belongs to
// the map's panel.
class PrelevelBoosterTutorialTest : public UiFlowTest {};

TEST_F(PrelevelBoosterTutorialTest, TheMapsPanelLightsTheBoostersAfterAMomentAndItsOkClosesItOnce) {
    const int rocket = WGameSettings::BoosterStartRocketUnlockLevel;
    // Winning every level below the rocket level makes it the next one on the map, which the
    // tutorial requires.
    for (int level = 1; level < rocket; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_TRUE(host().RunUntil([] { return OnMap() && !Busy(); }, 900)) << "the map is busy";
    DialogManager* map = DialogManager::MapInstance();
    ASSERT_NE(map, nullptr);
    // Runs only three frames and does not wait for the panel to be revealed, since the test wants
    // to see the panel while the tutorial is still waiting. It returns null when no panel is open.
    auto open = [&] {
        map->ShowPrelevelDialog(rocket, [] {}, [] {});
        host().RunFrames(3);
        PrelevelDialogScript* panel = nullptr;
        for (auto* p : engine::FindObjectsOfType<PrelevelDialogScript>())
            if (p->isOpen()) panel = p;
        return panel;
    };
    PrelevelDialogScript* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->boosterTutorialShown()) << "the tutorial waits a moment";
    EXPECT_FALSE(panel->PlayButton->interactable()) << "nothing takes a press while it waits";
    // The margin of 0.3 s leaves room for the tutorial to come up after its delay has run out.
    host().AdvanceSeconds(PrelevelDialogScript::kBoosterTutorialDelay + 0.3);
    ASSERT_TRUE(panel->boosterTutorialShown());
    EXPECT_TRUE(panel->TutorMask->gameObject()->activeInHierarchy());
    EXPECT_NEAR(panel->TutorMask->color().a, 0.8f, 0.01f);
    EXPECT_TRUE(panel->TutorialBoosterPanel->activeInHierarchy());
    EXPECT_FALSE(panel->PlayButton->interactable());
    EXPECT_FALSE(panel->CloseButton->interactable());
    // Play and close are blocked while the tutorial is up, but the booster it points at stays
    // usable.
    EXPECT_TRUE(panel->RotorButton->interactable()) << "the rocket is lit and can be chosen";
    EXPECT_FALSE(panel->RotorSelected->activeInHierarchy()) << "nothing is chosen yet";
    EXPECT_FALSE(panel->TntSelected->activeInHierarchy()) << "nothing is chosen yet";
    // The boosters are drawn above the mask, the message above them.
    const int mask = panel->TutorMask->transform()->GetSiblingIndex();
    // Among siblings the later one is drawn on top. The expected order is therefore mask, booster,
    // message, from back to front.
    EXPECT_GT(panel->RotorButton->transform()->GetSiblingIndex(), mask);
    EXPECT_GT(panel->TutorialBoosterPanel->transform()->GetSiblingIndex(), panel->RotorButton->transform()->GetSiblingIndex());
    // The mark that it was shown is already set here, before OK is pressed, so a player who leaves
    // at this point would not see it again.
    EXPECT_TRUE(OnceDataHelper::Instance().IsCompleted(OnceDataHelper::KeyTutorialPrelevel));

    engine::GameObject* ok = engine::GameObject::Find("PrelevelDialog/TopSection/TutorialBoosterMessagePanel/TutorialOkButton");
    ASSERT_NE(ok, nullptr);
    // Pressed on the button component itself, so the result can be checked at once, with no frame
    // in between.
    ok->GetComponent<engine::ui::Button>()->Press();
    EXPECT_FALSE(panel->boosterTutorialShown());
    EXPECT_FALSE(panel->TutorMask->gameObject()->activeInHierarchy());
    EXPECT_TRUE(panel->PlayButton->interactable());
    EXPECT_TRUE(panel->CloseButton->interactable());
    panel->CancelClicked();
    // Gives the panel time to leave before the same level is asked for again.
    host().AdvanceSeconds(1.0);

    // The next showing of the same level comes without it.
    panel = open();
    ASSERT_NE(panel, nullptr);
    // The same wait as the first time; a shorter one could pass merely because the tutorial had
    // not come up yet.
    host().AdvanceSeconds(PrelevelDialogScript::kBoosterTutorialDelay + 0.3);
    EXPECT_FALSE(panel->boosterTutorialShown());
    EXPECT_TRUE(panel->PlayButton->interactable());
}

TEST_F(PrelevelBoosterTutorialTest, APanelClosedWhileItsTutorialWaitsComesBackWithEveryButtonTakingPresses) {
    const int rocket = WGameSettings::BoosterStartRocketUnlockLevel;
    // The second showing below uses the advert booster's level. It must not be the rocket level
    // too, or that showing could have a tutorial of its own.
    ASSERT_LT(rocket, PrelevelDialogScript::kAdvertBoosterLevel);
    for (int level = 1; level < rocket; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_TRUE(host().RunUntil([] { return OnMap() && !Busy(); }, 900)) << "the map is busy";
    DialogManager* map = DialogManager::MapInstance();
    ASSERT_NE(map, nullptr);
    map->ShowPrelevelDialog(rocket, [] {}, [] {});
    host().RunFrames(3);
    PrelevelDialogScript* panel = engine::FindObjectOfType<PrelevelDialogScript>();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->WatchAdsButton->interactable()) << "the tutorial's wait holds the presses";
    // Closes the panel after three frames, while the tutorial's delay is still running and its
    // buttons take no press.
    panel->BackButtonClicked();
    // Waits for the panel to be inactive, not destroyed: the map keeps the object, so the pointer
    // stays good and the next showing can be compared with it.
    ASSERT_TRUE(host().RunUntil([panel] { return !panel->gameObject()->activeSelf(); }, 300));

    int played = 0;
    map->ShowPrelevelDialog(PrelevelDialogScript::kAdvertBoosterLevel, [&played] { ++played; }, [] {}, {}, true);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300));
    ASSERT_EQ(engine::FindObjectOfType<PrelevelDialogScript>(), panel);
    // Waits past the whole delay again, so that a wait left over from the closed showing would
    // have had time to bring up the tutorial.
    host().AdvanceSeconds(PrelevelDialogScript::kBoosterTutorialDelay + 0.3);
    EXPECT_FALSE(panel->boosterTutorialShown()) << "the last showing's wait does not run on";
    EXPECT_FALSE(panel->TutorMask->gameObject()->activeInHierarchy());
    // The first showing had blocked these buttons, and the block must not outlast it. The advert
    // button is among them, which is why this showing uses a level where it is on offer.
    for (const char* button : {"PlayButton", "CloseButton", "WatchAdsButton"})
        EXPECT_TRUE(engine::GameObject::Find(std::string("PrelevelDialog/TopSection/") + button)
                        ->GetComponent<engine::ui::Button>()
                        ->interactable())
            << button;
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/WatchAdsButton"));
    EXPECT_TRUE(WMetaData::HasWatchAdsBooster);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/WatchAdsButton"));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    EXPECT_TRUE(host().RunUntil([&played] { return played == 1; }, 300));
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// An advert network whose answers a test sets.
class AnswerAdverts : public IAdvertBridge {
public:
    // At first nothing is loaded, and an advert that is shown counts as watched to its end.
    bool video = false, interstitial = false, watched = true;
    int loadRequests = 0, shown = 0;
    std::string position;
    bool IsRewardedVideoLoaded() override { return video; }
    bool IsInterstitialLoaded() override { return interstitial; }
    // Only counts the request. Nothing becomes loaded by it, so a test decides itself when an
    // advert is ready.
    void LoadAllAds() override { ++loadRequests; }
    // Reports the result before it returns, so a test can check the earned booster right after the
    // press without running a frame.
    void ShowRewardedVideo(const std::string& at, std::function<void(bool)> onClosed) override {
        ++shown;
        position = at;
        onClosed(watched);
    }
    // Shares the counter and the position with the rewarded video, so `shown` is the total of both
    // kinds.
    void ShowInterstitial(const std::string& at, std::function<void(bool)> onClosed) override {
        ++shown;
        position = at;
        onClosed(watched);
    }
};

// Adds the mainland edition and an advert network under the test's control to the level scene. The
// edition flag and the bridge are global, so TearDown has to put both back or later tests would
// run with them.
class MainlandPrelevelTest : public PrelevelDialogTest {
protected:
    void SetUp() override {
        // The base goes first, so the way through the map into level 4 is still played in the
        // usual edition.
        PrelevelDialogTest::SetUp();
        WGameSettings::isMainland = true;
        auto adverts = std::make_unique<AnswerAdverts>();
        // The plain pointer is taken before the move, which empties `adverts`. The bridge owns the
        // object from then on, so `network` is for use only while that bridge is set.
        network = adverts.get();
        IAdvertBridge::Set(std::move(adverts));
    }
    void TearDown() override {
        IAdvertBridge::Set(nullptr);
        WGameSettings::isMainland = false;
        PrelevelDialogTest::TearDown();
    }
    AnswerAdverts* network = nullptr;
};

TEST_F(MainlandPrelevelTest, TheThreeAdvertBoostersAreEarnedOnlyByAWatchedAdvert) {
    const int unlock = WGameSettings::BoosterStartBombUnlockLevel;
    // The fixture has already won levels 1 to 3, so the wins go on from 4 and make `unlock` the
    // next level.
    for (int level = 4; level < unlock; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
    PrelevelDialogScript* panel = Open(unlock);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->TntButton->gameObject()->activeInHierarchy()) << "the mainland edition offers advert boosters";
    EXPECT_FALSE(panel->RotorButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Active(panel->WatchAdsBoosterGroup));
    EXPECT_TRUE(panel->BoosterInfoButton->gameObject()->activeInHierarchy());

    // No advert loaded: a load is asked for and nothing is earned.
    panel->WatchAdsBoosterButtons[0]->Press();
    EXPECT_EQ(network->loadRequests, 1);
    EXPECT_EQ(network->shown, 0);
    EXPECT_EQ(Dialogs()->lastAlert, WLocalization::Get("NoAds"));
    EXPECT_FALSE(WMetaData::HasWatchAdsBooster1);

    // A skipped advert earns nothing; a watched one earns its booster, which then stays taken.
    network->video = true;
    network->watched = false;
    // The buttons count from 0 and the flags from 1, so button 1 earns HasWatchAdsBooster2.
    panel->WatchAdsBoosterButtons[1]->Press();
    EXPECT_EQ(network->shown, 1);
    EXPECT_FALSE(WMetaData::HasWatchAdsBooster2);
    // After a skipped advert the button still takes a press, so the player can try again.
    EXPECT_TRUE(panel->WatchAdsBoosterButtons[1]->interactable());
    network->watched = true;
    panel->WatchAdsBoosterButtons[1]->Press();
    EXPECT_EQ(network->position, "PreLevel");
    EXPECT_TRUE(WMetaData::HasWatchAdsBooster2);
    EXPECT_FALSE(WMetaData::HasWatchAdsBooster1 || WMetaData::HasWatchAdsBooster3) << "only the booster watched for";
    EXPECT_TRUE(Active(panel->WatchAdsBoosterMarks[1]));
    EXPECT_FALSE(panel->WatchAdsBoosterButtons[1]->interactable());
    EXPECT_FALSE(Active(panel->WatchAdsBoosterMarks[0]));

    // An interstitial stands in when no video is loaded.
    network->video = false;
    network->interstitial = true;
    panel->WatchAdsBoosterButtons[2]->Press();
    EXPECT_TRUE(WMetaData::HasWatchAdsBooster3);
    // Three adverts in all: the skipped video, the watched video and the interstitial. The first
    // press showed none.
    EXPECT_EQ(network->shown, 3);

    // The boosters are numbered 1 to 3, so 4 is the first number past the end.
    PrelevelDialogScript::WatchAdsAddBooster(4);
    EXPECT_FALSE(WMetaData::HasWatchAdsBooster1) << "an unknown booster changes nothing";
}

TEST_F(MainlandPrelevelTest, TheAdvertBoostersAndTheirInformationWaitForTheBombsLevel) {
    const int unlock = WGameSettings::BoosterStartBombUnlockLevel;
    // Level 5 has to lie below the unlock level, or the panel opened next would not be locked.
    ASSERT_GT(unlock, 5) << "the fixture has won levels 1 to 3";
    PrelevelDialogScript* panel = Open(5);
    ASSERT_NE(panel, nullptr);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(panel->WatchAdsBoosterButtons[k]->interactable()) << "booster " << k + 1;
        EXPECT_FALSE(Active(panel->WatchAdsBoosterTexts[k]->gameObject())) << "a locked booster hides its parts";
    }
    EXPECT_FALSE(panel->BoosterInfoButton->gameObject()->activeInHierarchy());
    panel->WatchAdsBoosterButtons[0]->Press();
    // Neither counter ever goes down, so a sum of 0 means that no advert was loaded and none
    // shown.
    EXPECT_EQ(network->loadRequests + network->shown, 0) << "a locked booster does nothing";
}

TEST_F(MainlandPrelevelTest, TheBoosterInformationIsASideTripThatKeepsTheBoostersTaken) {
    const int unlock = WGameSettings::BoosterStartBombUnlockLevel;
    for (int level = 4; level < unlock; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
    network->video = true;
    network->watched = true;
    // Both ways out of the information dialog have to lead back, so the whole trip is made once
    // for each button.
    for (const char* button : {"OkButton", "CloseButton"}) {
        SCOPED_TRACE(button);
        // The counters run on across the rounds. The first round starts at 0 and its cancel makes
        // 1, so the second has to compare with 1.
        const int ended = played + cancelled;
        PrelevelDialogScript* panel = Open(unlock);
        ASSERT_NE(panel, nullptr);
        // The flag is global and may still be set from the round before. A booster already taken
        // has a dead button, so it is pressed only when needed.
        if (!WMetaData::HasWatchAdsBooster2) panel->WatchAdsBoosterButtons[1]->Press();
        ASSERT_TRUE(WMetaData::HasWatchAdsBooster2);
        panel->BoosterInfoButton->Press();
        ASSERT_TRUE(host().RunUntil([] { return Revealed("BoosterInfoDialog/TopSection/OkButton"); }, 300));
        EXPECT_EQ(Panel(), nullptr) << "the pre-level panel makes way";
        engine::GameObject::Find(std::string("BoosterInfoDialog/TopSection/") + button)
            ->GetComponent<engine::ui::Button>()
            ->Press();
        ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300))
            << "the information's close brings the panel back";
        EXPECT_EQ(engine::GameObject::Find("BoosterInfoDialog"), nullptr);
        // The panel is looked up afresh, since the one that comes back need not be the same object
        // as the one that made way.
        panel = Panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(WMetaData::HasWatchAdsBooster2);
        EXPECT_TRUE(Active(panel->WatchAdsBoosterMarks[1])) << "the booster watched for is still taken";
        EXPECT_EQ(played + cancelled, ended) << "neither played nor cancelled on the way";
        panel->CancelClicked();
        // The cancel action runs once the panel has gone.
        ASSERT_TRUE(host().RunUntil([&] { return played + cancelled > ended; }, 300));
    }
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The map's pre-level panel is one object shown again and again: each showing starts from
// nothing the last one left, in either orientation.
struct ScreenSize {
    int width, height;
};

// Runs each test on the map's own dialog manager in both screen sizes. A closed panel is parked as
// an inactive object and shown again for the next request, so tests compare pointers to tell a
// reused panel from a new one.
class MapPrelevelReuseTest : public UiFlowTest, public testing::WithParamInterface<ScreenSize> {
protected:
    static constexpr int kWon = 39;  // the start boosters are open, the next level is 40

    void SetUp() override {
        UiFlowTest::SetUp();
        // The size is set before the map opens, so the map and its panel are built for the
        // orientation under test.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        for (int level = 1; level <= kWon; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
        InventoryHelper& inventory = InventoryHelper::Instance();
        // Two of each booster are owned, which is the number the count texts are compared with
        // later.
        ASSERT_TRUE(inventory.SetItemAmount(InventoryItemType::StartBomb, 2, false, false));
        ASSERT_TRUE(inventory.SetItemAmount(InventoryItemType::StartRocket, 2, false, false));
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        // A start-up dialog still open on the map would stand in the way of the panel, so the wait
        // also asks for no active dialog.
        ASSERT_TRUE(host().RunUntil([] { return OnMap() && !Busy() && !Dialogs()->ActiveDialog(); }, 900))
            << "the map is busy";
        ASSERT_NE(DialogManager::MapInstance(), nullptr);
    }
    // Clears what single tests have set. It also runs when an assertion ended the test early, so
    // the test bodies can leave the clean-up to it.
    void TearDown() override {
        ShellLinks::SetMeta(nullptr);
        IAdvertBridge::Set(nullptr);
        WGameSettings::isMainland = false;
        UiFlowTest::TearDown();
    }
    // Shows the panel of `level` on the map (closing on Play, so that it parks) and waits
    // for it to take presses.
    PrelevelDialogScript* Open(int level) {
        // The level is captured by value because the actions run long after Open has returned.
        // Counting by level shows which showing an action came from.
        DialogManager::MapInstance()->ShowPrelevelDialog(level, [this, level] { ++played[level]; },
                                                         [this, level] { ++cancelled[level]; }, {}, true);
        if (!host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300)) return nullptr;
        for (auto* p : engine::FindObjectsOfType<PrelevelDialogScript>())
            if (p->isOpen()) return p;
        return nullptr;
    }
    // Closes it the way the back key does and waits until it is parked.
    bool Close(PrelevelDialogScript* panel) {
        panel->CancelClicked();
        // The panel leaves over several frames. A request made before it is inactive would get a
        // panel of its own and not this one.
        return host().RunUntil([panel] { return !panel->gameObject()->activeSelf(); }, 300);
    }
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    // Keyed by the level a panel was opened for; a level whose action never ran reads as 0.
    std::map<int, int> played, cancelled;
};

TEST_P(MapPrelevelReuseTest, ABoosterChosenForOneLevelIsNotChosenWhenTheNextOpens) {
    PrelevelDialogScript* first = Open(12);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/TntButton"));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/RotorButton"));
    // Both boosters must really be chosen here, or the empty list after the next opening would
    // prove nothing.
    ASSERT_EQ(WMetaData::SelectedInGameBoosters.size(), 2u);
    ASSERT_TRUE(Active(first->TntSelected));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([first] { return !first->gameObject()->activeSelf(); }, 300)) << "parked, not destroyed";
    EXPECT_EQ(cancelled[12], 1);

    PrelevelDialogScript* next = Open(13);
    ASSERT_EQ(next, first) << "the map shows its one panel again";
    EXPECT_EQ(TextOf("PrelevelDialog/TopSection/LevelNoText"), WLocalization::Get("Level") + " 13");
    EXPECT_TRUE(WMetaData::SelectedInGameBoosters.empty());
    // A chosen booster shows its mark, an unchosen one its count. Both counts are back at 2, since
    // choosing a booster and cancelling spends none.
    for (const auto& [selected, count] : {std::pair{next->TntSelected, next->TntCountText},
                                          std::pair{next->RotorSelected, next->RotorCountText}}) {
        EXPECT_FALSE(Active(selected));
        ASSERT_TRUE(count);
        EXPECT_TRUE(count->gameObject()->activeInHierarchy());
        EXPECT_EQ(count->text(), "2");
    }
    // One tap chooses the bomb alone: the earlier choice is gone, not toggled.
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/TntButton"));
    // Had the old choice of bomb and rocket been kept, this tap would have taken the bomb out and
    // left the rocket alone.
    EXPECT_EQ(WMetaData::SelectedInGameBoosters, std::vector<InventoryItemType>{InventoryItemType::StartBomb});

    // Play runs this showing's action only; the last showing's actions are gone.
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    ASSERT_TRUE(host().RunUntil([next] { return !next->gameObject()->activeSelf(); }, 300));
    EXPECT_EQ(played[13], 1);
    EXPECT_EQ(played[12], 0);
    EXPECT_EQ(cancelled[12], 1);
    EXPECT_EQ(cancelled[13], 0);
    EXPECT_EQ(Dialogs()->OpenDialogCount(), 0);
}

TEST_P(MapPrelevelReuseTest, TheTypePictureIsTheBadgeOfEachShowingsLevel) {
    SharedImageLibrary* images = SharedImageLibrary::Instance();
    ASSERT_NE(images, nullptr);
    PrelevelDialogScript* panel = nullptr;
    // Goes to another level and back, so the picture has to change on a reused panel and then
    // change again to the first one.
    for (int level : {8, 12, 8}) {
        // The map names the level it opens the panel for.
        WMetaData::currentLevel = level;
        const LevelType type = WMetaData::GetLevelType(level);
        ASSERT_TRUE(type == LevelType::TIMED || type == LevelType::DRAGONFLY) << level;
        PrelevelDialogScript* shown = Open(level);
        ASSERT_NE(shown, nullptr);
        // There is no earlier panel in the first round; from the second on it has to be the same
        // object.
        if (panel) {
            ASSERT_EQ(shown, panel);
        }
        panel = shown;
        ASSERT_TRUE(panel->LevelType->gameObject()->activeInHierarchy()) << level;
        EXPECT_EQ(panel->LevelType->sprite(), type == LevelType::TIMED ? images->TimeType : images->DragonFlyType) << level;
        // Without this, the comparison above would also hold if the library's picture and the
        // panel's were both missing.
        EXPECT_NE(panel->LevelType->sprite(), nullptr);
        ASSERT_TRUE(Close(panel));
    }
}

TEST_P(MapPrelevelReuseTest, AnAdvertBoosterTakenOnceIsNotShownTakenAgain) {
    PrelevelDialogScript* panel = Open(30);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Active(panel->WatchAdsElement));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/WatchAdsButton"));
    ASSERT_TRUE(WMetaData::HasWatchAdsBooster);
    ASSERT_TRUE(Active(panel->WatchAdsSelected));
    ASSERT_TRUE(Active(panel->PlayButtonAdsIcon));
    ASSERT_TRUE(Close(panel));

    // Level 31 offers the advert booster as well, so the element stays while the choice made for
    // level 30 has to go.
    ASSERT_EQ(Open(31), panel);
    EXPECT_TRUE(Active(panel->WatchAdsElement));
    EXPECT_FALSE(WMetaData::HasWatchAdsBooster);
    EXPECT_FALSE(Active(panel->WatchAdsSelected));
    EXPECT_FALSE(Active(panel->PlayButtonAdsIcon)) << "Play would not show an advert";
    ASSERT_TRUE(Close(panel));

    ASSERT_EQ(Open(29), panel);
    EXPECT_FALSE(Active(panel->WatchAdsElement)) << "below level 30 the element stays hidden";
}

TEST_P(MapPrelevelReuseTest, AMainlandAdvertBoosterEarnedForOneLevelIsNotEarnedForTheNext) {
    // Switched on after SetUp has opened the map but before the panel is first asked for.
    WGameSettings::isMainland = true;
    auto owned = std::make_unique<AnswerAdverts>();
    AnswerAdverts* network = owned.get();
    IAdvertBridge::Set(std::move(owned));
    network->video = true;
    PrelevelDialogScript* panel = Open(12);
    ASSERT_NE(panel, nullptr);
    panel->WatchAdsBoosterButtons[1]->Press();
    ASSERT_TRUE(WMetaData::HasWatchAdsBooster2);
    ASSERT_TRUE(Active(panel->WatchAdsBoosterMarks[1]));
    ASSERT_FALSE(panel->WatchAdsBoosterButtons[1]->interactable());
    ASSERT_TRUE(Close(panel));

    ASSERT_EQ(Open(13), panel);
    EXPECT_FALSE(WMetaData::HasWatchAdsBooster1 || WMetaData::HasWatchAdsBooster2 || WMetaData::HasWatchAdsBooster3);
    // All three are checked, the one earned before and the two never touched: no mark, the text
    // shown again and the button live.
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FALSE(Active(panel->WatchAdsBoosterMarks[k])) << "booster " << k + 1;
        EXPECT_TRUE(Active(panel->WatchAdsBoosterTexts[k]->gameObject())) << "booster " << k + 1;
        EXPECT_TRUE(panel->WatchAdsBoosterButtons[k]->interactable()) << "booster " << k + 1 << " can be earned again";
    }
    panel->WatchAdsBoosterButtons[1]->Press();
    EXPECT_TRUE(WMetaData::HasWatchAdsBooster2);
    // One advert for level 12 and one for level 13; a booster carried over would have left the
    // count at 1.
    EXPECT_EQ(network->shown, 2) << "the second level's booster costs its own advert";
}

TEST_P(MapPrelevelReuseTest, AReplayWarningLeftOpenIsClosedAndTheNextReplayWarnsAgain) {
    // A running tournament's word before a replay.
    struct TournamentMeta : IShellMeta {
        std::string ReplayWarningKey(int stars) override { return PrelevelDialogScript::ReplayWarningKey(true, false, stars); }
    } meta;
    ShellLinks::SetMeta(&meta);
    // Level 12 is among the 39 levels won in SetUp, each stored with one star, so the tournament
    // has a warning for its replay.
    PrelevelDialogScript* panel = Open(12);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    ASSERT_TRUE(panel->warningShown());
    ASSERT_TRUE(Close(panel)) << "the back key closes the panel under its warning";

    ASSERT_EQ(Open(14), panel);
    EXPECT_FALSE(panel->warningShown());
    EXPECT_FALSE(Active(panel->WarningPanel));
    // The new showing has to take presses again, even though the last one was closed with its
    // warning still open.
    EXPECT_TRUE(panel->PlayButton->interactable());
    EXPECT_TRUE(panel->CloseButton->interactable());
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    EXPECT_TRUE(panel->warningShown()) << "a replay warns on its first Play";
    EXPECT_EQ(played[14], 0);
    ASSERT_TRUE(Close(panel));

    // The next level is no replay: Play goes straight on.
    ASSERT_EQ(Open(kWon + 1), panel);
    // Level 40 is the first one not yet won, so the tournament's rule has no stars to ask about
    // and gives an empty key.
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    EXPECT_FALSE(panel->warningShown());
    ASSERT_TRUE(host().RunUntil([panel] { return !panel->gameObject()->activeSelf(); }, 300));
    EXPECT_EQ(played[kWon + 1], 1);
}

TEST_P(MapPrelevelReuseTest, APanelStillOnItsWayOutLeavesASecondRequestAPanelOfItsOwn) {
    PrelevelDialogScript* first = Open(12);
    ASSERT_NE(first, nullptr);
    // No frame runs between this call and the next request, so the first panel cannot be parked
    // yet and cannot be reused.
    first->CancelClicked();
    // Asked again before the hide has ended: the first is still on its way out.
    DialogManager::MapInstance()->ShowPrelevelDialog(13, [this] { ++played[13]; }, [this] { ++cancelled[13]; }, {}, true);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300));
    PrelevelDialogScript* second = nullptr;
    for (auto* p : engine::FindObjectsOfType<PrelevelDialogScript>())
        if (p->isOpen()) second = p;
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "the first is parked for the next showing";
    EXPECT_EQ(cancelled[12], 1);
    EXPECT_EQ(TextOf("PrelevelDialog/TopSection/LevelNoText"), WLocalization::Get("Level") + " 13");
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    // A fixed number of frames is run here, since the second panel is not kept and must not be
    // looked at through its pointer afterwards.
    host().RunFrames(30);
    EXPECT_EQ(played[13], 1);
    EXPECT_EQ(played[12], 0);
    // The extra panel went; the parked one shows the next level.
    EXPECT_EQ(Open(14), first);
}

TEST_P(MapPrelevelReuseTest, AfterATurnOfTheScreenTheParkedPanelFitsTheNewScreenAsANewOneWould) {
    PrelevelDialogScript* panel = Open(12);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Close(panel));
    // The sides are swapped: a test that started at 720x1280 goes on at 1280x720, and the other
    // way round.
    const int width = GetParam().height, height = GetParam().width;
    engine::Screen::SetSize(width, height);
    host().RunFrames(5);

    // The canvases are updated first, so the corners come from the current screen size and not
    // from an earlier layout.
    auto corners = [](PrelevelDialogScript* p) {
        engine::ui::Canvas::ForceUpdateCanvases();
        auto* rect = DialogPanel::TopSection(p->gameObject())->gameObject()->GetComponent<engine::ui::RectTransform>();
        std::array<engine::Vector3, 4> c;
        rect->GetWorldCorners(c.data());
        return c;
    };
    ASSERT_EQ(Open(13), panel);
    const auto reused = corners(panel);
    // A request while it is on its way out gets a panel built for this screen (held by
    // reference: once the old one is gone, a new one may be built at its address).
    engine::Ref<PrelevelDialogScript> old = panel;
    // The close is only begun here. The request that follows finds the parked panel's object still
    // busy and so has a new one built.
    panel->CloseDialog();
    DialogManager::MapInstance()->ShowPrelevelDialog(14, [] {}, [] {}, {}, true);
    host().RunFrames(60);
    PrelevelDialogScript* built = nullptr;
    // Skips the old panel, so what is left is the one built after the turn of the screen.
    for (auto* p : engine::FindObjectsOfType<PrelevelDialogScript>())
        if (p != old.get()) built = p;
    ASSERT_NE(built, nullptr);
    const auto fresh = corners(built);
    for (size_t i = 0; i < 4; ++i) {
        // Half a unit of room allows for rounding. The reused panel has to match the new one
        // corner by corner, so both its size and its place are checked.
        EXPECT_NEAR(reused[i].x, fresh[i].x, 0.5f) << "corner " << i;
        EXPECT_NEAR(reused[i].y, fresh[i].y, 0.5f) << "corner " << i;
        // Matching the new panel is not enough by itself, so each corner must also lie within the
        // turned screen.
        EXPECT_GE(reused[i].x, -0.5f);
        EXPECT_LE(reused[i].x, width + 0.5f);
        EXPECT_GE(reused[i].y, -0.5f);
        EXPECT_LE(reused[i].y, height + 0.5f);
    }
}

// Each test of the fixture runs twice, once for each size. The function gives the name's ending:
// 720 is less than 1280, so the first is called Portrait and the second Landscape, which tells the
// two runs apart in the results.
INSTANTIATE_TEST_SUITE_P(BothOrientations, MapPrelevelReuseTest,
                         testing::Values(ScreenSize{720, 1280}, ScreenSize{1280, 720}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return info.param.width < info.param.height ? "Portrait" : "Landscape";
                         });

}  // namespace ui_flow_test
