// The level loop's small operations the chains use, the level's start on a path, and the end
// of the level as far as the chains drive it.
#include "LevelCoreTest.h"

#include "level/WLevelTimer.h"

namespace level_test {
namespace {

// Drives a level's WMain, its paths and its chains on a headless engine, and checks the combo and
// strike rewards, the flow and speed helpers, the opening rush and how a level ends. Time moves in
// two ways: level->Tick() steps the game, while host().AdvanceSeconds() lets waiting routines run.
// Other tests set a counter by hand and call a single method. Flow, pause and end state are static
// members of WMain and WEndLevel, so a value set there is seen by the whole level.
class LevelLoop : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(40000));
        level->AddChain(path, 3000, {1, 2});
        level->shooter->CreateBallForShooter();
    }
    // Looks the ball up anew on each call and does not own it. The result is null once the level
    // has been cleared, so a test that needs the old ball afterwards has to keep the pointer
    // first.
    WBall* Current() { return level->shooter->currentBallToShoot.get(); }
    WLevelPath* path = nullptr;
};

// SetSpeedByGameFlow is where a waiting combo gets paid. The ball stays the shooter's current one
// but changes type, gets a ColorBomb child and hides its first four children, and the counter
// returns to zero so the same combo is not paid twice.
TEST_F(LevelLoop, ACombinationOfThreePutsAColourBombOnTheShootersBall) {
    main->comboCounter = 3;
    main->SetSpeedByGameFlow();
    EXPECT_EQ(Current()->type, WBallType::colorBomb_ball);
    EXPECT_NE(Current()->transform()->Find("ColorBomb"), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Current()->transform()->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(main->comboCounter, 0);
    EXPECT_EQ(main->stats.allDestroyedBalls, (std::vector<WBallType>{WBallType::colorBomb_ball}));
}

// Both rewards come without a shot in between, so the second has to undo the first: the ColorBomb
// child goes, the four children hidden with it are shown again, and the list of created boosters
// holds one entry, not two.
TEST_F(LevelLoop, FourOrMoreSwapTheColourBombForTheFireBall) {
    main->comboCounter = 3;
    main->HandleComboConunter();
    main->comboCounter = 5;
    main->HandleComboConunter();
    EXPECT_EQ(Current()->type, WBallType::megaplomfire_ball);
    EXPECT_NE(Current()->transform()->Find("MegaPlomFireBomb"), nullptr);
    EXPECT_EQ(Current()->transform()->Find("ColorBomb"), nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Current()->transform()->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(main->listOfCreatedBoosters.size(), 1u);
}

// The combo is lost here, not put off: the counter clears although the ball was left as it was.
TEST_F(LevelLoop, NoRewardWhileTheChakraWaitsYetTheCounterStillClears) {
    WChakraNew::currentState = WChakraNew::ChakraStates::WAITINGFORSHOT;
    main->comboCounter = 3;
    main->SetSpeedByGameFlow();
    EXPECT_NE(Current()->type, WBallType::colorBomb_ball);
    EXPECT_EQ(main->comboCounter, 0);
}

// Unlike the case of the waiting chakra, the counter keeps its 3 while a chain is in
// COMBOBACKWARD, so the reward is still due once the roll back is over.
TEST_F(LevelLoop, TheComboWaitsWhileAChainStillRollsBack) {
    level->AddChain(path, 9000, {2, 3}, 0, WChain::COMBOBACKWARD);
    TestLevel::ChainAt(path, 1)->SetComboBackward(20, path->chainOfAllBalls->First()->Value);
    main->comboCounter = 3;
    main->SetSpeedByGameFlow();
    EXPECT_EQ(main->comboCounter, 3);
}

// Points are taken as the difference across each call, so the expected list shows zero for calls
// that pay nothing. Indexes 4, 9 and 14 are the fifth, tenth and fifteenth strikes.
TEST_F(LevelLoop, StrikesScoreAtFiveTenAndFifteenThenStartOver) {
    std::vector<int> points;
    for (int i = 0; i < 16; ++i) {
        const int before = main->scoreInCurrentLevel;
        main->IncrementStrikeBonus({1, 1, 0});
        points.push_back(main->scoreInCurrentLevel - before);
    }
    std::vector<int> expected(16, 0);
    expected[4] = 500;
    expected[9] = 1000;
    expected[14] = 5000;
    EXPECT_EQ(points, expected);
    EXPECT_EQ(main->strikeCounter, 1) << "the sixteenth counts as the first of a new series";
    // The label sits beside the strike: from (1, 1, 0) it is moved by 1 to the right and 0.4 up.
    EXPECT_EQ(level->hud->score.labels[0].position, (engine::Vector3{2.0f, 1.4f, 0.0f}));
    EXPECT_EQ(level->hud->score.labels[0].comboIndex, -3);
    EXPECT_EQ(level->hud->score.labels[0].text, "great\n+500");
}

TEST_F(LevelLoop, AShotThatDestroysNothingEndsTheStrikeSeriesAfterATenthOfASecond) {
    main->strikeCounter = 4;
    main->CheckShouldResetStrikeBonus();
    // Half of the wait has passed here and the series still stands; the next step brings the total
    // to 0.15 seconds, past the tenth.
    host().AdvanceSeconds(0.05);
    EXPECT_EQ(main->strikeCounter, 4);
    host().AdvanceSeconds(0.1);
    EXPECT_EQ(main->strikeCounter, 0);

    main->strikeCounter = 4;
    main->CheckShouldResetStrikeBonus();
    // Set after the check was started and before its wait is over, which is enough to keep the
    // series, so the flag is looked at when the wait ends.
    main->somethingDestroyedSB = true;
    WMain::isGamePaused = true;  // a waiting routine goes on while paused
    host().AdvanceSeconds(0.2);
    EXPECT_EQ(main->strikeCounter, 4);
}

// Setting the flow to FORWARD also drops the active power-up. STOP maps to STANDING and lifts the
// timer's SpecialBlock, while PLUS5 has no flow of its own and leaves STANDING in place.
TEST_F(LevelLoop, FlowAndSpeedHelpers) {
    WMain::powerUpActive = WMain::PowerUpType::REVERSE;
    WMain::GF(WMain::GameFlow::FORWARD);
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::NO);
    WMain::powerUpActive = WMain::PowerUpType::STOP;
    main->TimerInstance()->SpecialBlock = true;
    WMain::SetGameFlowByPowerUpActive();
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_FALSE(main->TimerInstance()->SpecialBlock);
    WMain::powerUpActive = WMain::PowerUpType::PLUS5;
    WMain::SetGameFlowByPowerUpActive();
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::STANDING);
    EXPECT_EQ(WMain::GetBallSizeInPath(), 640);
    // Speed-up mode swaps the forward speed for SpeedUpModeSpeed and starts the rolling sound;
    // going back to the default has to undo both.
    main->SpeedUpModeSpeed = 400;
    main->IsInSpeedUpMode(true);
    EXPECT_EQ(main->GetForwardSpeed(), 400);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "BallRollIn");
    main->SetDefaultForwardMovement();
    EXPECT_EQ(main->GetForwardSpeed(), WMain::ForwardSpeed);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "");
}

