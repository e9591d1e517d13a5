// Levels played in the level scene: the start, a scripted shot, combos, the rewind offer and
// the end of each level type, the loader's set-up and the replay.
#include "LevelPlayTest.h"
#include "backend/SalesData.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventDataHelper.h"

#include "data/LifeStatusHelper.h"
#include "engine/ui/UiDriver.h"

#include <algorithm>
#include <optional>

#include "ScriptedPlayer.h"
#include "app/PindleGame.h"
#include "support/EventRows.h"
#include "data/InventoryHelper.h"
#include "engine/Camera.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/WShooterReplaceArea.h"
#include "engine/Input.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WMetaDataLoader.h"
#include "level_features/WDragonFlyBall.h"

namespace level_play_test {

// The scene is loaded directly and run for five frames, so the test can see the pause that holds
// while the goal banner is up. The waits then follow the start in order: gameIsStarted comes
// first, the pause lifts after it, and ballsEntered comes last.
TEST_F(LevelPlayTest, TheLevelWaitsForTheGoalBannerThenEntersAtTheStartSpeedSlowingToTheForwardSpeed) {
    WMetaData::currentLevel = 1;
    SceneManager::LoadLevel(SceneName::GamePlay);
    host().RunFrames(5);
    ASSERT_NE(Dialogs(), nullptr);
    EXPECT_TRUE(WMain::isGamePaused) << "paused while the goal banner is up";
    ASSERT_TRUE(RunUntil([] { return Main()->gameIsStarted; }, 600));
    // The first chain of the path starts at 15 times the level's forward speed.
    EXPECT_EQ(WMain::ForwardSpeed, 10);
    EXPECT_EQ(WMain::StartGameSpeed, 150);
    ASSERT_TRUE(RunUntil([] { return !WMain::isGamePaused; }, 200));
    ASSERT_NE(FirstChain(), nullptr);
    // The chain may already be slowing when it is first read, so the check takes a range, above 10
    // and at most 150, rather than the exact start speed.
    const int early = FirstChain()->Speed();
    EXPECT_GT(early, WMain::ForwardSpeed);
    EXPECT_LE(early, WMain::StartGameSpeed);
    EXPECT_FALSE(WShooter::instance()->CanShoot()) << "no shots while the balls come in";
    ASSERT_TRUE(RunUntil([] { return WChain::ballsEntered; }, 1500));
    // Once the balls are in, the slowdown must have landed exactly on the forward speed of 10,
    // with its flag cleared. A chain still a step above it would fail here.
    EXPECT_EQ(FirstChain()->Speed(), WMain::ForwardSpeed);
    EXPECT_FALSE(Main()->IsStartSlowDownOn);
    EXPECT_GT(BallsOnPaths(), 5);
    EXPECT_EQ(Dialogs()->CountOf("GoalBanner"), 1);
    // With the banner gone the counter is expected back at -1, not 0, so code that asks whether a
    // dialog is up must not treat 0 as its idle value.
    EXPECT_EQ(Dialogs()->ActiveDialogCounter, -1);
}

// The score is noted before the shot, so the check measures what this one match added and does not
// depend on what the level had scored by then.
TEST_F(LevelPlayTest, AScriptedShotAtAPairMakesARunOfThree) {
    OpenLevel(1);
    const int before = Main()->scoreInCurrentLevel;
    ShootAtAPair();
    // An ASSERT that fails inside ShootAtAPair returns from that helper alone, so the test has to
    // ask for the failure itself and stop, or it would go on with a shot that was not made.
    if (HasFatalFailure()) return;
    WShooter* shooter = WShooter::instance();
    EXPECT_EQ(shooter->ballsShooted, 1);
    ASSERT_TRUE(RunUntil([&] { return Main()->scoreInCurrentLevel > before; }, 300));
    // Three balls at 50 points make 150. The bound is a minimum, so points added on top of the
    // plain match do not break the test.
    EXPECT_GE(Main()->scoreInCurrentLevel - before, 150) << "three balls at 50 points each";
    EXPECT_NE(shooter->currentBallToShoot.get(), nullptr) << "the shooter loaded its next ball";
}

// The combo is set by hand instead of being played. SetSpeedByGameFlow is the step that spends it:
// the counter goes from 3 back to 0 and the ball in the shooter becomes the bomb. Waiting for
// CanShoot first makes sure there is a loaded ball to change.
TEST_F(LevelPlayTest, AComboOfThreePutsAColourBombOnTheShootersBall) {
    OpenLevel(1);
    ASSERT_TRUE(RunUntil([] { return WShooter::instance()->CanShoot(); }, 1500));
    Main()->comboCounter = 3;
    Main()->SetSpeedByGameFlow();
    // The ball is fetched after the flow step, so the checks look at whatever the shooter holds
    // now, even if the step had replaced the ball instead of changing it.
    WBall* ball = WShooter::instance()->currentBallToShoot.get();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->type, WBallType::colorBomb_ball);
    EXPECT_NE(ball->transform()->Find("ColorBomb"), nullptr);
    EXPECT_EQ(Main()->comboCounter, 0);
}

