// The speed programs of a chain, driven tick by tick.
#include "LevelCoreTest.h"

namespace level_test {
namespace {

// A program is a pair of steps: MyFixedUpdateBefore changes the speed, and MyFixedUpdateAfter
// checks whether the program has ended and hands the chain over. Several tests call the pair by
// hand in that order, so no ball moves in between; others run whole level ticks.
class ChainPrograms : public LevelCoreTest {};

TEST_F(ChainPrograms, StartSlowDownWaitsForTheOpeningBallsThenLosesTenPerTick) {
    // This flag is static and shared by all chains, so it is cleared here before the program is
    // expected to set it.
    WChain::ballsEntered = false;
    main->IsStartSlowDownOn = true;
    main->currentLevel.numberOfBallOnStartInit = 3;
    WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
    auto chain = WChain::Make(path->chainOfAllBalls.get());
    path->chainOfAllBalls->AddLast(chain);
    chain->SetSlowDownBEGINNING(60, 30);
    // The loop is started by hand so that the end of the program has something to stop.
    LevelSounds::PlaySoundLoop(AudioTag::BallRollIn);

    // Two balls of the three required: the slowdown must not begin yet.
    main->ballsCreated = 2;
    chain->MyFixedUpdateBefore();
    chain->MyFixedUpdateAfter();
    EXPECT_EQ(chain->Speed(), 60) << "before the opening balls are in, the chain keeps its start speed";

    main->ballsCreated = 3;
    std::vector<int> speeds;
    // Two ticks more than the three needed (50, 40, 30), to show that the speed stays at its
    // target and does not sink to 20.
    for (int i = 0; i < 5; ++i) {
        chain->MyFixedUpdateBefore();
        speeds.push_back(chain->Speed());
        chain->MyFixedUpdateAfter();
    }
    EXPECT_EQ(speeds, (std::vector<int>{50, 40, 30, 30, 30}));
    EXPECT_TRUE(WChain::ballsEntered);
    EXPECT_FALSE(main->IsStartSlowDownOn);
    EXPECT_EQ(chain->causeOfMovement, WChain::FORWARD);
    // The finished step is removed, so later ticks no longer touch the speed.
    EXPECT_FALSE(chain->fixedUpdateBefore);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "");
    EXPECT_EQ(LevelSounds::CountOf("play:BallRollInStop"), 1);
    EXPECT_TRUE(level->hud->boosters.boosterButtonsInteractable);
}

TEST_F(ChainPrograms, StartSlowDownAtItsTargetEndsInTheFirstAfterStep) {
    WChain::ballsEntered = false;
    WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
    auto chain = WChain::Make(path->chainOfAllBalls.get());
    chain->SetSlowDownBEGINNING(30, 30);
    // Start and target speed are equal, so the after step alone finds the program finished,
    // without any before step having run.
    chain->MyFixedUpdateAfter();
    EXPECT_TRUE(WChain::ballsEntered);
    EXPECT_TRUE(chain->fixedUpdateAfterName.empty());
}

TEST_F(ChainPrograms, RecoilIsCappedThenClimbsToItsTargetAndHandsOverToTheFlow) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
    auto chain = WChain::Make(path->chainOfAllBalls.get());
    // The request of -300 is cut to -140, which is where the climb starts.
    chain->SetSetBackwardAfterNoCOMBO(-300, 30);
    EXPECT_EQ(chain->Speed(), -140);
    EXPECT_EQ(chain->causeOfMovement, WChain::BACKAFTERNOCOMBO);
    std::vector<int> speeds;
    // The loop ends when the program removes itself. The limit of 20 keeps a program that never
    // ends from hanging the test.
    while (chain->fixedUpdateBefore && speeds.size() < 20) {
        chain->MyFixedUpdateBefore();
        speeds.push_back(chain->Speed());
        chain->MyFixedUpdateAfter();
    }
    // Each tick adds 20. The last step would go from 20 to 40 but is held at the target of 30,
    // which makes nine ticks from -140.
    EXPECT_EQ(speeds, (std::vector<int>{-120, -100, -80, -60, -40, -20, 0, 20, 30}));
    EXPECT_EQ(chain->causeOfMovement, WChain::FORWARD);
    EXPECT_EQ(chain->Speed(), WMain::ForwardSpeed);
}

