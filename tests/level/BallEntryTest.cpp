// New balls entering a path: colour runs, the room at the start, balls coming back after being
// pushed out, predefined entries, the special kinds and the shooter's colours.
#include "LevelCoreTest.h"

#include "level_features/WFirefly.h"
#include "level_features/WStoneBall.h"

namespace level_test {
namespace {

class BallEntry : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(40000));
        // Runs from the list 1, 1, 2, 3: of four runs two end at one ball, one at two, one at three.
        main->matrixLength = 3;
        main->randMatrix = {{2, 2}, {1, 1}, {1, 0}};
    }
    ScriptedRandom* Script() {
        auto scripted = std::make_unique<ScriptedRandom>();
        ScriptedRandom* raw = scripted.get();
        path->random = std::move(scripted);
        return raw;
    }
    WLevelPath* path = nullptr;
};

TEST_F(BallEntry, RunsEndByTheirTableAndAlwaysChangeColour) {
    ScriptedRandom* draws = Script();
    // r for each call, then the colour draw of each new run.
    draws->doubles = {0.9, 0.49, 0.5, 0.6, 0.99, 0.5};
    draws->ints = {0, 0, 1};
    std::vector<int> kinds;
    for (int i = 0; i < 6; ++i) kinds.push_back(ToInt(path->PickNextBallType()));
    // New run blue (k 0 steps over index 0); r 0.49 < 1/2 ends it; the next run (k 0, index 0
    // is red now that the run index is 1? no: k 0 < 1 stays 0, red) goes on at 0.5 and 0.6 and
    // ends at three balls whatever r is; then k 1 >= 0 gives index 2, green.
    EXPECT_EQ(kinds, (std::vector<int>{2, 1, 1, 1, 3, 3}));
}

TEST_F(BallEntry, SeededRunsNeverStartWithTheFirstColourNorRepeatAColour) {
    for (int seed : {1, 2, 3, 17, 99}) {
        path->random = std::make_unique<Random>(seed);
        path->currentStateBallInserting = 0;
        path->runColourIndex = 0;
        std::vector<int> runLengths;
        WBallType previousRun = WBallType::any;
        WBallType first = path->PickNextBallType();
        EXPECT_NE(first, WBallType::red) << "seed " << seed;
        int length = 1;
        previousRun = first;
        for (int i = 0; i < 3000; ++i) {
            const WBallType t = path->PickNextBallType();
            if (path->currentStateBallInserting == 1) {
                EXPECT_NE(t, previousRun) << "seed " << seed;
                runLengths.push_back(length);
                length = 1;
                previousRun = t;
            } else {
                EXPECT_EQ(t, previousRun);
                ++length;
            }
        }
        for (int l : runLengths) EXPECT_LE(l, 3);
        // Half the runs end after one ball, a quarter after two, a quarter after three.
        const double ones = std::count(runLengths.begin(), runLengths.end(), 1) / double(runLengths.size());
        EXPECT_NEAR(ones, 0.5, 0.06) << "seed " << seed;
    }
}

TEST_F(BallEntry, ALevelOfOneColourKeepsEnteringThatColour) {
    main->currentLevel.typeOfballs = std::vector<WBallType>{WBallType::yellow};
    path->random = std::make_unique<Random>(5);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(path->PickNextBallType(), WBallType::yellow);
}

TEST_F(BallEntry, BallsEnterOneBallApartAndAFarFirstBallStartsANewChain) {
    level->StopInsertion(false);
    WMain::powerUpActive = WMain::PowerUpType::SLOW;
    WMain::GF(WMain::GameFlow::SLOW);
    auto chain = level->AddChain(path, 1280 + kBall, {1, 2});
    EXPECT_EQ(path->GetPositionOfBallToInsert(), 1280);
    path->ControlInsertingBalls(true);
    ASSERT_EQ(path->chainOfAllBalls->Count(), 2);
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->Count(), 1);
    EXPECT_EQ(TestLevel::FirstIndex(TestLevel::ChainAt(path, 0)), 0);
    EXPECT_EQ(WMain::GF(), WMain::GameFlow::FORWARD);
    EXPECT_EQ(WMain::powerUpActive, WMain::PowerUpType::NO);
    EXPECT_EQ(main->ballsCreated, 1);
    // No room yet: nothing enters.
    path->ControlInsertingBalls(true);
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->Count(), 1);
    // A chain far from the start lets the next ball in right behind it.
    TestLevel::ChainAt(path, 0)->First()->Value->positionInPath = 700;
    path->ControlInsertingBalls(true);
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->Count(), 2);
    EXPECT_EQ(TestLevel::FirstIndex(TestLevel::ChainAt(path, 0)), 60);
    WBall* entered = TestLevel::ChainAt(path, 0)->First()->Value;
    EXPECT_EQ(entered->ballState, WBall::BallState::INPATH);
    EXPECT_TRUE(entered->gummyInPath);
    EXPECT_EQ(entered->transform()->position().z, -3.0f);
    EXPECT_EQ(entered->material.mainTexture, WTextureResources::GetBallNameFromIndex(entered->type));
}