// Nobody shoots here, so the chain reaches the hole by itself. The test then follows the loss
// through its stages: the end is marked and the offer shown, the offer is declined, the remaining
// balls run in at EndGameSpeed, and LevelFailed arrives with the path empty.
TEST_F(LevelPlayTest, ABallInTheHoleBringsTheRewindOfferAndDecliningDrivesTheRestIntoTheHole) {
    OpenLevel(1);
    ASSERT_TRUE(RunUntil([] { return Dialogs()->CountOf("OutOfMoves") > 0; }, 60 * 60));
    EXPECT_TRUE(WEndLevel::IsEndGame());
    EXPECT_EQ(WEndLevel::GetEndGameCause(), WEndLevel::EndGameCause::LOOSE);
    // A level can also be lost for lack of points. This flag tells the two losses apart, as the
    // cause is LOOSE and does not say which one it was.
    EXPECT_FALSE(WEndLevel::LevelFailedNotEnoughPoints) << "a ball reached the hole";
    EXPECT_TRUE(WSceneGame::isEndGame);
    // The offer is declined by default: the balls are driven home at the end speed.
    ASSERT_TRUE(RunUntil([] { return WEndLevel::EndGameBallsEntering(); }, 200));
    EXPECT_EQ(FirstChain()->Speed(), WMain::EndGameSpeed);
    EXPECT_FALSE(WShooter::instance()->CanShoot());
    ASSERT_TRUE(RunUntil([] { return Dialogs()->levelEnd == "LevelFailed"; }, 60 * 60));
    EXPECT_TRUE(WEndLevel::NoBallsOnPath());
    EXPECT_FALSE(Main()->gameIsStarted) << "the end ticks stop play once the path is empty";
    // The flag that was true during the drive home must be down again by the time the level is
    // reported as failed.
    EXPECT_FALSE(WEndLevel::EndGameBallsEntering());
    EXPECT_EQ(Dialogs()->CountOf("LevelComplete"), 0);
}

// LevelFailed comes once the path is empty, so a stop that held the front chains during the drive
// home would keep the level from ending. The test stops the first ball of every path's front chain
// and turns on the STOP power-up as well, then expects the normal end.
TEST_F(LevelPlayTest, AStopPowerUpWhileTheBallsAreDrivenHomeDoesNotHoldThemForEver) {
    OpenLevel(1);
    ASSERT_TRUE(RunUntil([] { return WEndLevel::EndGameBallsEntering(); }, 60 * 60));
    // A stop ball destroyed by a match during the drive home stops the front chains.
    for (WLevelPath* path : Main()->levelPaths)
        if (path && path->chainOfAllBalls && path->chainOfAllBalls->First()) path->chainOfAllBalls->First()->Value->SetStop();
    WRechainer::ActivatePowerUp(WMain::PowerUpType::STOP);
    // This proves that the power-up really took hold. Without it the test could pass simply
    // because the stop had been ignored.
    ASSERT_EQ(WMain::powerUpActive, WMain::PowerUpType::STOP);
    EXPECT_TRUE(RunUntil([] { return Dialogs()->levelEnd == "LevelFailed"; }, 60 * 60))
        << "the balls must still go into the hole";
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::NO);
}

// acceptOffers is set before the level opens, so the offer is answered with yes when the first
// ball reaches the hole. Taking it must undo both end flags, in WEndLevel and in WSceneGame, or
// play could not go on.
TEST_F(LevelPlayTest, TakingTheRewindOfferRollsTheChainsBackAndPlayGoesOn) {
    acceptOffers = true;
    OpenLevel(1);
    ASSERT_TRUE(RunUntil([] { return WMain::rewindActive(); }, 60 * 60));
    EXPECT_FALSE(WEndLevel::IsEndGame()) << "the end is given back";
    EXPECT_FALSE(WSceneGame::isEndGame);
    EXPECT_EQ(WHUD::instance()->FreeEgoCount, 1);
    EXPECT_EQ(Main()->rewindCounter, 1);
    ASSERT_TRUE(RunUntil([] { return !WMain::rewindActive(); }, 60 * 30));
    // The rewind ends once the ball nearest the hole is back in the first half of the path.
    WLevelPath* path = Main()->levelPaths[0];
    // RewindSpeed is negative, so the last term is 2 * -160 * -1 = 320 positions of slack beyond
    // the middle. On a path of 4000 points, for example, the last ball may stand at 2320 at most.
    // The slack allows for the distance the chain covers between the frames that check it.
    EXPECT_LE(path->GetPositionOfLastBallInPath(), static_cast<int>(path->pathCordinatesArray.size()) / 2 + 2 * WMain::RewindSpeed * -1);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::FORWARD);
    EXPECT_TRUE(Main()->gameIsStarted);
}

// Each level type to a win (the scripted player) and to a loss (nobody shoots).
struct TypeCase {
    // The level to open and the type its data must give. The type is checked after the run, so a
    // level whose data changes type fails the test instead of quietly covering another case.
    int level;
    LevelType type;
};

