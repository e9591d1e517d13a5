// Matches at the seams between chains, the collision table and the order check.
#include "LevelCoreTest.h"

#include "core/LogManager.h"

namespace level_test {
namespace {

class Matching : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(60000));
        chains = path->chainOfAllBalls.get();
    }
    // Two chains whose seam balls touch: the rear one's last ball at 10000.
    std::pair<std::shared_ptr<WChain>, std::shared_ptr<WChain>> Pair(std::initializer_list<int> rear,
                                                                     std::initializer_list<int> front, int rearCause,
                                                                     int frontCause) {
        const int rearFirst = 10000 - (static_cast<int>(rear.size()) - 1) * kBall;
        auto r = level->AddChain(path, rearFirst, rear, 0, rearCause);
        auto f = level->AddChain(path, 10000 + kBall, front, 0, frontCause);
        return {r, f};
    }
    WLevelPath* path = nullptr;
    WChainOfChains* chains = nullptr;
};

TEST_F(Matching, ARejoinOfOneColourFamilyDestroysTheRunAndCountsACombo) {
    auto [r, f] = Pair({2, 1, 1}, {101, 1, 3}, WChain::NOMOVEMENT, WChain::COMBOBACKWARD);
    level->Tick();
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{2}, {3}}));
    EXPECT_EQ(main->scoreInCurrentLevel, 4 * 50 + 1000) << "four balls, scored as the first combo";
    EXPECT_EQ(main->comboCounter, 1);
}

TEST_F(Matching, ARejoinSeamOfFireBallsNeverMatches) {
    Pair({600, 600}, {600, 2}, WChain::NOMOVEMENT, WChain::COMBOBACKWARD);
    level->Tick();
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{600, 600, 600, 2}}));
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
}

TEST_F(Matching, AFrozenBallEndsTheRun) {
    auto [r, f] = Pair({1, 1, 1, 1}, {1, 3}, WChain::NOMOVEMENT, WChain::COMBOBACKWARD);
    WBall* frozen = r->First()->Next()->Value;
    frozen->frozen = 2;
    level->Tick();
    // Only the two reds in front of the frozen one and the red beyond the seam go.
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 1}, {3}}));
    EXPECT_EQ(frozen->frozen, 2);
}

TEST_F(Matching, AGummyBallInARunLosesItsGumAndStays) {
    auto [r, f] = Pair({3, 1, 1, 1}, {1, 1, 4}, WChain::NOMOVEMENT, WChain::COMBOBACKWARD);
    WBall* gummy = r->First()->Next()->Next()->Value;
    gummy->gummy = true;
    level->Tick();
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{3}, {1}, {4}}));
    EXPECT_FALSE(gummy->gummy);
    EXPECT_EQ(main->scoreInCurrentLevel, 5 * 50 + 1000) << "the tally counts the whole run of five";
}

TEST_F(Matching, AShotMatchInForwardFlowStopsTheFrontChainWhileTheRearOneIsDrivenOn) {
    WMain::GF(WMain::GameFlow::FORWARD);
    auto [r, f] = Pair({2, 1, 1}, {1, 3}, WChain::BALLINSERTED, WChain::NOMOVEMENT);
    r->Speed(30);
    main->shooterFlyingBall = r->Last()->Value;
    main->insertedBall = WBallType::red;
    main->comboCounter = 2;
    level->Tick();
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{2}, {3}}));
    EXPECT_EQ(main->comboCounter, 0) << "a shot's match starts a new combo count";
    WChain* rear = TestLevel::ChainAt(path, 0);
    WChain* front = TestLevel::ChainAt(path, 1);
    EXPECT_EQ(front->StoredSpeed(), 0);
    EXPECT_EQ(front->causeOfMovement, WChain::NOMOVEMENT);
    EXPECT_EQ(rear->causeOfMovement, WChain::BACKAFTERNOCOMBO);
    const int gap = TestLevel::FirstIndex(front) - TestLevel::LastIndex(rear);
    level->Ticks(3);
    EXPECT_LT(TestLevel::FirstIndex(front) - TestLevel::LastIndex(rear), gap) << "the rear chain closes the gap";
}

TEST_F(Matching, BackwardFlowJoinWithoutMatchRollsBackOnlyWhenLast) {
    WMain::BackwardSpeed = -45;
    WMain::GF(WMain::GameFlow::BACKWARD);
    auto [r, f] = Pair({1, 2}, {3, 4}, WChain::NOMOVEMENT, WChain::BACKWARD);
    chains->DoCombo(chains->First(), false, false);
    EXPECT_EQ(f->Count(), 4);
    EXPECT_EQ(f->StoredSpeed(), -45);
    EXPECT_EQ(f->causeOfMovement, WChain::BACKWARD);

    auto [r2, f2] = Pair({1, 2}, {3, 4}, WChain::NOMOVEMENT, WChain::BACKWARD);
    level->AddChain(path, 40000, {5});
    auto* node = chains->Find(r2).get();
    chains->DoCombo(node, false, false);
    EXPECT_EQ(f2->StoredSpeed(), 0) << "not the last chain: it stands";
}