TEST_F(LevelLoop, ClearingTheLevelSendsEveryBallBackToItsPool) {
    path->reversedBalls = {WBallType::red};
    // The pointers are gathered before the clearing because the chains and the shooter let go of
    // their balls in it. They can still be read afterwards since the balls go back to a pool and
    // are not deleted.
    std::vector<WBall*> balls = main->GetAllBallsOnScreen();
    ASSERT_EQ(balls.size(), 2u);
    WBall* current = Current();
    main->DestroyAllBalls();
    for (WBall* b : balls) EXPECT_TRUE(b->InPool);
    EXPECT_TRUE(current->InPool);
    EXPECT_EQ(path->chainOfAllBalls->Count(), 0);
    EXPECT_TRUE(path->reversedBalls.empty());
    EXPECT_EQ(level->shooter->currentBallToShoot.get(), nullptr);
    EXPECT_EQ(level->shooter->nextBallToShoot.get(), nullptr);
}

TEST_F(LevelLoop, TheBombBoosterGoesOffAtTheFlyingBall) {
    WBall* shot = level->Shoot(WBallType::fire_ball, path->chainOfAllBalls->First()->Value->First()->Value->transform()->position(),
                               {0, 0});
    // The bomb starts as a child of the flying ball. It has to be detached before that ball
    // returns to its pool, or it would go along with it, which is what the parent check below
    // covers.
    engine::GameObject* bomb = engine::GameObject::Create("ZorbelBallBomb", shot->transform());
    WMain::isGamePaused = true;
    main->comboCounter = 2;
    main->Booster3anim(bomb);
    EXPECT_EQ(bomb->transform()->parent(), nullptr);
    EXPECT_TRUE(shot->InPool);
    EXPECT_EQ(main->shooterFlyingBall.get(), nullptr);
    EXPECT_FALSE(WMain::isGamePaused);
    EXPECT_EQ(main->comboCounter, 0);
    EXPECT_EQ(level->hud->boosters.boostersBooked, (std::vector<int>{1}));
    EXPECT_EQ(WRechainer::talliedCounts[WRechainer::BoosterCategory], 2);
}