// Adds a TypeCase parameter to the play fixture, so each level below runs as a test of its own
// with its own SetUp and TearDown.
class LevelTypes : public LevelPlayTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LevelTypes, NobodyShootingLosesTheLevel) {
    LevelRunOptions options;
    options.level = GetParam().level;
    // With the scripted player off no ball is fired, which the zero ballsShot below confirms. The
    // loss therefore comes from the chain alone.
    options.scriptedPlayer = false;
    const LevelRunResult r = Play(options);
    EXPECT_EQ(WMetaData::GetCurrentLevelType(), GetParam().type);
    EXPECT_TRUE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(r.ballsShot, 0);
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 1) << "the ball in the hole brought the offer";
}

// One level for each of the three types. A further type needs a level that is lost when nobody
// shoots, since the shared test body expects the ball in the hole and one rewind offer.
INSTANTIATE_TEST_SUITE_P(Levels, LevelTypes,
                         ::testing::Values(TypeCase{4, LevelType::DESTROY_ALL}, TypeCase{8, LevelType::TIMED},
                                           TypeCase{12, LevelType::DRAGONFLY}));

// LevelRunOptions keeps its default scripted player here, in contrast to the losing runs above.
// The score and star checks are minimums, so small changes in how the player aims do not break the
// test.
TEST_F(LevelPlayTest, TheScriptedPlayerClearsADestroyAllLevel) {
    LevelRunOptions options;
    options.level = 2;
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.won) << r.Line();
    EXPECT_GE(r.score, 1000);
    EXPECT_GE(r.stars, 1);
    EXPECT_EQ(Dialogs()->CountOf("Block"), 2) << "the curve-clear bonus ran before the win, then the title";
    EXPECT_TRUE(LevelManager::LastPlayedLevelWon);
    EXPECT_EQ(LevelManager::LastPlayedLevel, 2);
}

TEST_F(LevelPlayTest, ATimedLevelIsWonWhenTheTimeRunsOutWithThePassMark) {
    LevelRunOptions options;
    options.level = 8;
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.won) << r.Line();
    EXPECT_TRUE(WEndLevel::TimeEqualZero);
    EXPECT_EQ(Dialogs()->CountOf("TimeIsUp"), 1) << "the time-is-up popup comes before the win";
    // The remaining time is compared with exactly zero, so the clock has to be held at 0 when it
    // runs out and must not end a fraction of a frame below it.
    EXPECT_EQ(WHUD::instance()->tempTimeInLevel, 0.0f);
}

TEST_F(LevelPlayTest, ADragonflyLevelIsWonOnceEveryDragonflyIsCollectedWithThePassMark) {
    // The scripted player clears the balls in front of the dragonflies; each one that reaches
    // the hole flies to the collection point and scores.
    LevelRunOptions options;
    // The run is judged by several separate counts: 3 to collect, 3 entered, 0 left, and 3
    // dragonfly entries among the destroyed balls. Together they show that each dragonfly was
    // counted once.
    options.level = 3;
    int mostRiding = 0;
    // The dragonflies have left the path by the end of the run, so their presence must be seen
    // while it plays. The hook keeps the highest number found at one time. It writes to a local by
    // reference, which is fine because Play returns before the local goes away.
    options.beforeFrame = [&mostRiding] {
        const int riding = static_cast<int>(engine::FindObjectsOfType<WDragonFlyBall>().size());
        mostRiding = std::max(mostRiding, riding);
    };
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.won) << r.Line();
    EXPECT_EQ(Main()->currentLevel.dragonflyToCollect, 3);
    EXPECT_EQ(Main()->dragonflyEntered, 3);
    EXPECT_EQ(Main()->dragonFlyLeftToCollect, 0);
    const auto& destroyed = Main()->stats.allDestroyedBalls;
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), WBallType::ball_dragonFly), 3) << "each one flew in";
    EXPECT_GE(mostRiding, 1);
    EXPECT_GE(r.score, 3000);
    EXPECT_GT(r.ballsShot, 0);
    EXPECT_EQ(Dialogs()->CountOf("DragonflyLevelCleared"), 1);
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 0);
}

// Level 12 is played without shots. At least one dragonfly gets in and at least one is left over,
// so the test covers a partly filled collection, which must still count as a loss and bring the
// rewind offer instead of the cleared popup.
TEST_F(LevelPlayTest, ADragonflyLevelIsLostWhenTheBallsInFrontReachTheHole) {
    LevelRunOptions options;
    options.level = 12;
    options.scriptedPlayer = false;
    const LevelRunResult r = Play(options);
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.won);
    EXPECT_EQ(WMetaData::GetCurrentLevelType(), LevelType::DRAGONFLY);
    EXPECT_GT(Main()->dragonFlyLeftToCollect, 0) << "dragonflies stuck behind the front balls";
    EXPECT_GE(Main()->dragonflyEntered, 1);
    EXPECT_EQ(Dialogs()->CountOf("OutOfMoves"), 1);
    EXPECT_EQ(Dialogs()->CountOf("DragonflyLevelCleared"), 0);
}

