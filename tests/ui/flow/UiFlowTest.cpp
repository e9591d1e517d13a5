// The game from the map through a level to its end panel and back, played headless
// with presses on the screens' buttons.
#include "UiFlowTest.h"

#include <ostream>
#include <vector>

#include "app/EndLevelData.h"
#include "data/InventoryHelper.h"
#include "data/UserSettings.h"
#include "data/LevelHelper.h"
#include "engine/Resources.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "map/MapManager.h"
#include "ui/LevelCompletedDialog.h"
#include "ui/PausedDialog.h"

namespace ui_flow_test {

// Play opens the level after the highest one won; a new player starts at level 1 and the
// last level stays the last.
struct NextLevelCase {
    std::vector<int> won;
    int expected;
    friend void PrintTo(const NextLevelCase& c, std::ostream* os) {
        *os << "won " << c.won.size() << " levels then opens " << c.expected;
    }
};

class PlayOpensTheNextLevel : public UiFlowTest, public ::testing::WithParamInterface<NextLevelCase> {};

TEST_P(PlayOpensTheNextLevel, ThroughTheSceneSwitchWithItsContext) {
    for (int level : GetParam().won) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 2000, 1));
    const int level = GetParam().expected;
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    EXPECT_EQ(AvatarLevel(), level) << "the avatar stands on the next level";
    EXPECT_EQ(Lives(), 5);
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), 100);
    if (level == 2340) {
        // Every level won: the map's first showing says that more levels will come.
        ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialog() && Dialogs()->ActiveDialog()->revealed(); }, 600));
        EXPECT_EQ(Dialogs()->CountOf("ComingSoon"), 1);
        Dialogs()->ActiveDialog()->OkClicked();
        ASSERT_TRUE(host().RunUntil([] { return !Dialogs()->ActiveDialog(); }, 600));
    }
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(level));
    const ApplicationContext& context = SceneManager::CurrentApplicationContext();
    EXPECT_EQ(context.GetInt(ApplicationContextKeys::LoadedLevel), level);
    EXPECT_EQ(context.GetString(ApplicationContextKeys::LoaderSceneSource), "Map");
    EXPECT_FALSE(context.Has(ApplicationContextKeys::ReplayRequested));
    EXPECT_EQ(WMetaData::LevelStartType, "Map");
    EXPECT_EQ(Lives(), 4) << "entering the level uses a life";
}

INSTANTIATE_TEST_SUITE_P(Progress, PlayOpensTheNextLevel,
                         ::testing::Values(NextLevelCase{{}, 1}, NextLevelCase{{1, 2, 3}, 4}, NextLevelCase{{2340}, 2340}));

TEST_F(UiFlowTest, AWinIsSavedAndTheNextPlayOpensTheLevelAfter) {
    std::vector<EndLevelData> won;
    std::vector<std::vector<int>> newStars;
    HelperLocator::GetNotificationCenter().AddLevelWonObserver([&](const EndLevelData& d) { won.push_back(d); });
    HelperLocator::GetNotificationCenter().AddNewStarWonObserver(
        [&](int level, int before, int now) { newStars.push_back({level, before, now}); });
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    const int score = WMain::Instance()->scoreInCurrentLevel;
    EXPECT_EQ(Dialogs()->levelEnd, "LevelComplete");
    EXPECT_EQ(TextOf("LevelCompletedDialog/TopSection/LevelNoText"), "Level 1");
    EXPECT_EQ(TextOf("LevelCompletedDialog/TopSection/ContinueButton/Text"), "Continue");
    EXPECT_NE(TextOf("LevelCompletedDialog/TopSection/ScoreText").find(std::to_string(score)), std::string::npos);
    // Saved at once, before the player answers.
    const LevelEntity row = LevelHelper::Instance().GetLevelEntity(1);
    EXPECT_EQ(row.Score, score);
    EXPECT_EQ(row.Stars, 3);
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 1);
    EXPECT_EQ(Lives(), 5) << "a won level gives its life back";
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].LevelNo, 1);
    EXPECT_EQ(won[0].StarsWon, 3);
    EXPECT_TRUE(won[0].IsLastLevel);
    EXPECT_TRUE(won[0].FirstTry);
    EXPECT_EQ(newStars, (std::vector<std::vector<int>>{{1, 0, 3}}));
    EXPECT_TRUE(LevelManager::LastPlayedLevelWonFirstTime);
    EXPECT_TRUE(WMain::isGamePaused) << "play stands behind the panel";
    // The stars light up one by one.
    auto* panel = engine::FindObjectOfType<LevelCompletedDialog>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->shownStars(), 0);
    ASSERT_TRUE(host().RunUntil([panel] { return panel->shownStars() == 3; }, 200));

    ASSERT_TRUE(ui().Click("LevelCompletedDialog/TopSection/ContinueButton"));
    ASSERT_TRUE(host().RunUntil(OnMap, 60));
    EXPECT_EQ(SceneManager::CurrentApplicationContext().GetBool(ApplicationContextKeys::IsGameWon), true);
    // The avatar walks on to the new level and its pre-level dialog opens by itself.
    ASSERT_TRUE(host().RunUntil([] { return AvatarLevel() == 2 && Dialogs()->ActiveDialog(); }, 600));
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 1);
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(2));
    EXPECT_EQ(won.size(), 1u) << "the win is booked once";
}