TEST_F(ChainPrograms, RecoilHandsOverByTheFlow) {
    struct Case {
        WMain::GameFlow flow;
        int speed;
        int cause;
    };
    WMain::SlowSpeed = 15;
    WMain::BackwardSpeed = -45;
    // Starting at -20 with target 0, one tick is enough to reach the hand-over. In slow flow the
    // chain names its cause SLOW here, while the reset of the whole path gives cause 1, FORWARD,
    // at the same speed.
    for (const Case& c : {Case{WMain::GameFlow::STANDING, 0, WChain::NOMOVEMENT},
                          Case{WMain::GameFlow::BACKWARD, -45, WChain::BACKWARD},
                          Case{WMain::GameFlow::SLOW, 15, WChain::SLOW}}) {
        WMain::GF(c.flow);
        WChain chain(nullptr);
        chain.SetSetBackwardAfterNoCOMBO(-20, 0);
        chain.MyFixedUpdateBefore();
        chain.MyFixedUpdateAfter();
        EXPECT_EQ(chain.StoredSpeed(), c.speed);
        EXPECT_EQ(chain.causeOfMovement, c.cause);
        EXPECT_FALSE(chain.fixedUpdateAfter);
    }
}

TEST_F(ChainPrograms, ComboBackwardWithAnEmptiedTargetStopsAtOnce) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
    auto target = level->AddChain(path, 1000, {1, 2});
    auto chain = level->AddChain(path, 5000, {2, 3});
    chain->SetComboBackward(20, target);
    // The target chain still exists but has no last ball to roll towards, so the chain must stop
    // instead of reading one.
    target->Clear();
    chain->MyFixedUpdateBefore();
    EXPECT_EQ(chain->speedStep, -1);
    EXPECT_EQ(chain->Speed(), 0);
    EXPECT_EQ(chain->causeOfMovement, WChain::NOMOVEMENT);
}

TEST_F(ChainPrograms, ComboBackwardAcceleratesToItsFastestAndLandsExactlyOnContact) {
    // In standing flow the chain behind stays where it is, so its last ball is a fixed goal at
    // 1640.
    WMain::GF(WMain::GameFlow::STANDING);
    WLevelPath* path = level->AddPath(TestLevel::Straight(60000));
    auto behind = level->AddChain(path, 1000, {2, 1});
    auto ahead = level->AddChain(path, 30000, {1, 3});
    WBall* rearBall = behind->Last()->Value;
    WBall* frontBall = ahead->First()->Value;
    ahead->SetComboBackward(WMain::ComboBackwardDecreaseSpeed, behind);
    std::vector<int> speeds;
    int before = frontBall->positionInPath;
    for (int tick = 0; tick < 200 && path->chainOfAllBalls->Count() > 1; ++tick) {
        level->Tick();
        // The speed is taken from how far the ball really moved, so a shortened last step is seen
        // as well.
        speeds.push_back(frontBall->positionInPath - before);
        before = frontBall->positionInPath;
    }
    ASSERT_EQ(path->chainOfAllBalls->Count(), 1);
    // Also guards the next check, which reads the first three entries.
    ASSERT_GE(speeds.size(), 15u);
    EXPECT_EQ((std::vector<int>(speeds.begin(), speeds.begin() + 3)), (std::vector<int>{-20, -40, -60}));
    // Speeds are negative here, so the smallest value is the fastest one.
    EXPECT_EQ(*std::min_element(speeds.begin(), speeds.end()), WMain::ComboBackwardMinSpeed);
    // The front ball has to end at 1640 + 640 = 2280. A full last step could run past that and
    // leave the balls overlapping, so the step is cut to the distance left.
    EXPECT_EQ(frontBall->positionInPath - rearBall->positionInPath, kBall) << "the last step stops exactly at contact";
    // Only two reds met, so the chains were joined, and the joined chain bounces back.
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{2, 1, 1, 3}}));
    WChain* joined = TestLevel::ChainAt(path, 0);
    EXPECT_EQ(joined->causeOfMovement, WChain::BACKAFTERNOCOMBO);
    EXPECT_EQ(joined->StoredSpeed(), -140) << "the recoil starts from the arriving speed, capped";
}