TEST_F(LevelPlayTest, TheLoaderSetsTheSpeedsFromTheLevelsPathSpeed) {
    OpenLevel(1);
    struct Case {
        int s, forward, backward, slow, start, speedUp, end, combo;
    };
    // The first two rows follow the path speed: start is 15 times, speed-up 22 times and end 12
    // times it, and slow is half, rounded down. So 23 gives 345, 506, 276 and 11. The row for 0 is
    // a set of its own: its forward speed is 30, yet its start speed is 500 and not 450.
    for (const Case& c : {Case{23, 23, -38, 11, 345, 506, 276, 14}, Case{10, 10, -16, 5, 150, 220, 120, 6},
                          Case{0, 30, -45, 15, 500, 500, 375, 20}}) {
        // Changing the field and calling SetSpeed again is enough to derive all the speeds anew,
        // so the level is opened once for all three rows.
        Main()->currentLevel.speedOfBallInPath = c.s;
        WMetaDataLoader::SetSpeed();
        EXPECT_EQ(WMain::ForwardSpeed, c.forward) << c.s;
        EXPECT_EQ(WMain::BackwardSpeed, c.backward) << c.s;
        EXPECT_EQ(WMain::SlowSpeed, c.slow) << c.s;
        EXPECT_EQ(WMain::StartGameSpeed, c.start) << c.s;
        EXPECT_EQ(WMain::SpeedUpSpeed, c.speedUp) << c.s;
        EXPECT_EQ(WMain::EndGameSpeed, c.end) << c.s;
        EXPECT_EQ(WMain::NoComboIncrease, c.combo) << c.s;
        EXPECT_EQ(WMain::ComboBackwardDecreaseSpeed, c.combo) << c.s;
        // The rewind speed and the lower limit of the combo's backward speed are the same in all
        // three rows: they do not follow the path speed.
        EXPECT_EQ(WMain::RewindSpeed, -160);
        EXPECT_EQ(WMain::ComboBackwardMinSpeed, -275);
    }
    // The expected rows stand for the values 1 to 5: first how often the value occurs in the list,
    // then how many entries are larger. 1 occurs twice with four larger entries, giving {2, 4}. 4
    // does not occur but keeps its row, {0, 1}, so the length is 5 although the list has four
    // different values.
    WMetaDataLoader::BuildRandomMatrix({1, 1, 2, 3, 3, 5});
    EXPECT_EQ(Main()->matrixLength, 5);
    EXPECT_EQ(Main()->randMatrix,
              (std::vector<std::vector<int>>{{2, 4}, {1, 3}, {2, 1}, {0, 1}, {1, 0}}));
}

// The path speed as a level file gives it, through the reader and the loader: 0 plays the
// default set, a low speed is kept (its derived speeds truncated), a fast one plays at 23.
TEST_F(LevelPlayTest, ALevelFilesPathSpeedPlaysAsWrittenUpTo23) {
    // The text is read once, before the first override is set, so each case edits the same level
    // and differs from the others in its path speed alone.
    const auto text = engine::Resources::TryLoadText(LevelFiles::LevelResource(1));
    ASSERT_TRUE(text.has_value());
    struct Case {
        // file is the speed written into the level and played is the one the loader keeps. They
        // differ above the limit: 24 and 30 are both kept as 23 and share its derived speeds.
        int file, played, forward, backward, slow, start, combo;
    };
    // The low rows show the rounding: for 1 the slow speed is half of 1 cut to 0 and the combo
    // step is 0 as well, while the start speed is still 15.
    for (const Case& c : {Case{0, 0, 30, -45, 15, 500, 20}, Case{1, 1, 1, -1, 0, 15, 0}, Case{2, 2, 2, -3, 1, 30, 0},
                          Case{24, 23, 23, -38, 11, 345, 14}, Case{30, 23, 23, -38, 11, 345, 14}}) {
        nlohmann::ordered_json level = nlohmann::ordered_json::parse(*text);
        level["speedOfBallInPath"] = c.file;
        engine::Resources::SetOverride(LevelFiles::LevelResource(1), level.dump());
        LogManager::SetLogToConsole(true);
        // The log is emptied for each case, so the check for a complaint about the field sees
        // messages from this case's load and not from an earlier one.
        m_log->Clear();
        // Each case loads the level scene afresh: the last case's level is gone first.
        engine::Ref<WMain> last = WMain::Instance();
        OpenLevel(1);
        // The reference to the old WMain turns null when that object is destroyed. Waiting for
        // this as well as for a started level keeps the checks from reading the last case's level,
        // which also counts as started.
        ASSERT_TRUE(host().RunUntil([&last] { return !last && WMain::Instance() && WMain::Instance()->gameIsStarted; }, 600));
        EXPECT_EQ(Main()->currentLevel.speedOfBallInPath, c.played) << c.file;
        EXPECT_EQ(WMain::ForwardSpeed, c.forward) << c.file;
        EXPECT_EQ(WMain::BackwardSpeed, c.backward) << c.file;
        EXPECT_EQ(WMain::SlowSpeed, c.slow) << c.file;
        EXPECT_EQ(WMain::StartGameSpeed, c.start) << c.file;
        EXPECT_EQ(WMain::NoComboIncrease, c.combo) << c.file;
        EXPECT_FALSE(m_log->Contains("speedOfBallInPath")) << c.file << ": a speed the game plays is no error";
        LogManager::SetLogToConsole(false);
    }
    // The last case leaves level 1 overridden with a speed of 30. Clearing the overrides lets
    // later loads get the file's own text again.
    engine::Resources::ClearOverrides();
}