// The opening of a level on a path: the first chain rushes in at the start speed while the
// opening balls enter, slows by ten per tick to the forward speed and hands over.
class LevelStart : public LevelCoreTest {};

TEST_F(LevelStart, TheFirstChainRushesInThenSlowsDownToTheForwardSpeed) {
    WChain::ballsEntered = false;
    WMain::StartGameSpeed = 500;
    WMain::ForwardSpeed = 30;
    main->currentLevel.numberOfBallOnStartInit = 20;
    level->StopInsertion(false);
    WLevelPath* path = level->AddPath(TestLevel::Straight(60000));
    // A fixed seed gives the same run of colours each time.
    path->random = std::make_unique<Random>(11);
    // The chain starts out empty and is filled by insertion at the path's start, so
    // SetSlowDownBEGINNING has to be in place before the first tick.
    auto first = WChain::Make(path->chainOfAllBalls.get());
    path->chainOfAllBalls->AddFirst(first);
    first->SetSlowDownBEGINNING(WMain::StartGameSpeed, WMain::ForwardSpeed);
    main->IsStartSlowDownOn = true;

    std::vector<int> speeds;
    // Holds -1 until the first tick with a speed below 500, then keeps the number of balls created
    // at that moment.
    int createdWhenSlowingStarted = -1;
    // Slowing from 500 to 30 by ten takes 47 ticks after the rush. The limit of 200 turns a chain
    // that never slows into a failed check instead of an endless loop.
    for (int tick = 0; tick < 200 && main->IsStartSlowDownOn; ++tick) {
        level->Tick();
        WChain* chain = TestLevel::ChainAt(path, 0);
        speeds.push_back(chain->StoredSpeed());
        if (createdWhenSlowingStarted < 0 && chain->StoredSpeed() < 500) createdWhenSlowingStarted = main->ballsCreated;
    }
    EXPECT_FALSE(main->IsStartSlowDownOn);
    EXPECT_TRUE(WChain::ballsEntered);
    EXPECT_GE(createdWhenSlowingStarted, 20) << "the rush lasts until the opening balls are in";
    // From the first slower tick: exactly ten less each tick down to the forward speed.
    auto slow = std::find_if(speeds.begin(), speeds.end(), [](int s) { return s < 500; });
    ASSERT_NE(slow, speeds.end());
    // Compares each speed with the next, so it stops one short of the end. The ASSERT before it
    // makes sure there is a first element to step from.
    for (auto it = slow; it + 1 != speeds.end(); ++it) EXPECT_EQ(*it - *(it + 1), 10);
    EXPECT_EQ(speeds.back(), 30);
    // All the balls entered touching, in one chain, in colour runs.
    EXPECT_EQ(path->chainOfAllBalls->Count(), 1);
    WChain* chain = TestLevel::ChainAt(path, 0);
    EXPECT_EQ(chain->Count(), main->ballsCreated);
    // Neighbours that touch are 640 index units apart, so n balls span (n - 1) * 640; twenty of
    // them would span 12160.
    EXPECT_EQ(TestLevel::LastIndex(chain) - TestLevel::FirstIndex(chain), (chain->Count() - 1) * kBall);
    EXPECT_EQ(chain->Last()->Value->type != WBallType::red, true) << "the first run is never the first colour";
}

class LevelEnd : public LevelCoreTest {};

// The limit counts as still inside: at 60 balls go on entering, at 60.5 they stop. A TIMED level
// ignores that time, and a DRAGONFLY level goes by how many dragonflies have entered, all with the
// clock still at 60.5.
TEST_F(LevelEnd, InsertionStopsWithTheInsertionTimeOnDestroyAllLevels) {
    main->currentLevel.timeForInsertingBalls = 60;
    level->hud->tempTimeInLevel = 60.0f;
    EXPECT_TRUE(WEndLevel::CheckIfShouldInsertBalls());
    level->hud->tempTimeInLevel = 60.5f;
    EXPECT_FALSE(WEndLevel::CheckIfShouldInsertBalls());
    // Edits the entry of level 1 in the shared table; the next check sees the new type without
    // being told of the change.
    WMetaData::GetAllLevelsData()[1].levelType = LevelType::TIMED;
    EXPECT_TRUE(WEndLevel::CheckIfShouldInsertBalls());
    WMetaData::GetAllLevelsData()[1].levelType = LevelType::DRAGONFLY;
    main->currentLevel.dragonflyToCollect = 2;
    main->dragonflyEntered = 1;
    EXPECT_TRUE(WEndLevel::CheckIfShouldInsertBalls()) << "dragonflies still to come";
    main->dragonflyEntered = 2;
    EXPECT_FALSE(WEndLevel::CheckIfShouldInsertBalls());
}

