// Laying out and moving the chains of a path, the flow speed reset, splits and joins.
#include "LevelCoreTest.h"

namespace level_test {
namespace {

// Fixture with one straight path of 60000 samples, so valid indices run from 0 to 59999. Tests put
// chains on it at chosen indices and then either call one WChainOfChains operation directly or run
// a whole level tick. Positions are path indices, and touching balls lie 640 indices apart.
class ChainOfChains : public LevelCoreTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the next line already uses the inherited level.
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(60000));
        // A borrowed pointer: the path keeps ownership, so chains may be used only as long as path
        // holds this object.
        chains = path->chainOfAllBalls.get();
    }
    WLevelPath* path = nullptr;
    WChainOfChains* chains = nullptr;
};

// Moving and resetting speeds must cope with a path that has no chain. AddFirst then has no chain
// to extend and must make one, with the ball inside it.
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
    // The first ball moves by the chain's speed, 2000 + 30 = 2030, and the others follow at 2030 +
    // 640 = 2670 and 2030 + 1280 = 3310. The planted 9999 leaves no trace, as a follower's place
    // comes from the first ball and not from its own old index.
    EXPECT_EQ(at, (std::vector<int>{2030, 2670, 3310}));
    // Balls lie on their samples, nearer the viewer the further along they are.
    WBall* first = chain->First()->Value;
    EXPECT_FLOAT_EQ(first->transform()->position().x, path->pathCordinatesArray[2030][0]);
    // Depth falls in a straight line from 3 at index 0 towards 0 at the path's end. At index 2030
    // of 60000 that is 3 - 0.1015 = 2.8985.
    EXPECT_FLOAT_EQ(first->transform()->localPosition().z, 3.0f - 2030.0f * 3.0f / 60000.0f);
    EXPECT_FLOAT_EQ(first->material.mainTextureOffset.x, -2030.0f / 3000.0f * 4.0f);
}

// Most of a chain's balls take the plain move; a ball whose move is not plain takes the full
// move, wherever it lies in its chain, and the balls after it go on as before. The third ball
// of six is disturbed; the chain rolls its textures, and the places are the divisions' floats.
struct DisturbedBallCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. One
    // that captured a variable would no longer convert to this type.
    void (*disturb)(WBall*);
    bool endGame = false;
};

class DisturbedBall : public ChainOfChains, public ::testing::WithParamInterface<DisturbedBallCase> {};