// One rocket is put in the inventory while both a bomb and a rocket are selected. The selection is
// thus a wish that the level start must check against what the player holds.
TEST_F(LevelPlayTest, ABoosterThePlayerNoLongerHoldsIsNeitherSpentNorGiven) {
    InventoryHelper::Instance().AddItemAmount(InventoryItemType::StartRocket, 1, false);
    WMetaData::SelectedInGameBoosters = {InventoryItemType::StartBomb, InventoryItemType::StartRocket};
    // Clearing the records just before the level opens makes the count of UMUse records below
    // cover this start alone.
    PindleGame::instance().ClearRecords();
    OpenLevel(1);
    EXPECT_EQ(Main()->currentLevel.startBombCount, 0) << "no start bomb held: none enters";
    EXPECT_EQ(Main()->currentLevel.startRocketCount, 1);
    int used = 0;
    for (const auto& r : PindleGame::instance().records())
        if (r.call == "UMUse") {
            ++used;
            // Reported at the store's price of one item of its package.
            EXPECT_EQ(r.name, "StartRocket");
            const int32_t unit = SalesData::GetBoosterPackage(InventoryItemType::StartRocket).UnitPrice();
            // A price of 0 would make the comparison below pass without saying much, so the unit
            // price must first be shown to be positive.
            EXPECT_GT(unit, 0);
            EXPECT_EQ(r.values.at("price"), std::to_string(unit));
        }
    EXPECT_EQ(used, 1) << "only the booster actually spent is reported";
    // The selection has to be empty after the start, including the bomb that was not held, or the
    // next level would try to spend the same boosters again.
    EXPECT_TRUE(WMetaData::SelectedInGameBoosters.empty());
}

TEST_F(LevelPlayTest, ACrownRushStageStartsTheLevelWithItsBombsAndRockets) {
    // The user id comes first because it is part of the key the stage is stored under, CrownRush5.
    // The stored value holds the event id before the colon and the stage after it, so its 77 must
    // match the id of the event row.
    UserIdHelper::Instance().SetUserId(5);
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("CrownRush5", std::string("77:2"));
    // The stage is already stored when the event arrives, so the event can pick up stage 2, which
    // gives the level two bombs and two rockets.
    EventDataHelper::Instance().UpdateEventsFromBackend({testing_support::EventRow(77, GeneralEventManager::CROWN_RUSH, 86400)});
    OpenLevel(1);
    EXPECT_EQ(Main()->currentLevel.startBombCount, 2);
    EXPECT_EQ(Main()->currentLevel.startRocketCount, 2);
    // While the level runs the crowns are kept aside.
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey("CrownRush5").value_or(""), "77:0");
    // Opening the level turns the stored 77:2 into 77:0 and puts the old value in the backup. The
    // event still reports stage 2 afterwards, so code that needs the stage during a level should
    // ask the event and not the stored value.
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey("CrownRushBackup").value_or(""), "77:2");
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush()->CrownStage(), 2);
}

TEST_F(LevelPlayTest, TheReplayAsksForTheLevelInPlay) {
    OpenLevel(12);
    LevelManager* manager = engine::FindObjectOfType<LevelManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentLevel, 12);
    // ResetScene does not start the level by itself. It leaves the level number and the TryAgain
    // source in the application context and brings up the pre-level dialog, whose play button does
    // the rest.
    manager->ResetScene();
    EXPECT_EQ(SceneManager::CurrentApplicationContext().GetInt(ApplicationContextKeys::LoadedLevel), 12);
    EXPECT_EQ(SceneManager::CurrentApplicationContext().GetString(ApplicationContextKeys::LoaderSceneSource), "TryAgain");
    EXPECT_EQ(WMetaData::LevelStartType, "TryAgain");
    // Counts level starts through the notification centre. It must stay 0 while the dialog waits,
    // which the 60 frames below give it time to disprove, and rise once Play is pressed.
    int started = 0;
    HelperLocator::GetNotificationCenter().AddLevelStartedObserver([&](LevelProgressType, int level, bool) {
        EXPECT_EQ(level, 12);
        ++started;
    });
    // The pre-level dialog opens again and its play button starts the level scene anew.
    ASSERT_TRUE(RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1; }, 10));
    host().RunFrames(60);
    EXPECT_EQ(started, 0) << "the pre-level dialog waits for the player";
    // Play asks for a life.
    LifeStatusHelper::Instance().Refill();
    ASSERT_TRUE(engine::ui::UiDriver(host()).Click("PrelevelDialog/TopSection/PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return started >= 1; }, 200));
}

TEST_F(LevelPlayTest, SpaceOpensThePauseDialogAndPlayStandsUntilItCloses) {
    OpenLevel(1);
    // The goal banner also pauses the level. Waiting for that pause to end first means that the
    // pause seen later can be put down to the Space key.
    ASSERT_TRUE(RunUntil([] { return !WMain::isGamePaused; }, 300));
    engine::Input::QueueKey(engine::KeyCode::Space, true);
    host().RunFrame();
    engine::Input::QueueKey(engine::KeyCode::Space, false);
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1);
    // The count rises when the dialog's reveal starts; the level stands from the next frame.
    host().RunFrames(2);
    EXPECT_TRUE(WMain::isGamePaused);
    // The place of the first ball is taken after the pause has set in, then compared 20 frames
    // later. Reading it before the key press would include the movement of the frames in between.
    const int before = FirstChain()->First()->Value->positionInPath;
    host().RunFrames(20);
    EXPECT_EQ(FirstChain()->First()->Value->positionInPath, before) << "no chain moves while paused";
    ASSERT_TRUE(engine::ui::UiDriver(host()).Click("PausedDialog/TopSection/OkButton"));
    EXPECT_TRUE(RunUntil([] { return !WMain::isGamePaused; }, 10)) << "play goes on once the dialog has gone";
}