// A win keeps the better result of the two: the best score and stars never go down, and only
// more stars than before raise the new-star event.
struct ReplayCase {
    int storedScore;
    int storedStars;
    bool improves;
    friend void PrintTo(const ReplayCase& c, std::ostream* os) {
        *os << "stored " << c.storedScore << " with " << c.storedStars << " stars";
    }
};

class WinAgainstStoredResult : public UiFlowTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(WinAgainstStoredResult, KeepsTheBest) {
    const ReplayCase c = GetParam();
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(1, c.storedScore, c.storedStars));
    int newStarEvents = 0;
    HelperLocator::GetNotificationCenter().AddNewStarWonObserver([&](int, int before, int now) {
        EXPECT_EQ(before, c.storedStars);
        EXPECT_EQ(now, 3);
        ++newStarEvents;
    });
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    EXPECT_EQ(AvatarLevel(), 2);
    // The replay of a won level, as the map would open it.
    MapManager::OpenSelectedLevel(1, false, "Map");
    ASSERT_TRUE(host().RunUntil([] { return InLevel(1); }, 600));
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    const int score = WMain::Instance()->scoreInCurrentLevel;
    auto* panel = engine::FindObjectOfType<LevelCompletedDialog>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->previousStars(), c.storedStars);
    const LevelEntity row = LevelHelper::Instance().GetLevelEntity(1);
    EXPECT_EQ(row.Score, std::max(score, c.storedScore));
    EXPECT_EQ(row.Stars, 3);
    EXPECT_EQ(newStarEvents, c.improves ? 1 : 0);
    EXPECT_FALSE(LevelManager::LastPlayedLevelWonFirstTime);
}

INSTANTIATE_TEST_SUITE_P(Stored, WinAgainstStoredResult,
                         ::testing::Values(ReplayCase{1500, 1, true}, ReplayCase{50000000, 3, false}));

TEST_F(UiFlowTest, ALossIsBookedOnceAndRetryPlaysTheLevelAgain) {
    std::vector<EndLevelData> failed;
    int started = 0;
    HelperLocator::GetNotificationCenter().AddLevelFailedObserver([&](const EndLevelData& d) { failed.push_back(d); });
    HelperLocator::GetNotificationCenter().AddLevelStartedObserver([&](LevelProgressType, int, bool) { ++started; });
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_NO_FATAL_FAILURE(LoseLevel());
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 1) << "the rewind offer came first and was declined";
    EXPECT_EQ(Dialogs()->levelEnd, "LevelFailed");
    EXPECT_EQ(TextOf("LevelFailedDialog/TopSection/LevelNoText"), "Level 1");
    EXPECT_EQ(TextOf("LevelFailedDialog/TopSection/RetryButton/Text"), "Retry");
    EXPECT_EQ(TextOf("LevelFailedDialog/TopSection/MenuButton/Text"), "Menu");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].LevelNo, 1);
    EXPECT_EQ(failed[0].StarsWon, 0);
    EXPECT_FALSE(failed[0].FirstTry);
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(1), 1);
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 0) << "a lost level is not saved";
    EXPECT_EQ(Lives(), 4) << "a lost level keeps the life it used";
    // The level's end reported again books nothing more.
    WSceneGame::OpenPopupLevelFailed();
    host().RunFrame();
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_EQ(Dialogs()->CountOf("LevelFailed"), 1);
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(1), 1);

    const int startsBefore = started;
    ASSERT_TRUE(ui().Click("LevelFailedDialog/TopSection/RetryButton"));
    // The level again, through its pre-level dialog.
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PrelevelDialog/TopSection/PlayButton"); }, 600));
    ASSERT_TRUE(ui().Click("PrelevelDialog/TopSection/PlayButton"));
    ASSERT_TRUE(host().RunUntil([&] { return started > startsBefore && InLevel(1); }, 600));
    EXPECT_EQ(WMetaData::LevelStartType, "TryAgain");
    EXPECT_EQ(Dialogs()->levelEnd, "") << "a fresh level scene";
    EXPECT_EQ(Lives(), 3) << "the retry uses a life";
}

