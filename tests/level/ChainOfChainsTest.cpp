// Laying out and moving the chains of a path, the flow speed reset, splits and joins.
#include "LevelCoreTest.h"

namespace level_test {
namespace {

class ChainOfChains : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(60000));
        chains = path->chainOfAllBalls.get();
    }
    WLevelPath* path = nullptr;
    WChainOfChains* chains = nullptr;
};

TEST_F(ChainOfChains, AnEmptyPathDoesNothingAndItsFirstBallMakesAChain) {
    chains->MoveAllBalls();
    chains->SetSpeedByGameFlow();
    EXPECT_EQ(chains->Count(), 0);
    chains->AddFirst(level->PathBall(path, WBallType::red, 0));
    ASSERT_EQ(chains->Count(), 1);
    EXPECT_EQ(chains->First()->Value->Count(), 1);
}

TEST_F(ChainOfChains, MovingLaysEveryChainOutOneBallApartFromItsFirstBall) {
    auto chain = level->AddChain(path, 2000, {1, 2, 3}, 30, WChain::FORWARD);
    chain->Last()->Value->positionInPath = 9999;  // drifted: laid out again from the first ball
    chains->MoveAllBalls();
    std::vector<int> at;
    for (auto* n = chain->First(); n; n = n->Next()) at.push_back(n->Value->positionInPath);
    EXPECT_EQ(at, (std::vector<int>{2030, 2670, 3310}));
    // Balls lie on their samples, nearer the viewer the further along they are.
    WBall* first = chain->First()->Value;
    EXPECT_FLOAT_EQ(first->transform()->position().x, path->pathCordinatesArray[2030][0]);
    EXPECT_FLOAT_EQ(first->transform()->localPosition().z, 3.0f - 2030.0f * 3.0f / 60000.0f);
    EXPECT_FLOAT_EQ(first->material.mainTextureOffset.x, -2030.0f / 3000.0f * 4.0f);
}

struct FlowCase {
    const char* name;
    WMain::GameFlow flow;
    bool compatibleSeam;       // between chains 1 and 2
    std::vector<int> speeds;   // after the reset, chains 0..2
    std::vector<int> causes;
};

class FlowReset : public ChainOfChains, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowReset, SetsTheSimplyMovingChainsByTheFlow) {
    const FlowCase& c = GetParam();
    WMain::ForwardSpeed = 30;
    WMain::SlowSpeed = 15;
    WMain::BackwardSpeed = -45;
    level->AddChain(path, 1000, {1, 2}, 7, WChain::FORWARD);
    level->AddChain(path, 5000, {3, c.compatibleSeam ? 103 : 4}, 7, WChain::NOMOVEMENT);
    level->AddChain(path, 9000, {c.compatibleSeam ? 3 : 5, 6}, 7, WChain::NOMOVEMENT);
    WMain::GF(c.flow);
    chains->SetSpeedByGameFlow();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(TestLevel::ChainAt(path, i)->StoredSpeed(), c.speeds[i]) << c.name << " chain " << i;
        EXPECT_EQ(TestLevel::ChainAt(path, i)->causeOfMovement, c.causes[i]) << c.name << " chain " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flows, FlowReset,
    ::testing::Values(
        FlowCase{"forward", WMain::GameFlow::FORWARD, false, {30, 0, 0}, {1, 0, 0}},
        FlowCase{"forward, rear ball of chain 2 matches", WMain::GameFlow::FORWARD, true, {30, 0, 0}, {1, 0, 32}},
        FlowCase{"slow moves forward at the slow speed", WMain::GameFlow::SLOW, false, {15, 0, 0}, {1, 0, 0}},
        FlowCase{"standing", WMain::GameFlow::STANDING, false, {0, 0, 0}, {0, 0, 0}},
        FlowCase{"backward rolls the last chain back", WMain::GameFlow::BACKWARD, false, {0, 0, -45}, {0, 0, 4}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(ChainOfChains, ABusyChainKeepsItsProgramButStillServesAsTheChainBehind) {
    auto inserting = level->AddChain(path, 1000, {1, 2}, 0, WChain::BALLINSERTING);
    inserting->SetSpeedUpInsertBall_Angle();
    inserting->causeOfMovement = WChain::BALLINSERTING;
    level->AddChain(path, 5000, {2, 3});
    WMain::GF(WMain::GameFlow::FORWARD);
    chains->SetSpeedByGameFlow();
    EXPECT_EQ(inserting->fixedUpdateBeforeName, "SetSpeedUpInsertBallUpdateBefore_Angle");
    EXPECT_EQ(TestLevel::ChainAt(path, 1)->causeOfMovement, WChain::COMBOBACKWARD);
}

TEST_F(ChainOfChains, BackwardFlowWithTheLastChainInsertingRollsTheChainBeforeIt) {
    WMain::BackwardSpeed = -45;
    level->AddChain(path, 1000, {1, 2});
    auto before = level->AddChain(path, 5000, {3, 4}, 0, WChain::NOMOVEMENT);
    auto last = level->AddChain(path, 9000, {5, 6}, 0, WChain::BALLINSERTING);
    last->SetSpeedUpInsertBall_Angle();
    last->causeOfMovement = WChain::BALLINSERTING;
    WMain::GF(WMain::GameFlow::BACKWARD);
    chains->SetSpeedByGameFlow();
    EXPECT_EQ(before->StoredSpeed(), -45);
    EXPECT_EQ(before->causeOfMovement, WChain::BACKWARD);
    EXPECT_EQ(last->causeOfMovement, WChain::BALLINSERTING);
    EXPECT_FALSE(last->fixedUpdateBeforeName.empty());
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->causeOfMovement, WChain::NOMOVEMENT);
}

TEST_F(ChainOfChains, BallsPushedOutOfTheStartVanishAtTheEndOfTheTickAndWaitToComeBack) {
    WMain::GF(WMain::GameFlow::BACKWARD);
    auto chain = level->AddChain(path, 20, {1, 12, 3, 4}, -700, WChain::BACKWARD);
    WBall* green = chain->First()->Next()->Next()->Value;
    // The second ball carries a firefly.
    chain->First()->Next()->Value->fireflySprite =
        engine::GameObject::Create("Firefly", chain->First()->Next()->Value->transform());
    const int created = main->ballsCreated = 10;
    level->Tick();
    // Balls 1..3 ended below index 0 (20 - 700 + 640 k for k = 0, 1); the third one at 580.
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{3, 4}}));
    EXPECT_EQ(path->reversedBalls, (std::vector<WBallType>{WBallType::red, WBallType::blue_firefly}));
    EXPECT_EQ(main->ballsCreated, created - 2);
    EXPECT_TRUE(green->ballState == WBall::BallState::INPATH);
    EXPECT_FALSE(WEndLevel::BallLeftPath);
}