// A click on the level's pause button, and on the pause dialog's Play on, is the button's: the
// release over the shooter's touch areas fires no ball. A click on the open field still does.
TEST_F(LevelPlayTest, ClicksOnThePauseButtonAndOnPlayOnFireNoBall) {
    OpenLevel(4);
    // The shooter must be able to fire before the click on the pause button. If it were still
    // blocked, a count of 0 would not show that the button had kept the click to itself.
    ASSERT_TRUE(RunUntil([] { return !WMain::isGamePaused && WShooter::instance()->CanShoot(); }, 1500));
    WShooter* shooter = WShooter::instance();
    engine::ui::UiDriver ui(host());
    const std::optional<engine::Vector2> pause = engine::ui::UiDriver::ScreenPointOf("SettingsButton");
    ASSERT_TRUE(pause);
    ui.ClickAt(*pause);
    host().RunFrames(2);
    EXPECT_EQ(Dialogs()->CountOf("Paused"), 1) << "the pause button opens the pause dialog";
    EXPECT_EQ(shooter->ballsShooted, 0) << "the pause button's click fired a ball";
    ASSERT_TRUE(RunUntil([] { return engine::ui::UiDriver::ScreenPointOf("PausedDialog/TopSection/OkButton").has_value(); }, 60));
    host().RunFrames(30);  // the dialog's pop has ended
    // The wait above has already shown that the button has a screen point, so the optional can be
    // read directly. The point is looked up again here because the button may have moved during
    // the dialog's pop.
    ui.ClickAt(*engine::ui::UiDriver::ScreenPointOf("PausedDialog/TopSection/OkButton"));
    ASSERT_TRUE(RunUntil([] { return !WMain::isGamePaused && WShooter::instance()->CanShoot(); }, 120));
    // A few more frames give a shot set off by the button's release time to show up before the
    // count is checked.
    host().RunFrames(10);
    EXPECT_EQ(shooter->ballsShooted, 0) << "Play on's click fired a ball";

    const engine::Vector3 field =
        engine::Camera::main()->WorldToScreenPoint(shooter->transform()->position() + engine::Vector3{0, 4, 0});
    // The counterpart to the two checks for 0: the same kind of click, 4 units above the shooter,
    // does fire. It shows that the shooter was ready and that clicks reach it.
    ui.ClickAt({field.x, field.y});
    host().RunFrames(2);
    EXPECT_EQ(shooter->ballsShooted, 1) << "a click on the open field fires";
}

// The desktop's own controls, through the engine's input: the right button anywhere and a
// click on the next ball both swap the two balls; the left button elsewhere does not.
TEST_F(LevelPlayTest, TheRightButtonOrAClickOnTheNextBallSwapsTheShootersBalls) {
    // onNextBall chooses where the click lands, on the next ball or 3 units above the shooter. By
    // the table, button 0 is the left, 1 the right and 2 the middle one.
    struct Case {
        const char* what;
        bool onNextBall;
        int button;
        bool swaps;
    };
    const Case cases[] = {
        {"right button over the field", false, 1, true},
        {"left button on the next ball", true, 0, true},
        {"middle button over the field", false, 2, false},
    };
    OpenLevel(1);
    // Both balls must be loaded before the loop, as it writes to the current and the next one
    // without checking them.
    ASSERT_TRUE(RunUntil([] { return WShooter::instance()->CanShoot() && WShooter::instance()->nextBallToShoot; }, 1500));
    WShooter* shooter = WShooter::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two different colours, so a swap shows.
        shooter->currentBallToShoot->type = WBallType::red;
        // The colours are set again for each case, so a swap made by the case before does not
        // affect what the next one expects.
        shooter->nextBallToShoot->type = WBallType::blue;
        const engine::Vector3 at =
            c.onNextBall ? engine::Camera::main()->WorldToScreenPoint(shooter->nextBallToShootRoot->position())
                         : engine::Camera::main()->WorldToScreenPoint(shooter->transform()->position() + engine::Vector3{0, 3, 0});
        engine::Input::QueuePointerMove({at.x, at.y});
        engine::Input::QueuePointerDown({at.x, at.y}, c.button);
        // The press and the release are kept on separate frames, so the game sees the button held
        // before it goes up. The 20 frames after the release give the swap time to finish.
        host().RunFrame();
        engine::Input::QueuePointerUp({at.x, at.y}, c.button);
        host().RunFrames(20);
        EXPECT_EQ(shooter->ballsShooted, 0) << "a swap is not a shot";
        EXPECT_EQ(shooter->currentBallToShoot->type, c.swaps ? WBallType::blue : WBallType::red);
        EXPECT_EQ(shooter->nextBallToShoot->type, c.swaps ? WBallType::red : WBallType::blue);
    }
}