TEST_F(UiFlowTest, MenuAfterALossGoesBackToTheSameLevel) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_NO_FATAL_FAILURE(LoseLevel());
    ASSERT_TRUE(ui().Click("LevelFailedDialog/TopSection/MenuButton"));
    ASSERT_TRUE(host().RunUntil(OnMap, 60));
    EXPECT_EQ(SceneManager::CurrentApplicationContext().GetBool(ApplicationContextKeys::IsGameWon), false);
    EXPECT_EQ(AvatarLevel(), 1);
    EXPECT_EQ(Lives(), 4);
}

TEST_F(UiFlowTest, WithoutLivesTheMapStaysAndTheRefilledLifePlays) {
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(LifeStatusHelper::Instance().UseLife());
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    host().RunFrames(60);
    EXPECT_TRUE(OnMap());
    EXPECT_TRUE(SceneManager::Requests().empty()) << "no level was asked for";
    EXPECT_EQ(Lives(), 0);

    // The next life comes after the refill time.
    engine::WallClock::Advance(int64_t(1200) * 1000000);
    host().RunFrames(60);
    EXPECT_EQ(Lives(), 1);
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    EXPECT_EQ(Lives(), 0);
}

// Retry without a life opens the no-lives dialog; closing it goes back to the map.
TEST_F(UiFlowTest, RetryWithoutALifeOpensTheNoLivesDialogThenGoesBackToTheMap) {
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(LifeStatusHelper::Instance().UseLife());
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    EXPECT_EQ(Lives(), 0);
    ASSERT_NO_FATAL_FAILURE(LoseLevel());
    ASSERT_TRUE(ui().Click("LevelFailedDialog/TopSection/RetryButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("NoLivesDialog/TopSection/CloseButton"); }, 120));
    EXPECT_EQ(Dialogs()->CountOf("NoMoreLives"), 1u);
    EXPECT_EQ(SceneManager::CurrentSceneName(), SceneName::GamePlay) << "the level stays behind the dialog";
    ASSERT_TRUE(ui().Click("NoLivesDialog/TopSection/CloseButton"));
    ASSERT_TRUE(host().RunUntil(OnMap, 120));
    EXPECT_EQ(Lives(), 0);
}

TEST_F(UiFlowTest, ANewPlayersFirstWinGoesStraightOnToLevelTwo) {
    HelperLocator::SessionDataHelper().JumpFromLevel1ToLevel2 = true;
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_NO_FATAL_FAILURE(WinLevel());
    ASSERT_TRUE(ui().Click("LevelCompletedDialog/TopSection/ContinueButton"));
    ASSERT_TRUE(host().RunUntil([] { return InLevel(2); }, 600));
    EXPECT_EQ(WMetaData::LevelStartType, "Automatic");
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// A level whose file can't be read is left for the map, not kept as an empty scene
// (the request to leave comes while the level scene is still loading).
TEST_F(UiFlowTest, ALevelThatCannotLoadLeavesForTheMap) {
    engine::Resources::SetOverride("LevelData/Levels/level1", std::string("{ \"levelIndex\": 1, broken"));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    WMetaData::currentLevel = 1;
    SceneManager::LoadLevel(SceneName::GamePlay);
    EXPECT_TRUE(host().RunUntil(OnMap, 600)) << "the player is left in the broken level";
    bool reported = false;
    for (const auto& r : HelperLocator::GetCrashReportHelper().exceptions()) reported |= r.operation == "WMetaData";
    EXPECT_TRUE(reported) << "the failure reaches the crash reporter";
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The back key (Escape) goes to the dialog on top: in the level it closes the pause dialog
// and play goes on; on the map with no dialog open it asks whether to quit, and closes that
// question again.
TEST_F(UiFlowTest, TheBackKeyClosesTheDialogOnTop) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ui().Key(engine::KeyCode::Escape);
    ASSERT_TRUE(host().RunUntil([] { return Revealed("QuitLevelDialog/TopSection/QuitButton"); }, 60));
    ui().Key(engine::KeyCode::Escape);
    host().RunFrames(30);
    EXPECT_EQ(engine::GameObject::Find("QuitLevelDialog"), nullptr);
    EXPECT_TRUE(OnMap()) << "the cancel keeps the game";

    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_TRUE(host().RunUntil([] { return !WMain::isGamePaused; }, 600)) << "the goal banner has gone";
    ASSERT_TRUE(ui().Click("SettingsButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PausedDialog/TopSection/OkButton"); }, 60));
    EXPECT_TRUE(WMain::isGamePaused);
    ui().Key(engine::KeyCode::Escape);
    ASSERT_TRUE(host().RunUntil([] { return !WMain::isGamePaused; }, 60));
    EXPECT_EQ(Dialogs()->ActiveDialog(), nullptr);
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, -1) << "back to play";
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// The level's count of open dialogs: -1 while the level plays (the goal banner's hide lowers
// it without its reveal raising it), 0 while the rewind offer or the end panel is up; the
// panels pop one after another over the scene's one dim layer.
TEST_F(UiFlowTest, TheEndPanelsPopOverOneDimLayerAndHoldTheLevel) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialogCounter == -1; }, 600));
    ASSERT_TRUE(RunUntilPastTutorials([] { return Revealed("OutOfMovesDialog/TopSection/GiveUpButton"); }, kFrames));
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0);
    EXPECT_TRUE(WMain::isGamePaused);
    ASSERT_TRUE(ui().Click("OutOfMovesDialog/TopSection/GiveUpButton"));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialogCounter == -1; }, 60)) << "the balls run in";
    ASSERT_TRUE(host().RunUntil([] { return FailedPanelShown(); }, kFrames));
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, 0);
    int dims = 0;
    for (engine::ui::Canvas* c : engine::ui::Canvas::Active()) dims += c->gameObject()->name() == "HiderWindow";
    EXPECT_EQ(dims, 1);
    EXPECT_NEAR(Dialogs()->HiderImage->color().a, DialogManager::HiderWindowOpacity, 1e-4);
    auto* panel = engine::GameObject::Find("LevelFailedDialog")->GetComponent<engine::ui::Canvas>();
    EXPECT_GT(panel->sortingOrder(), DialogManager::kHiderSortingOrder) << "the panel stands over the dim layer";
    EXPECT_EQ(engine::GameObject::Find("OutOfMovesDialog"), nullptr) << "the offer went 0.1 s after its hide";
}

}  // namespace ui_flow_test