// Two moves are made and the third ball is disturbed between them. Each case then checks that this
// ball is repaired, held back or taken out as its state demands, and that its five neighbours get
// exactly the values of an undisturbed move.
TEST_P(DisturbedBall, TakesTheFullMoveAndTheOthersTheirPlainOne) {
    const DisturbedBallCase& c = GetParam();
    auto chain = level->AddChain(path, 2000, {1, 2, 3, 1, 2, 3}, 30, WChain::BALLINSERTING);
    // Each move rolls the texture by 5 * -0.0004 = -0.002. This is separate from the chain's path
    // speed of 30, which sets the positions.
    chain->ballInsertingSpeed = 5;
    std::vector<WBall*> balls;
    for (auto* n = chain->First(); n; n = n->Next()) balls.push_back(n->Value);
    // Set before both moves, since it decides how a ball that has not settled is treated in the
    // second one.
    WEndLevel::endReached = c.endGame;
    chains->MoveAllBalls();  // every ball turned and placed once
    WBall* odd = balls[2];
    c.disturb(odd);
    // Read after the disturbance, so the unsettled case compares with the place the ball held just
    // before the second move.
    const engine::Vector3 oddBefore = odd->transform()->localPosition();
    chains->MoveAllBalls();
    // A std::string makes the comparisons below compare text. Using == on the const char* itself
    // would compare addresses.
    const std::string name = c.name;
    for (size_t k = 0; k < balls.size(); ++k) {
        WBall* ball = balls[k];
        // Two moves at speed 30 bring the first ball to 2060, and the disturbed one, k = 2, to
        // 2060 + 1280 = 3340. A parked ball keeps its slot in this count too, so the balls ahead
        // of it do not close up during the move.
        const int at = 2060 + static_cast<int>(k) * kBall;
        EXPECT_EQ(ball->positionInPath, at) << c.name << " ball " << k;
        EXPECT_EQ(ball->IsForDestroying, name == "parked" && ball == odd) << c.name << " ball " << k;
        if (name == "parked" && ball == odd) {
            EXPECT_EQ(ball->textureOffsetX, 5 * -0.0004f) << "rolled once, before it was parked";
            continue;
        }
        // These are exact float comparisons, not approximate ones. The expected values must
        // therefore keep this form: adding the same step twice from zero gives exactly twice the
        // step, while a reordered formula could differ in the last bit.
        EXPECT_EQ(ball->textureOffsetX, 2 * (5 * -0.0004f)) << c.name << " ball " << k;
        EXPECT_EQ(ball->material.mainTextureOffset.x, -static_cast<float>(at) / 3000.0f * 4.0f) << c.name << " ball " << k;
        EXPECT_TRUE(ball->gameObject()->activeSelf()) << c.name << " ball " << k;
        // The path is straight, so identity is the right rotation. For the ball that was turned by
        // 40 this proves that the move noticed the foreign rotation and set its own again.
        EXPECT_TRUE(ball->transform()->localRotation() == engine::Quaternion::identity()) << c.name << " ball " << k;
        const auto& s = path->pathCordinatesArray[static_cast<size_t>(at)];
        const engine::Vector3 placed{s[0], s[1], 3.0f - static_cast<float>(at) * 3.0f / 60000.0f};
        // A ball still in FLYINGINPATH gets its new index but keeps its old place on screen. With
        // endReached set, the same state takes the other branch: the ball is placed and becomes
        // INPATH.
        if (name == "unsettled" && ball == odd) {
            EXPECT_EQ(ball->transform()->localPosition(), oddBefore) << "not placed before it settles";
        } else {
            EXPECT_EQ(ball->transform()->localPosition(), placed) << c.name << " ball " << k;
            EXPECT_TRUE(ball->ballState == WBall::BallState::INPATH) << c.name << " ball " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, DisturbedBall,
    ::testing::Values(
        DisturbedBallCase{"parked", [](WBall* b) { b->transform()->setPosition(WGameSettings::positionOfDeadBalls); }},
        DisturbedBallCase{"turned_by_something_else",
                          [](WBall* b) { b->transform()->setLocalRotation(engine::Quaternion::AngleAxis(40.0f, {0, 0, 1})); }},
        DisturbedBallCase{"hidden", [](WBall* b) { b->gameObject()->SetActive(false); }},
        DisturbedBallCase{"unsettled", [](WBall* b) { b->ballState = WBall::BallState::FLYINGINPATH; }},
        DisturbedBallCase{"unsettled_at_the_end_of_the_game",
                          [](WBall* b) { b->ballState = WBall::BallState::FLYINGINPATH; }, true},
        DisturbedBallCase{"watched_by_the_layout", [](WBall* b) { b->transform()->WatchForLayout(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// On a bend every ball turns to its own sample's angle each move.
TEST_F(ChainOfChains, BallsOnABendTurnToTheirSamplesAngles) {
    // This second path has its own chain list, so the loop below moves that list and not the
    // fixture's chains.
    WLevelPath* loop = level->AddPath(TestLevel::Loop(10.0f));
    auto chain = level->AddChain(loop, 3000, {1, 2, 3, 4}, 30, WChain::FORWARD);
    for (int tick = 0; tick < 2; ++tick) loop->chainOfAllBalls->MoveAllBalls();
    for (auto* n = chain->First(); n; n = n->Next()) {
        WBall* ball = n->Value;
        // The third value of a sample is the path's angle there, which the ball takes as its
        // rotation about the z axis.
        const float angle = loop->pathCordinatesArray[static_cast<size_t>(ball->positionInPath)][2];
        EXPECT_TRUE(ball->transform()->localRotation() == engine::Quaternion::AngleAxis(angle, {0, 0, 1}))
            << "at " << ball->positionInPath;
    }
    EXPECT_EQ(chain->Last()->Value->positionInPath, 3060 + 3 * kBall);
}

// A ball's move that calls out (here: coming back into play, whose callbacks park the ball
// behind it) can change the balls after it: they are tested as they stand then.
class ParksTheNextBall : public engine::Component {
public:
    WBall* next = nullptr;
    // The check for null matters because next is assigned only after AddComponent has returned, so
    // the callback must do nothing if it runs before that.
    void OnEnable() override {
        if (next) next->transform()->setPosition(WGameSettings::positionOfDeadBalls);
    }
};

TEST_F(ChainOfChains, ABallParkedByTheMoveOfOneBeforeItInItsChainIsTakenOut) {
    auto chain = level->AddChain(path, 1000, {1, 2, 3}, 30, WChain::FORWARD);
    WBall* first = chain->First()->Value;
    WBall* second = chain->First()->Next()->Value;
    WBall* third = chain->Last()->Value;
    // Switched off before the component is added, so that OnEnable runs when the move brings the
    // ball back, with next already set.
    first->gameObject()->SetActive(false);
    first->gameObject()->AddComponent<ParksTheNextBall>()->next = second;
    chains->MoveAllBalls();
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(first->IsForDestroying);
    EXPECT_TRUE(second->IsForDestroying) << "parked by the first ball's move";
    EXPECT_FALSE(third->IsForDestroying);
    // The third ball still counts the parked one as a slot: 1000 + 2 * 640 + 30 = 2310. It must
    // also be placed there, which shows that the move goes on after taking a ball out.
    EXPECT_EQ(third->positionInPath, 1000 + 2 * kBall + 30);
    EXPECT_EQ(third->transform()->localPosition().x, path->pathCordinatesArray[size_t(third->positionInPath)][0]);
}

struct FlowCase {
    const char* name;
    WMain::GameFlow flow;
    bool compatibleSeam;       // between chains 1 and 2
    // Chain 0 is the one nearest the path's start. The causes are numeric flags: 1 is FORWARD and
    // 32 is COMBOBACKWARD.
    std::vector<int> speeds;   // after the reset, chains 0..2
    std::vector<int> causes;
};

class FlowReset : public ChainOfChains, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowReset, SetsTheSimplyMovingChainsByTheFlow) {
    const FlowCase& c = GetParam();
    WMain::ForwardSpeed = 30;
    WMain::SlowSpeed = 15;
    WMain::BackwardSpeed = -45;
    // All three chains start at speed 7, a value no case expects, so a chain that the reset
    // skipped shows up as a failure.
    level->AddChain(path, 1000, {1, 2}, 7, WChain::FORWARD);
    // With a compatible seam, chain 1 ends in 103 and chain 2 begins with 3, so the match is
    // accepted across two different kinds. Otherwise 4 faces 5 and nothing is attracted.
    level->AddChain(path, 5000, {3, c.compatibleSeam ? 103 : 4}, 7, WChain::NOMOVEMENT);
    level->AddChain(path, 9000, {c.compatibleSeam ? 3 : 5, 6}, 7, WChain::NOMOVEMENT);
    WMain::GF(c.flow);
    chains->SetSpeedByGameFlow();
    for (int i = 0; i < 3; ++i) {
        // The stored speed is read because Speed() can answer with the slow speed near the hole.
        // In the matching case chain 2 has cause 32 but still stores 0, as the reset only starts
        // the pull.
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
        // Test names may hold only letters, digits and underscores, so the commas and spaces of
        // the case names are replaced. The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The reset must not overwrite a chain that is busy inserting a ball. Its last ball, a 2, still
// faces the 2 that opens the next chain, so that next chain is set to roll back towards it.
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

// In backward flow the last chain normally gets the backward speed. Here it is busy, so the chain
// before it gets -45 instead, while the first chain stays without movement.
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
    // One move of -700 takes the first ball to 20 - 700 = -680 and the second to -40, both below
    // the path's first index.
    auto chain = level->AddChain(path, 20, {1, 12, 3, 4}, -700, WChain::BACKWARD);
    WBall* green = chain->First()->Next()->Next()->Value;
    // The second ball carries a firefly.
    chain->First()->Next()->Value->fireflySprite =
        engine::GameObject::Create("Firefly", chain->First()->Next()->Value->transform());
    const int created = main->ballsCreated = 10;
    level->Tick();
    // Balls 1..3 ended below index 0 (20 - 700 + 640 k for k = 0, 1); the third one at 580.
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{3, 4}}));
    // The list keeps the balls in chain order, and the second one is stored as blue_firefly, so
    // what it carried is not lost when the ball goes.
    EXPECT_EQ(path->reversedBalls, (std::vector<WBallType>{WBallType::red, WBallType::blue_firefly}));
    // Both balls are taken off the created count, 10 - 2 = 8, to match the two now waiting in
    // reversedBalls.
    EXPECT_EQ(main->ballsCreated, created - 2);
    EXPECT_TRUE(green->ballState == WBall::BallState::INPATH);
    EXPECT_FALSE(WEndLevel::BallLeftPath);
}

TEST_F(ChainOfChains, SplitsAtTheEndsOfAChain) {
    auto chain = level->AddChain(path, 1000, {1, 2, 3});
    // Splitting after the last ball leaves nothing for the right part. The result is still an
    // empty chain in newChainRight and not null, so Count() can be called on it.
    chains->SplitRightAfter(chain.get(), chain->Last()->Value);
    EXPECT_EQ(chains->newChainRight->Count(), 0);
    EXPECT_EQ(chain->Count(), 3);
    WBall* first = chain->First()->Value;
    // Splitting before the first ball is the opposite extreme: all three balls go right and the
    // old chain is left empty. This call also replaces the earlier content of newChainRight.
    chains->SplitRightBefore(chain.get(), first);
    EXPECT_EQ(chain->Count(), 0);
    ASSERT_EQ(chains->newChainRight->Count(), 3);
    EXPECT_EQ(chains->newChainRight->First()->Value, first);
    // The ball's own link to its chain must follow the split, or later lookups through Chain()
    // would reach the emptied one.
    EXPECT_EQ(first->Chain(), chains->newChainRight.get());
}

TEST_F(ChainOfChains, SplitOverCutsAChainInThree) {
    auto chain = level->AddChain(path, 1000, {1, 2, 3, 4, 5});
    WBall* left = chain->First()->Next()->Value;
    WBall* right = chain->Last()->Previous()->Value;
    // Both named balls belong to the middle part: left is 2 and right is 4, which gives {1}, {2,
    // 3, 4} and {5}. This call takes the chain's list node, while the two splits above take the
    // chain itself.
    EXPECT_TRUE(chains->SplitOver(path->chainOfAllBalls->First(), left, right));
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1}, {2, 3, 4}, {5}}));
}

TEST_F(ChainOfChains, JoinsMoveEveryBallAndKeepTheDrivenChainsMovement) {
    auto a = level->AddChain(path, 1000, {1, 2}, 30, WChain::FORWARD);
    auto b = level->AddChain(path, 2280, {3, 4});
    b->insertingRight = true;
    chains->CombineWithNext(chains->First());
    // The second chain stays in the list, empty, until the next rebuild. Code that walks the
    // chains between a join and that rebuild must accept a chain without balls.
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
    // 59999 is the last index of a path with 60000 samples.
    level->AddChain(path, 59999, {3});
    level->AddChain(path, 58000, {4});
    // Counting runs from the first chain and stops at the second, so the ball at 58000 is left out
    // although it has not reached the end.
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
    // Each ball is ruled out for a different reason, so the result is null and callers must be
    // ready for that.
    EXPECT_EQ(chains->GetRandomNonspecialBall(), nullptr);
    n->Value->frozen = 0;
    // The pick is random, so it is repeated. With a single eligible ball every draw must return
    // it.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(chains->GetRandomNonspecialBall(), n->Value);
}

}  // namespace
}  // namespace level_test