TEST_F(ChainOfChains, SplitsAtTheEndsOfAChain) {
    auto chain = level->AddChain(path, 1000, {1, 2, 3});
    chains->SplitRightAfter(chain.get(), chain->Last()->Value);
    EXPECT_EQ(chains->newChainRight->Count(), 0);
    EXPECT_EQ(chain->Count(), 3);
    WBall* first = chain->First()->Value;
    chains->SplitRightBefore(chain.get(), first);
    EXPECT_EQ(chain->Count(), 0);
    ASSERT_EQ(chains->newChainRight->Count(), 3);
    EXPECT_EQ(chains->newChainRight->First()->Value, first);
    EXPECT_EQ(first->Chain(), chains->newChainRight.get());
}

TEST_F(ChainOfChains, SplitOverCutsAChainInThree) {
    auto chain = level->AddChain(path, 1000, {1, 2, 3, 4, 5});
    WBall* left = chain->First()->Next()->Value;
    WBall* right = chain->Last()->Previous()->Value;
    EXPECT_TRUE(chains->SplitOver(path->chainOfAllBalls->First(), left, right));
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1}, {2, 3, 4}, {5}}));
}

TEST_F(ChainOfChains, JoinsMoveEveryBallAndKeepTheDrivenChainsMovement) {
    auto a = level->AddChain(path, 1000, {1, 2}, 30, WChain::FORWARD);
    auto b = level->AddChain(path, 2280, {3, 4});
    b->insertingRight = true;
    chains->CombineWithNext(chains->First());
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 2, 3, 4}, {}}));
    EXPECT_EQ(a->StoredSpeed(), 30);
    EXPECT_FALSE(b->insertingRight);
    EXPECT_TRUE(WRechainer::destroyedThisTick) << "a join asks for a rebuild";
    auto c = level->AddChain(path, 9000, {5});
    chains->CombineWithPrevious(chains->Last());
    EXPECT_EQ(c->Count(), 1) << "the emptied chain before it gives nothing";
    level->Tick();
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 2, 3, 4}, {5}})) << "the rebuild drops the empty chain";
}

TEST_F(ChainOfChains, CountOfBallsStopsAtAChainThatReachedTheHole) {
    level->AddChain(path, 1000, {1, 2});
    level->AddChain(path, 59999, {3});
    level->AddChain(path, 58000, {4});
    EXPECT_EQ(chains->CountOfBalls(), 2);
    TestLevel::ChainAt(path, 0)->First()->Value->positionInPath = 59999;
    EXPECT_EQ(chains->CountOfBalls(), 0);
}

TEST_F(ChainOfChains, RandomPlainBallSkipsFrozenGummySpecialAndDressedBalls) {
    auto chain = level->AddChain(path, 1000, {1, 2, 604, 3});
    auto* n = chain->First();
    n->Value->frozen = 2;
    n->Next()->Value->gummy = true;
    n->Next()->Next()->Next()->Value->IsSpecialEffectAttached = true;
    EXPECT_EQ(chains->GetRandomNonspecialBall(), nullptr);
    n->Value->frozen = 0;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(chains->GetRandomNonspecialBall(), n->Value);
}

}  // namespace
}  // namespace level_test