namespace ui_flow_test {

// Pause, Exit, and the confirmation leave the level through the failed panel; the loss is
// booked once, and leaving from the panel goes back to the map.
TEST_F(UiFlowTest, PauseExitAndConfirmLeaveTheLevelAndBookTheLossOnce) {
    int failures = 0;
    HelperLocator::GetNotificationCenter().AddLevelFailedObserver([&](const EndLevelData&) { ++failures; });
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(PlayFromMap(1));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->ActiveDialogCounter == -1; }, 600));
    ASSERT_TRUE(ui().Click("SettingsButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("PausedDialog/TopSection/QuitButton"); }, 60));
    EXPECT_TRUE(WMain::isGamePaused);
    // The switches turn the sound off and on again, with the off-mark in between.
    const bool fx = UserSettings::Instance().IsFxEnabled();
    ASSERT_TRUE(ui().Click("PausedDialog/TopSection/SoundButton"));
    EXPECT_EQ(UserSettings::Instance().IsFxEnabled(), !fx);
    auto* paused = engine::FindObjectOfType<PausedDialog>();
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->DisabledImageSound->gameObject()->activeSelf(), fx);
    ASSERT_TRUE(ui().Click("PausedDialog/TopSection/SoundButton"));
    EXPECT_EQ(UserSettings::Instance().IsFxEnabled(), fx);
    ASSERT_TRUE(ui().Click("PausedDialog/TopSection/QuitButton"));
    ASSERT_TRUE(host().RunUntil([] { return Revealed("QuitLevelDialog/TopSection/QuitButton"); }, 120));
    EXPECT_EQ(failures, 0) << "nothing is booked before the confirmation";
    ASSERT_TRUE(ui().Click("QuitLevelDialog/TopSection/QuitButton"));
    ASSERT_TRUE(host().RunUntil([] { return FailedPanelShown(); }, 120));
    EXPECT_EQ(failures, 1);
    ASSERT_TRUE(ui().Click("LevelFailedDialog/TopSection/MenuButton"));
    ASSERT_TRUE(host().RunUntil(OnMap, 600));
    EXPECT_EQ(failures, 1) << "the loss is booked once";
    EXPECT_EQ(Lives(), 4) << "the life used to enter stays used";
}

}  // namespace ui_flow_test