TEST_F(BallEntry, BallsPushedOutComeBackInTheirOrderOnALoop) {
    WLevelPath* loop = level->AddPath(TestLevel::Loop(3.0f));
    main->currentLevel.stoneCount = 1;
    // The level's set-up spreads its one stone over the insertion time.
    WStoneBall::stoneAverageShow = 10.0f;
    struct StonesOff {
        ~StonesOff() { WStoneBall::stoneAverageShow = 0.0f; }
    } stonesOff;
    main->currentLevel.fireflyAverageShow = 10.0f;
    auto chain = level->AddChain(loop, 1000, {3, 1, 1002, 2, 2}, -250, WChain::BACKWARD);
    WBall* carrier = chain->First()->Next()->Value;
    carrier->fireflySprite = engine::GameObject::Create("Firefly", carrier->transform());
    carrier->IsSpecialEffectAttached = true;
    main->stoneEntered = 1;
    WMain::GF(WMain::GameFlow::BACKWARD);
    int ticks = 0;
    while (loop->reversedBalls.size() < 3 && ticks++ < 300) level->Tick();
    ASSERT_EQ(loop->reversedBalls, (std::vector<WBallType>{WBallType::green, WBallType::red_firefly, WBallType::ball_stone}));
    EXPECT_EQ(main->stoneEntered, 0);
    EXPECT_TRUE(carrier->InPool);

    // Back to forward play: insertion is over, yet the pushed-out balls come back first, each
    // as soon as there is room behind the chain.
    WMain::GF(WMain::GameFlow::FORWARD);
    std::vector<bool> whileReversed;
    ticks = 0;
    while (!loop->reversedBalls.empty() && ticks++ < 300) {
        const size_t before = loop->reversedBalls.size();
        level->Tick();
        if (loop->reversedBalls.size() < before) whileReversed.push_back(WLevelPath::hasReversedBalls);
    }
    EXPECT_EQ(whileReversed, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(TestLevel::Kinds(loop), (std::vector<std::vector<int>>{{3, 1, 1002, 2, 2}}));
    WBall* red = TestLevel::ChainAt(loop, 0)->First()->Next()->Value;
    EXPECT_TRUE(red->IsSpecialEffectAttached) << "the red ball carries its firefly again";
    EXPECT_EQ(main->stoneEntered, 1) << "the stone counts as entered again";
    // With the stack empty, new balls are plain entries again.
    level->StopInsertion(false);
    level->Ticks(30);
    EXPECT_FALSE(WLevelPath::hasReversedBalls);
    EXPECT_GT(TestLevel::ChainAt(loop, 0)->Count(), 5);
}

TEST_F(BallEntry, PredefinedEntriesComeFirstAndUnusableOnesBecomeRandomColours) {
    main->currentLevel.fireflyAverageShow = 10.0f;
    path->predefinedFirstEnteringBallsForThisLevel =
        std::vector<WBallType>{WBallType::firefly_ball, WBallType::yellow, WBallType::ball_startBomb, WBallType::blue};
    std::vector<WBall*> made;
    for (int i = 0; i < 4; ++i) {
        made.push_back(path->CreateNewBallInPath(0));
        EXPECT_TRUE(WLevelPath::createdBallIsPredefined);
        made.back()->positionInPath = 5000;  // make room
    }
    EXPECT_LE(ToInt(made[0]->type), 3) << "a firefly ball enters as a level colour";
    EXPECT_TRUE(made[0]->IsSpecialEffectAttached) << "carrying its firefly although predefined";
    EXPECT_NE(made[1]->type, WBallType::yellow) << "not a colour of this level";
    EXPECT_LE(ToInt(made[2]->type), 3) << "start bombs are never predefined";
    EXPECT_EQ(made[3]->type, WBallType::blue);
    EXPECT_FALSE(made[3]->IsSpecialEffectAttached);
    path->CreateNewBallInPath(0);
    EXPECT_FALSE(WLevelPath::createdBallIsPredefined);
}

TEST_F(BallEntry, SpecialKindsAllowedOnTheLevel) {
    struct Case {
        WBallType type;
        bool allowed;
    };
    main->currentLevel.skullAverageShow = 5.0f;
    main->currentLevel.gemCount = 2;
    for (Case c : {Case{WBallType::green_reverse, true}, Case{WBallType::yellow_stop, false}, Case{WBallType::fire_ball, true},
                   Case{WBallType::light_ball, true}, Case{WBallType::skull_ball, true}, Case{WBallType::pearl_ball, false},
                   Case{WBallType::ball_gem, true}, Case{WBallType::ball_lava, false}, Case{WBallType::ball_dragonFly, false},
                   Case{WBallType::colorBomb_ball, false}, Case{WBallType::megaplomfire_ball, false},
                   Case{WBallType::firechakra_ball, false}, Case{WBallType::ball_startRocket, false}}) {
        EXPECT_EQ(WLevelPath::IsSpecialTypeInLevel(c.type), c.allowed) << ToInt(c.type);
    }
}

TEST_F(BallEntry, ShooterBallsOfColoursGoneFromThePathsAreReplaced) {
    level->AddChain(path, 5000, {2, 2, 3});
    level->shooter->CreateBallForShooter();
    WBall* current = level->shooter->currentBallToShoot.get();
    WBall* next = level->shooter->nextBallToShoot.get();
    current->type = WBallType::red;
    next->type = WBallType::green;
    WLevelPath::RefreshShooterColours();
    EXPECT_EQ(level->shooter->typeOfballsLeft, (std::vector<WBallType>{WBallType::blue, WBallType::green}));
    EXPECT_TRUE(current->InPool) << "the red ball went back to the shooter pool";
    EXPECT_EQ(level->shooter->currentBallToShoot.get(), next) << "the next ball moved up";
    EXPECT_NE(level->shooter->nextBallToShoot.get(), nullptr);
    EXPECT_NE(level->shooter->nextBallToShoot->type, WBallType::red);
}

TEST_F(BallEntry, TheShootersOwnCheckReturnsReplacedBallsToThePool) {
    level->AddChain(path, 5000, {2, 3});
    level->shooter->CreateBallForShooter();
    WBall* current = level->shooter->currentBallToShoot.get();
    WBall* next = level->shooter->nextBallToShoot.get();
    current->type = WBallType::red;
    next->type = WBallType::orange;
    level->shooter->typeOfballsLeft = {WBallType::blue, WBallType::green};
    const int stock = WBallPool::InstanceShooter()->queue->Count();
    level->shooter->CheckIsMyBallInBallsLeft();
    // The red ball goes back to the pool, the next one moves up and a new next one is made.
    EXPECT_TRUE(current->InPool);
    EXPECT_EQ(level->shooter->currentBallToShoot.get(), next);
    EXPECT_EQ(WBallPool::InstanceShooter()->queue->Count(), stock) << "one back, one taken: no ball lost";
    EXPECT_EQ(current->transform()->position(), WGameSettings::positionOfDeadBalls);
}

TEST_F(BallEntry, TheHolesMouthFollowsTheBallNearestTheHole) {
    main->gameIsStarted = false;  // only the path's own tick runs
    path->usta = engine::GameObject::Create("Mouth", path->transform());
    for (int i = 0; i < 51; ++i) host().RunFrame();
    EXPECT_NEAR(path->usta->transform()->localPosition().y, 0.52f, 1e-5f) << "an empty path";
    level->AddChain(path, 39990, {1});
    for (int i = 0; i < 52; ++i) host().RunFrame();
    EXPECT_NEAR(path->usta->transform()->localPosition().y, -0.2f - 0.18f * (39990.0f - 32000.0f) / 8000.0f, 1e-4f);
}

}  // namespace
}  // namespace level_test