// The back key (Escape) reaches the dialogs' reader in the level: it closes the pause dialog
// once the level lets the back key through, and does nothing while the level holds it off.
TEST_F(LevelPlayTest, TheBackKeyClosesThePauseUnlessTheLevelHoldsItOff) {
    OpenLevel(1);
    ASSERT_TRUE(RunUntil([] { return !WMain::isGamePaused; }, 300));
    // Sends one key stroke over two frames, one with the key down and one with it up, so a second
    // press of the same key counts as a new one.
    auto press = [this](engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        host().RunFrame();
        engine::Input::QueueKey(key, false);
        host().RunFrame();
    };
    press(engine::KeyCode::Space);
    ASSERT_TRUE(WMain::isGamePaused);
    DialogManager::BackButtonDisabled = true;
    press(engine::KeyCode::Escape);
    // A full second gives a dialog that was wrongly closing time to finish and lift the pause.
    // Checking at once could pass while the dialog was already on its way out.
    host().AdvanceSeconds(1.0);
    EXPECT_TRUE(WMain::isGamePaused) << "held off: the pause stays";
    // The same key is pressed again with the flag down. Its success shows that the flag was what
    // held the first press back.
    DialogManager::BackButtonDisabled = false;
    press(engine::KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !WMain::isGamePaused; }, 120)) << "the back key closed the pause";
}

}  // namespace level_play_test

namespace {

// A headless run of a level plays the same whatever the process ran before it.
TEST(LevelRunRepeatTest, ALevelPlaysTheSameAloneAndAfterAnother) {
    // The console is silenced for the three runs and turned on again before the first check, so a
    // failing ASSERT, which leaves the test at once, does not leave it off for the tests that
    // follow.
    engine::Debug::SetConsoleEnabled(false);
    tamrik::LevelRunOptions options;
    options.level = 12;
    const tamrik::LevelRunResult alone = tamrik::RunLevel(options);
    tamrik::LevelRunOptions before;
    before.level = 11;
    // The result of this run is not used. It is there for the state it leaves behind in the
    // process, which must not change how level 12 plays next.
    tamrik::RunLevel(before);
    const tamrik::LevelRunResult after = tamrik::RunLevel(options);
    engine::Debug::SetConsoleEnabled(true);
    // Two runs that both broke off early could agree with each other, so the first must have
    // finished before the comparison means much. Equal ticks is a strict check, as it asks for the
    // same length of play and not just the same result.
    ASSERT_TRUE(alone.finished) << alone.Line();
    EXPECT_EQ(alone.won, after.won);
    EXPECT_EQ(alone.score, after.score);
    EXPECT_EQ(alone.ticks, after.ticks);
    EXPECT_EQ(alone.ballsShot, after.ballsShot);
}

}  // namespace

namespace level_play_test {

// The shooter's skeleton: it breathes while waiting, attacks at a shot and breathes again
// 0.3 s later, rests during a jump and breathes on landing; its drawn body moves with it.
TEST_F(LevelPlayTest, TheShooterAttacksAtAShotBreathesAfterAndRestsThroughAJump) {
    OpenLevel(1);
    ASSERT_TRUE(RunUntil([] { return WShooter::instance()->CanShoot(); }, 1500));
    WShooter* shooter = WShooter::instance();
    engine::SkeletonPlayer* skeleton = shooter->ShooterAnimation;
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "breath");
    engine::Transform* body = shooter->transform()->Find("Body");
    ASSERT_NE(body, nullptr);