TEST_F(ChainPrograms, SlowSpeedOnlyNearTheHoleInForwardFlow) {
    WChain chain(nullptr);
    chain.SetSetSpeedForward(30);
    chain.nearbyHole = true;
    WMain::GF(WMain::GameFlow::FORWARD);
    // The slow speed is chosen when Speed() is read and does not replace the stored 30, which
    // comes back as soon as the flow or nearbyHole changes.
    EXPECT_EQ(chain.Speed(), WMain::SlowSpeed);
    WMain::GF(WMain::GameFlow::BACKWARD);
    EXPECT_EQ(chain.Speed(), 30);
    chain.nearbyHole = false;
    WMain::GF(WMain::GameFlow::FORWARD);
    EXPECT_EQ(chain.Speed(), 30);
}

TEST_F(ChainPrograms, ACopyCarriesTheSameProgramsBoundToItself) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
    auto previous = WChain::Make(path->chainOfAllBalls.get());
    WChain source(path->chainOfAllBalls.get());
    source.SetSetBackwardAfterNoCOMBO(-100, 30);
    source.MaxSpeed = -77;
    WChain copy(path->chainOfAllBalls.get(), source, previous);
    EXPECT_EQ(copy.fixedUpdateBeforeName, source.fixedUpdateBeforeName);
    EXPECT_EQ(copy.fixedUpdateAfterName, source.fixedUpdateAfterName);
    EXPECT_EQ(copy.previousChain, previous);
    // The combo target becomes the chain passed in as previous, not the target held by the source.
    EXPECT_EQ(copy.comboTargetChain, previous);
    EXPECT_EQ(copy.MaxSpeed, -77);
    copy.MyFixedUpdateBefore();
    // -100 + 20 = -80 on the copy only. A step still bound to the source would have changed the
    // source's speed instead.
    EXPECT_EQ(copy.StoredSpeed(), -80);
    EXPECT_EQ(source.StoredSpeed(), -100) << "the copy's program runs on the copy";
}

TEST(ChainTexts, CausesOfMovementAreNamedInTheirOrder) {
    EXPECT_EQ(WChain::CauseOfMovementToString(33), " FORWARD COMBOBACKWARD");
    // Zero sets no flag but still gives a name. Each name brings its own leading space, so the
    // text begins with one.
    EXPECT_EQ(WChain::CauseOfMovementToString(0), " NOMOVEMENT");
    EXPECT_EQ(WChain::CauseOfMovementToString(7), " FORWARD BACKWARD SLOW");
    EXPECT_EQ(WChain::CauseOfMovementToString(16 | 8), " BALLINSERTING BACKAFTERNOCOMBO");
}

TEST_F(ChainPrograms, WouldJoinMakeRunCountsExactKindsAtTheSeam) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(40000));
    auto a = level->AddChain(path, 1000, {2, 1, 1});
    auto b = level->AddChain(path, 8000, {1, 3});
    auto c = level->AddChain(path, 16000, {101, 1});
    auto d = level->AddChain(path, 24000, {600});
    // Two 1s at the end of a and one 1 at the start of b make three in a row.
    EXPECT_TRUE(WChain::WouldJoinMakeRun(a.get(), b.get()));
    EXPECT_FALSE(WChain::WouldJoinMakeRun(a.get(), c.get())) << "exact kinds only: red_reverse is not red here";
    // Only two balls meet here, a 1 and a 600, yet the answer is true, so 600 is not counted like
    // an ordinary kind.
    EXPECT_TRUE(WChain::WouldJoinMakeRun(c.get(), d.get()));
    EXPECT_FALSE(WChain::WouldJoinMakeRun(nullptr, b.get()));
}

}  // namespace
}  // namespace level_test
