// The pre-level panel: the advert booster from level 30, the replay warning's table and its
// one warning per Play, the start boosters chosen, bought on the way and kept across the
// side trip, and Play without a life.
#include "UiFlowTest.h"
#include "app/ShellLinks.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/ui/Button.h"
#include "level/WMetaData.h"
#include "ui/PrelevelDialogScript.h"

namespace ui_flow_test {

// Puts a running level under the panel and counts which of the opener's two actions the panel
// calls. GoogleTest builds a new fixture object for each test, so both counts start at zero.
class PrelevelDialogTest : public UiFlowTest {
protected:
    // The level scene of level 4 (no tutorial page), whose dialog manager opens the panels.
    void SetUp() override {
        // Has to come first: it resets the class-wide state and starts the services that the saves
        // below go through.
        UiFlowTest::SetUp();
        for (int level = 1; level <= 3; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        // A failed ASSERT inside a helper only leaves that helper; the macro makes it end this
        // set-up as well.
        ASSERT_NO_FATAL_FAILURE(PlayFromMap(4));
    }
    // Opens the panel through the dialog manager and gives it up to 300 frames to take presses.
    // The outcome of the wait is not returned, so callers that use the panel check the pointer for
    // null first.
    PrelevelDialogScript* Open(int level) {
        Dialogs()->ShowPrelevelDialog(level, [this] { ++played; }, [this] { ++cancelled; });
        host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300);
        return Panel();
    }
    // Looks through the live panels and skips those that are no longer open; null means that none
    // is open.
    static PrelevelDialogScript* Panel() {
        for (auto* p : engine::FindObjectsOfType<PrelevelDialogScript>())
            if (p->isOpen()) return p;
        return nullptr;
    }
    // An empty reference counts as not shown, and so does an object whose parent is switched off.
    static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    static int Amount(InventoryItemType type) { return InventoryHelper::Instance().GetItemAmount(type); }
    int played = 0, cancelled = 0;
};

// Needs no engine, since the key is worked out from the three arguments alone. In a tournament the
// number in the key is the stars still missing from three: 1 star gives 2, 2 stars give 1, and 3
// stars give the Any key. With 0 stars there is no warning. Without a tournament the stars do not
// matter, only whether the level is an old one.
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

TEST_F(PrelevelDialogTest, TheAdvertBoosterShowsFromLevelThirty) {
    // The two levels on either side of the border.
    for (int level : {29, 30}) {
        PrelevelDialogScript* panel = Open(level);
        ASSERT_NE(panel, nullptr) << level;
        EXPECT_EQ(Active(panel->WatchAdsElement), level >= 30) << level;
        panel->CancelClicked();
        // The old panel must be gone before the next round, or Panel could return it in place of
        // the new one.
        host().RunUntil([] { return Panel() == nullptr; }, 300);
    }
}

TEST_F(PrelevelDialogTest, AnOwnedBoosterTogglesAndAnUnownedOneIsBoughtOnTheWayAndComesBackChosen) {
    // The start boosters are open from these levels on.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 2000, 1));
    InventoryHelper& inventory = InventoryHelper::Instance();
    // Sets up both cases at once: one bomb in stock to toggle, and no rocket, so that its button
    // has to lead to the offer.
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
    // A third tap chooses the bomb again, so there is a choice for the side trip to keep.
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/TntButton"));

    // No rocket: the buy-booster offer, whose cancel brings the panel back as it was.
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/RotorButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("BuyBoosterDialog/TopSection/CloseButton"); }, 300));
    ASSERT_TRUE(ui().Click("BuyBoosterDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300));
    EXPECT_EQ(WMetaData::SelectedInGameBoosters, std::vector<InventoryItemType>{InventoryItemType::StartBomb});

    // Bought: paid in coins, added, and chosen on the panel shown again.
    SalesData::EnsureBuilt();
    // Price and count are read from the sales data, so the checks below still hold when the
    // package is changed. The data has to be built before it is asked.
    const Package rockets = SalesData::GetBoosterPackage(InventoryItemType::StartRocket);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/RotorButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("BuyBoosterDialog/TopSection/OkButton"); }, 300));
    ASSERT_TRUE(ui().Click("BuyBoosterDialog/TopSection/OkButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 300));
    EXPECT_EQ(Amount(InventoryItemType::Coins), 1000 - rockets.CostInCoins);
    EXPECT_EQ(Amount(InventoryItemType::StartRocket), rockets.Count);
    // Vectors compare in order: the bomb chosen before the trip stays first and the bought rocket
    // follows it.
    EXPECT_EQ(WMetaData::SelectedInGameBoosters,
              (std::vector<InventoryItemType>{InventoryItemType::StartBomb, InventoryItemType::StartRocket}));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    EXPECT_EQ(played, 1) << "the side trip carried the opener's play action";
}

// A booster is open once its unlock level is the next one to play. With unlock level 10, a highest
// win of 8 is too low, while 9 makes level 10 playable and opens it. Unlock level 1 is open with
// nothing won.
TEST_F(PrelevelDialogTest, ALockedBoosterCannotBeChosen) {
    struct Case {
        int unlock, highestWon;
        bool locked;
    };
    for (const Case c : {Case{10, 8, true}, Case{10, 9, false}, Case{10, 30, false}, Case{1, 0, false}})
        EXPECT_EQ(PrelevelDialogScript::IsBoosterLocked(c.unlock, c.highestWon), c.locked) << c.unlock << " " << c.highestWon;
}

TEST_F(PrelevelDialogTest, ReplayingAWonLevelWithTheTournamentRunningWarnsOnTheFirstPlayOnly) {
    struct TournamentMeta : IShellMeta {
        std::optional<StarTournamentInfo> StarTournament() override { return StarTournamentInfo{2, 1, 3600}; }
    } meta;
    ShellLinks::SetMeta(&meta);
    // Two stars pick the TourTutor1 text expected below, as in the key table above.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(3, 9000, 2));
    // As the map opens it.
    PrelevelDialogScript* panel = PrelevelDialogScript::Create();
    // The panel is arranged and pressed directly, without the dialog manager's opening, so no
    // frames need to run between the steps.
    panel->ArrangePopup(Dialogs(), PrelevelRequest{3, [this] { ++played; }, nullptr, {}, false, false}, true);
    panel->PlayButtonClicked();
    EXPECT_TRUE(panel->warningShown());
    EXPECT_EQ(panel->WarningMessage->text(), "<color=#4F2F2BFF>" + WLocalization::Get("TourTutor1") + "</color>");
    EXPECT_EQ(played, 0);
    // Closing the warning is not a yes: the panel stays, and the next Play is held back again.
    // Only a Play pressed while the warning shows reaches the opener's action.
    panel->TournamentWarningCloseButtonClicked();
    panel->PlayButtonClicked();
    EXPECT_TRUE(panel->warningShown()) << "closing lets the next Play warn again";
    panel->PlayButtonClicked();
    EXPECT_EQ(played, 1) << "Play with the warning open goes on";
    ShellLinks::SetMeta(nullptr);
}

TEST_F(PrelevelDialogTest, PlayWithoutALifeOpensTheNoLivesDialogAndNeverTheLevel) {
    while (Lives() > 0) LifeStatusHelper::Instance().UseLife();
    Open(5);
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    // A fixed run of 60 frames, 1.2 seconds at 0.02 each, because the test must also show that
    // something does not happen: a play action that came late would still be counted.
    host().RunFrames(60);
    EXPECT_EQ(Dialogs()->CountOf("NoMoreLives"), 1);
    EXPECT_EQ(played, 0);
}

}  // namespace ui_flow_test