    // A shot at the open field.
    const engine::Vector3 at =
        engine::Camera::main()->WorldToScreenPoint(shooter->transform()->position() + engine::Vector3{0, 4, 0});
    engine::Input::QueuePointerMove({at.x, at.y});
    engine::Input::QueuePointerDown({at.x, at.y});
    host().RunFrame();
    // The body's scale is read with the button held down, before the release that fires the ball,
    // so it can serve as the measure for the attack's pull-back.
    const engine::Vector3 rest = body->localScale();
    engine::Input::QueuePointerUp({at.x, at.y});
    host().RunFrame();
    ASSERT_EQ(shooter->ballsShooted, 1);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "attack");
    host().AdvanceSeconds(0.14);
    EXPECT_LT(body->localScale().x, rest.x * 0.95f) << "the body pulls back mid-attack";
    // Together with the 0.14 s above this makes 0.44 s since the shot, well past the 0.3 s after
    // which breathing starts again.
    host().AdvanceSeconds(0.3);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "breath");
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_TRUE(skeleton->GetCurrent(0)->loop());

    // Two shooter places: each replace area gets a copy of the base; clicking the other one
    // jumps there.
    shooter->SetShooterPositions({Vector2Serializer{300, 600}, Vector2Serializer{500, 600}});
    ASSERT_EQ(shooter->replaceAreaList.size(), 2u);
    for (engine::GameObject* area : shooter->replaceAreaList) {
        // The copy in each area is found by the name of the shooter's base, so it has to keep that
        // name. It is drawn at 94 percent of the base's size, and the original is hidden so that
        // the base is not shown twice.
        engine::Transform* base = area->transform()->Find(shooter->postolje->name());
        ASSERT_NE(base, nullptr) << area->name();
        EXPECT_TRUE(base->gameObject()->activeInHierarchy());
        EXPECT_NEAR(base->localScale().x, shooter->postolje->transform()->localScale().x * 0.94f, 1e-5f);
    }
    EXPECT_FALSE(shooter->postolje->activeSelf()) << "the shooter's own base is hidden";
    host().AdvanceSeconds(0.6);  // past the half-second shot block
    shooter->ReplaceShooter(shooter->replaceAreaList[1]->GetComponent<WShooterReplaceArea>());
    host().RunFrame();
    EXPECT_TRUE(shooter->isMoving);
    // During the jump the track is empty, not playing some rest animation, so code that reads the
    // current entry has to allow for null here. Breathing is put back on the track after landing.
    EXPECT_EQ(skeleton->GetCurrent(0), nullptr) << "track 0 is emptied for the jump";
    ASSERT_TRUE(RunUntil([&] { return !shooter->isMoving; }, 300));
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(skeleton->CurrentAnimationName(0), "breath");
    EXPECT_EQ(LevelSounds::CountOf("play:ShooterJump"), 1);
    EXPECT_EQ(LevelSounds::CountOf("play:ShooterLanding"), 1) << "the jump's landing moment";
}

}  // namespace level_play_test

namespace level_play_test {

// A power-up ball carries its glow while the power lasts; when the blink is over the glow's
// armature plays "end" once, and 3 s later the ball is plain again and the glow gone.
TEST_F(LevelPlayTest, APowerUpsGlowPlaysItsEndWhenTheBlinkIsOver) {
    OpenLevel(1);
    ASSERT_TRUE(RunUntil([] { return BallsOnPaths() >= 5; }, 600));
    Main()->currentLevel.powerUpArray = PowerUpMap{{"slow", {1.0f, 1.0f, 4.0f}}};
    WBall* ball = nullptr;
    // The power-up goes to a random ball, so the test does not know which one to look at and finds
    // it by its blinkInProgress flag. It tries up to 20 times and stops once a blinking ball turns
    // up.
    for (int i = 0; i < 20 && !ball; ++i) {
        Main()->AttachPowerUpToRandomBall("slow");
        for (WBall* b : Main()->GetAllBallsOnScreen())
            if (b->blinkInProgress) ball = b;
    }
    ASSERT_NE(ball, nullptr);
    engine::Transform* armatureAt = ball->powerUpSprite->transform()->Find("PowerUpIdle/Scaler/armatureName");
    ASSERT_NE(armatureAt, nullptr);
    auto* armature = armatureAt->gameObject()->GetComponent<engine::SkeletonPlayer>();
    ASSERT_NE(armature, nullptr);
    host().RunFrame();
    EXPECT_EQ(armature->CurrentAnimationName(0), "idle");
    // With 4 as the duration the blink lasts 4 - 2 = 2 s. At 1.5 s the glow is still idle, and at
    // 1.5 + 0.8 = 2.3 s it has gone over to its end animation.
    host().AdvanceSeconds(1.5);
    EXPECT_EQ(armature->CurrentAnimationName(0), "idle") << "the blink lasts the duration less 2 s";
    host().AdvanceSeconds(0.8);
    EXPECT_EQ(armature->CurrentAnimationName(0), "end");
    ASSERT_NE(armature->GetCurrent(0), nullptr);
    EXPECT_FALSE(armature->GetCurrent(0)->loop());
    // The type is noted while the end animation plays, when the ball still has its power. 3.2 s
    // later, about 5.5 s in all, the 2 s of blinking and the 3 s after it are over, and the type
    // must have changed.
    const WBallType powered = ball->type;
    host().AdvanceSeconds(3.2);
    EXPECT_NE(ball->type, powered) << "the power is gone";
    EXPECT_EQ(ball->powerUpSprite->transform()->Find("PowerUpIdle"), nullptr);
}

}  // namespace level_play_test