// Losing has two steps. The first ball in the hole sets the cause and asks only for the rewind
// offer, with the game still counted as started. LevelFailed follows after the offer is turned
// down and the remaining balls have rolled in.
TEST_F(LevelEnd, ABallInTheHoleLosesTheLevelAndTheRestRollInOnEndTicks) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    level->AddChain(path, 18000, {1, 2, 3}, 30, WChain::FORWARD);
    int ticks = 0;
    while (!WEndLevel::IsEndGame() && ticks++ < 100) level->Tick();
    ASSERT_TRUE(WEndLevel::IsEndGame());
    EXPECT_EQ(WEndLevel::GetEndGameCause(), WEndLevel::EndGameCause::LOOSE);
    EXPECT_EQ(WEndLevel::Actions().asked, (std::vector<std::string>{"RewindOffer"}));
    // The player gives up: the remaining balls are driven home, end tick by end tick.
    WEndLevel::SetEndGameBallsEntering();
    EXPECT_TRUE(WEndLevel::EndGameBallsEntering());
    EXPECT_EQ(LevelSounds::CurrentLoop(), "BallRollIn");
    ticks = 0;
    // These ticks take the place of level->Tick(): HandleEndGameBallsEntering moves the balls by
    // itself and clears gameIsStarted when the run is over.
    while (main->gameIsStarted && ticks++ < 200) {
        WEndLevel::HandleEndGameBallsEntering();
    }
    EXPECT_FALSE(main->gameIsStarted);
    EXPECT_EQ(WEndLevel::Actions().asked.back(), "LevelFailed");
    EXPECT_EQ(LevelSounds::CurrentLoop(), "");
}

TEST_F(LevelEnd, AChainCaughtInARecoilWhenTheEndRunStartsStillRollsIn) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    auto chain = level->AddChain(path, 18000, {1, 2, 3}, 30, WChain::FORWARD);
    int ticks = 0;
    while (!WEndLevel::IsEndGame() && ticks++ < 100) level->Tick();
    ASSERT_TRUE(WEndLevel::IsEndGame());
    WEndLevel::SetEndGameBallsEntering();
    // A recoil its own program would finish; the end ticks run no chain programs.
    chain->SetSetBackwardAfterNoCOMBO(0, 0);
    ticks = 0;
    while (main->gameIsStarted && ticks++ < 400) WEndLevel::HandleEndGameBallsEntering();
    EXPECT_FALSE(main->gameIsStarted) << "the last balls reach the hole and the level ends";
    EXPECT_EQ(WEndLevel::Actions().asked.back(), "LevelFailed");
}

TEST_F(LevelEnd, TooFewPointsWhenTheLastBallGoesFailsWithoutTheRewindOffer) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    auto chain = level->AddChain(path, 5000, {1, 1, 1});
    // Marks the balls by hand and then reports three destroyed, in place of a real shot. The first
    // tick takes them off the path at its end, so only the second one finds the path empty and
    // ends the level.
    for (auto* n = chain->First(); n; n = n->Next()) n->Value->IsForDestroying = true;
    WRechainer::SomethingDestroyed(3, 0, 0, {});
    level->Tick();
    EXPECT_FALSE(WEndLevel::IsEndGame()) << "the balls leave the path at the end of the tick";
    level->Tick();
    EXPECT_TRUE(WEndLevel::IsEndGame());
    EXPECT_TRUE(WEndLevel::LevelFailedNotEnoughPoints);
    EXPECT_EQ(WEndLevel::Actions().asked, (std::vector<std::string>{"LevelFailed"}));
}

TEST_F(LevelEnd, EnoughPointsWinAndStartTheCurveClearBonus) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    (void)path;
    // The path never had a chain, so it counts as cleared at once and a single tick decides the
    // level. With the score high enough the cause is WIN, and the bonus is the only action asked
    // for.
    main->scoreInCurrentLevel = 1000;
    level->Tick();
    EXPECT_EQ(WEndLevel::GetEndGameCause(), WEndLevel::EndGameCause::WIN);
    EXPECT_EQ(WEndLevel::Actions().asked, (std::vector<std::string>{"CurveClearBonus"}));
}

}  // namespace
}  // namespace level_test
