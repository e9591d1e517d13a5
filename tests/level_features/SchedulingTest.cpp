// When new path balls become special balls: the counted kinds' mean intervals and waits, the
// first ten balls, the last one's wait, predefined and put-back balls, the chance kinds, the
// order the kinds are asked in, the start bomb and rocket timetable and the kinds still off.
#include <algorithm>

#include "FeaturesTest.h"
#include "core/LogManager.h"
#include "level/WMetaData.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WFireworkBall.h"
#include "level_features/WGemBall.h"
#include "level_features/WLavaBall.h"
#include "level_features/WStoneBall.h"

namespace features_test {
namespace {

class Scheduling : public FeaturesTest {
protected:
    void SetUp() override {
        FeaturesTest::SetUp();
        path = level->AddPath(TestLevel::Straight(40000));
        main->currentLevel.timeForInsertingBalls = 30;
        main->currentLevel.dragonflyToCollect = 3;
    }
    // The level's set-up, then the path's creation.
    void SetUpLevel() {
        SpecialBallScheduler::InitAverageShow();
        path->ResetSpecialTimers();
    }
    static int CountOf(const std::vector<WBall*>& balls, WBallType type) {
        return static_cast<int>(std::count_if(balls.begin(), balls.end(), [type](WBall* b) { return b->type == type; }));
    }
    WLevelPath* path = nullptr;
};

TEST_F(Scheduling, TheCountedKindsSpreadTheirBallsOverTheInsertionTime) {
    WLevel& l = main->currentLevel;
    l.timeForInsertingBalls = 50;
    l.dragonflyToCollect = 3;
    l.stoneCount = 4;
    l.lavaCount = 0;
    l.gemCount = 8;
    l.fireworkPercent = 2.5f;
    WMetaData::SelectedInGameBoosters = {InventoryItemType::StartBomb, InventoryItemType::StartRocket,
                                         InventoryItemType::StartBomb, InventoryItemType::StartBomb};
    SpecialBallScheduler::InitAverageShow();
    EXPECT_FLOAT_EQ(WDragonfly::dragonflyAverageShow, 50.0f / 3.0f);
    EXPECT_FLOAT_EQ(WStoneBall::stoneAverageShow, 12.5f);
    EXPECT_EQ(WLavaBall::lavaAverageShow, 0.0f) << "a level without lava balls brings none";
    EXPECT_FLOAT_EQ(WGemBall::gemAverageShow, 6.25f);
    EXPECT_FLOAT_EQ(WFireworkBall::fireworkAverageShow, 20.0f) << "the firework's count is a float";
    // The start bombs and rockets chosen for the level, their mean in whole seconds.
    EXPECT_EQ(l.startBombCount, 3);
    EXPECT_EQ(l.startRocketCount, 1);
    EXPECT_EQ(VyxBallStartBomb::startBombAverageShow, 16.0f) << "50 / 3 in whole seconds";
    EXPECT_EQ(VyxBallStartRocket::startRocketAverageShow, 50.0f);
    WMetaData::SelectedInGameBoosters.clear();
}

TEST_F(Scheduling, WaitsAreDrawnBetweenOneAndTwiceTheMeanLessOneFromTheLevelClock) {
    SetClock(5.0f);
    struct Case {
        float average;
        double u;
        float expected;
    };
    for (const Case& c : {Case{10.0f, 0.0, 6.0f}, Case{10.0f, 0.5, 15.0f}, Case{10.0f, 0.999999, 24.0f},
                          // A mean below one second turns the range around: a wait of 0 to 1 s.
                          Case{0.5f, 0.0, 6.0f}, Case{0.5f, 0.5, 5.5f}, Case{0.5f, 0.999999, 5.0f}}) {
        ScriptedRandom draws;
        draws.doubles = {c.u};
        EXPECT_NEAR(SpecialBallScheduler::NextCreationTime(draws, c.average), c.expected, 1e-4f)
            << c.average << " " << c.u;
    }
    // A new path: the dragonfly is due at once, the other kinds wait afresh from now.
    main->currentLevel.gemCount = 3;
    SetUpLevel();
    EXPECT_EQ(WDragonfly::nextCreationTime, 0.0f);
    EXPECT_GE(WGemBall::nextCreationTime, 6.0f);
    EXPECT_LE(WGemBall::nextCreationTime, 5.0f + 2.0f * 10.0f - 1.0f);
}

TEST_F(Scheduling, TheFirstTenBallsNeverBecomeAScheduledDragonfly) {
    SetUpLevel();
    SetClock(0.5f);
    const std::vector<WBall*> first = Enter(path, 10);
    EXPECT_EQ(CountOf(first, WBallType::ball_dragonFly), 0);
    EXPECT_EQ(main->dragonflyEntered, 0);

    WBall* eleventh = Enter(path, 1)[0];
    ASSERT_EQ(eleventh->type, WBallType::ball_dragonFly) << "the first dragonfly is due as soon as the clock runs";
    EXPECT_TRUE(eleventh->IsSpecialEffectAttached);
    EXPECT_FALSE(eleventh->ballRollTexture->activeSelf()) << "the dragonfly ball draws its own look";
    WDragonFlyBall* visual = DragonflyOn(eleventh);
    ASSERT_NE(visual, nullptr);
    EXPECT_TRUE(visual->initialized);
    EXPECT_EQ(visual->attachedBall.get(), eleventh);
    EXPECT_EQ(visual->levelPath.get(), path);
    EXPECT_EQ(main->dragonflyEntered, 1);
    // The next one waits 1 to 19 s of level clock.
    EXPECT_GE(WDragonfly::nextCreationTime, 1.5f);
    EXPECT_LE(WDragonfly::nextCreationTime, 19.5f);
    EXPECT_EQ(Enter(path, 1)[0]->type == WBallType::ball_dragonFly, false) << "not before its time";
    SetClock(WDragonfly::nextCreationTime + 0.1f);
    EXPECT_EQ(Enter(path, 1)[0]->type, WBallType::ball_dragonFly);
    EXPECT_EQ(main->dragonflyEntered, 2);
}

TEST_F(Scheduling, TheLastDragonflyWaitsForTheLastTenSecondsOfTheInsertionTime) {
    main->currentLevel.dragonflyToCollect = 1;
    main->currentLevel.timeForInsertingBalls = 60;
    LogManager::SetLogToConsole(true);
    SetUpLevel();
    SetClock(1.0f);
    Enter(path, 10);
    SetClock(49.5f);
    EXPECT_EQ(CountOf(Enter(path, 5), WBallType::ball_dragonFly), 0) << "due since the start, yet it waits";
    SetClock(50.5f);
    EXPECT_EQ(Enter(path, 1)[0]->type, WBallType::ball_dragonFly);
    SetClock(60.0f);
    EXPECT_EQ(CountOf(Enter(path, 20), WBallType::ball_dragonFly), 0) << "the level brings one";
    EXPECT_TRUE(m_log->Contains("JA sam posledjni moljac!!!"));
    LogManager::SetLogToConsole(false);
}

TEST_F(Scheduling, PredefinedAndPutBackBalls) {
    main->currentLevel.dragonflyToCollect = 1;
    main->currentLevel.timeForInsertingBalls = 60;
    SetUpLevel();
    SetClock(1.0f);
    // A predefined dragonfly comes among the first balls, and even before the last ten seconds:
    // turned away it would stay a dragonfly-type ball without its dragonfly.
    path->predefinedFirstEnteringBallsForThisLevel =
        std::vector<WBallType>{WBallType::red, WBallType::ball_dragonFly, WBallType::blue};
    const std::vector<WBall*> predefined = Enter(path, 3);
    EXPECT_EQ(predefined[0]->type, WBallType::red);
    EXPECT_EQ(predefined[1]->type, WBallType::ball_dragonFly);
    EXPECT_NE(DragonflyOn(predefined[1]), nullptr);
    EXPECT_EQ(main->dragonflyEntered, 1);

    // With more to come and one due, neither a predefined colour nor a put-back ball becomes one.
    main->currentLevel.dragonflyToCollect = 3;
    WDragonfly::nextCreationTime = 1e9f;
    Enter(path, 10);
    WDragonfly::nextCreationTime = 0.0f;
    path->predefinedFirstEnteringBallsForThisLevel = std::vector<WBallType>{WBallType::green};
    EXPECT_EQ(Enter(path, 1)[0]->type, WBallType::green);
    path->reversedBalls = {WBallType::ball_dragonFly, WBallType::blue, WBallType::red};
    const std::vector<WBall*> back = Enter(path, 3);
    EXPECT_EQ(back[0]->type, WBallType::red);
    EXPECT_EQ(back[1]->type, WBallType::blue);
    // A dragonfly pushed out of the start comes back as one.
    EXPECT_EQ(back[2]->type, WBallType::ball_dragonFly);
    EXPECT_NE(DragonflyOn(back[2]), nullptr);
    EXPECT_EQ(main->dragonflyEntered, 2);
    // Once the stack is empty the due one comes: the level's last, in its last ten seconds.
    WDragonfly::nextCreationTime = 0.0f;
    EXPECT_NE(Enter(path, 1)[0]->type, WBallType::ball_dragonFly);
    SetClock(51.0f);
    EXPECT_EQ(Enter(path, 1)[0]->type, WBallType::ball_dragonFly);
}

TEST_F(Scheduling, FirefliesComeByChanceOrWithABallThatCarriedOne) {
    main->currentLevel.dragonflyToCollect = 0;
    main->currentLevel.fireflyAverageShow = 2.5f;
    SetUpLevel();
    ScriptedRandom* draws = Script(WFirefly::random);
    // 2.4 is below 2.5 percent, 2.5 is not.
    draws->doubles = {0.024, 0.025};
    const std::vector<WBall*> drawn = Enter(path, 2);
    EXPECT_NE(drawn[0]->fireflySprite, nullptr);
    EXPECT_TRUE(drawn[0]->IsSpecialEffectAttached);
    EXPECT_LE(ToInt(drawn[0]->type), 6) << "a firefly ball keeps its colour";
    EXPECT_EQ(drawn[1]->fireflySprite, nullptr);
    EXPECT_FALSE(drawn[1]->IsSpecialEffectAttached);

    // Predefined and put-back balls are never drawn for; a firefly ball or a firefly colour
    // coming back carries its firefly without a draw.
    draws->doubles = {0.0, 0.0, 0.0, 0.0};  // every draw would give one
    path->predefinedFirstEnteringBallsForThisLevel = std::vector<WBallType>{WBallType::blue, WBallType::firefly_ball};
    const std::vector<WBall*> predefined = Enter(path, 2);
    EXPECT_EQ(predefined[0]->fireflySprite, nullptr);
    EXPECT_NE(predefined[1]->fireflySprite, nullptr);
    path->reversedBalls = {WBallType::red_firefly, WBallType::green};
    const std::vector<WBall*> back = Enter(path, 2);
    EXPECT_EQ(back[0]->fireflySprite, nullptr);
    EXPECT_EQ(back[1]->type, WBallType::red);
    EXPECT_NE(back[1]->fireflySprite, nullptr);

    // A level without fireflies has none, forced or not.
    main->currentLevel.fireflyAverageShow = 0.0f;
    path->reversedBalls = {WBallType::red_firefly};
    EXPECT_EQ(Enter(path, 1)[0]->fireflySprite, nullptr);
}

TEST_F(Scheduling, TheFirstKindThatTakesABallEndsTheOffer) {
    main->currentLevel.fireflyAverageShow = 100.0f;
    SetUpLevel();
    SetClock(0.5f);
    Enter(path, 10);
    WBall* dragonfly = Enter(path, 1)[0];
    EXPECT_EQ(dragonfly->type, WBallType::ball_dragonFly);
    EXPECT_EQ(dragonfly->fireflySprite, nullptr) << "a dragonfly ball carries no firefly";
    WBall* next = Enter(path, 1)[0];
    EXPECT_LE(ToInt(next->type), 6);
    EXPECT_NE(next->fireflySprite, nullptr);
}

TEST_F(Scheduling, StartBombsAndRocketsKeepClearOfEachOther) {
    // After the first, one comes between 4 s and the mean less one from now (on timed levels
    // five times the count less one), moved 4 s on when within 3 s of the other kind's next.
    struct Case {
        LevelType type;
        float bombAt;
        float expected;
    };
    for (const Case& c : {Case{LevelType::DESTROY_ALL, 10.0f, 15.5f}, Case{LevelType::DESTROY_ALL, 30.0f, 11.5f},
                          Case{LevelType::TIMED, 30.0f, 6.5f}}) {
        WMetaData::GetAllLevelsData()[1].levelType = c.type;
        main->startRocketEnterd = 1;
        main->currentLevel.startRocketCount = 2;
        VyxBallStartRocket::startRocketAverageShow = 20.0f;
        WMain::startBombBoosterNextTime = c.bombAt;
        Script(VyxBallStartRocket::random)->doubles = {0.5};
        VyxBallStartRocket::SetNextCreationTime();
        EXPECT_FLOAT_EQ(WMain::startRocketBoosterNextTime, c.expected) << static_cast<int>(c.type) << " " << c.bombAt;
    }

    // Before any has entered: the bomb 3 s from now, the rocket 1 s.
    WMetaData::GetAllLevelsData()[1].levelType = LevelType::DESTROY_ALL;
    main->startRocketEnterd = 0;
    SetClock(2.0f);
    WMain::startRocketBoosterNextTime = 100.0f;
    VyxBallStartBomb::SetNextCreationTime();
    EXPECT_FLOAT_EQ(WMain::startBombBoosterNextTime, 5.0f);
    VyxBallStartRocket::SetNextCreationTime();
    EXPECT_FLOAT_EQ(WMain::startRocketBoosterNextTime, 3.0f + 4.0f) << "within 3 s of the bomb";
}

}  // namespace
}  // namespace features_test