// The collision table, read off the chains right after it ran (forward flow, seam colours that
// do not match, the rear chain first on its path).
struct CollisionCase {
    int rearCause;
    int frontCause;
    bool frontSpecial;
    const char* outcome;  // "rear": all balls in the rear chain; "front": all in the front one; "none"
    int rearCauseAfter;
    int frontCauseAfter;
};

class CollisionTable : public Matching, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(CollisionTable, JoinsOrTestsTouchingChains) {
    const CollisionCase& c = GetParam();
    auto [r, f] = Pair({2, 1}, {c.frontSpecial ? 604 : 3, 4}, c.rearCause, c.frontCause);
    WMain::collisionHandled.assign(2, false);
    chains->CheckComboAndCollision(false);
    const std::string outcome = r->Count() == 4 ? "rear" : f->Count() == 4 ? "front" : "none";
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(r->causeOfMovement, c.rearCauseAfter);
    EXPECT_EQ(f->causeOfMovement, c.frontCauseAfter);
    EXPECT_TRUE(WMain::collisionHandled[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, CollisionTable,
    ::testing::Values(
        CollisionCase{0, 0, false, "rear", 0, 0},          // 0: standing chains join
        CollisionCase{1, 0, false, "rear", 1, 0},          // a driven chain absorbs a standing one
        CollisionCase{0, 1, false, "front", 0, 1},         // the driven front chain takes the rear one
        CollisionCase{16, 0, false, "rear", 16, 0},        // a recoiling chain absorbs the one ahead
        CollisionCase{4, 0, false, "rear", 1, 0},          // 4: tested, no match, joined and driven
        CollisionCase{4, 0, true, "front", 4, 0},          // 4 with a special at the seam: rear joins front
        CollisionCase{8, 0, false, "rear", 8, 0},          // the inserting rear part joins
        CollisionCase{0, 8, false, "none", 0, 8},          // a front part opening its slot is left alone
        CollisionCase{1, 8, false, "none", 1, 8},          // 9
        CollisionCase{0, 32, false, "rear", 16, 0},        // rolled back onto the rear chain: rejoin, bounce
        CollisionCase{32, 0, false, "rear", 1, 0},         // 32 on the rear side: tested without a bounce
        CollisionCase{64, 0, false, "rear", 64, 0},        // a settled insertion joins
        CollisionCase{0, 64, false, "rear", 1, 0},         // 64 on the front side: tested
        CollisionCase{1, 6, false, "none", 1, 6}));        // 7: unknown, only logged

TEST_F(Matching, AnUnknownCombinationOnlyLogs) {
    LogManager::SetLogToConsole(true);
    Pair({2, 1}, {3, 4}, WChain::FORWARD, WChain::SLOW | WChain::BACKWARD);
    chains->CheckComboAndCollision(false);
    EXPECT_TRUE(m_log->Contains("Error: Unknown type of chain collision FORWARD BACKWARD SLOW"));
    LogManager::SetLogToConsole(false);
}

TEST_F(Matching, JoinOnlyJoinsEveryTouchingPair) {
    Pair({1, 1}, {1, 3}, WChain::NOMOVEMENT, WChain::COMBOBACKWARD);
    chains->CheckComboAndCollision(true);
    EXPECT_EQ(chains->First()->Value->Count(), 4) << "no match test in the end run";
}

TEST_F(Matching, TheOrderCheckSkipsPairsTheTableHandledUnlessToldTo) {
    // Overlapping chains (the table's state test fails: a ball still turning in).
    auto [r, f] = Pair({1, 1}, {1, 3}, WChain::NOMOVEMENT, WChain::NOMOVEMENT);
    f->First()->Value->positionInPath -= 100;
    WMain::collisionHandled.assign(2, false);
    WMain::collisionHandled[0] = true;
    WChainChecker::CheckOrder(chains, false);
    EXPECT_EQ(r->Count(), 2);
    WChainChecker::CheckOrder(chains, true);
    EXPECT_EQ(r->Count(), 2);
    EXPECT_EQ(main->comboCounter, 1) << "tested with the seam's own colour: three reds";
    EXPECT_TRUE(r->First()->Value->IsForDestroying);
}

TEST_F(Matching, TheOrderCheckLeavesInsertionsAloneUntilTheLevelEnds) {
    auto [r, f] = Pair({1, 1}, {1, 3}, WChain::NOMOVEMENT, WChain::BALLINSERTING);
    f->First()->Value->positionInPath -= 100;
    WMain::collisionHandled.assign(2, false);
    WChainChecker::CheckOrder(chains, false);
    EXPECT_FALSE(r->First()->Value->IsForDestroying);
    WEndLevel::endReached = true;
    WChainChecker::CheckOrder(chains, false);
    EXPECT_TRUE(r->First()->Value->IsForDestroying);
}

}  // namespace
}  // namespace level_test
