// The shot ball: hitting a chain, the hit limits, the side it goes in on, turning into its slot
// and the match it makes there.
#include "LevelCoreTest.h"

#include "level_features/WBallsDestroyer.h"

namespace level_test {
namespace {

// Lays one straight path in a standing flow, so that no flow speed is added while a hit is
// examined. The container pointer is taken once in SetUp; a rebuild replaces the container, so a
// test that ticks through a destruction must fetch it again before using it.
class Shot : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        WMain::GF(WMain::GameFlow::STANDING);
        path = level->AddPath(TestLevel::Straight(30000));
        chains = path->chainOfAllBalls.get();
    }
    engine::Vector2 At(int index) const {
        const auto& s = path->pathCordinatesArray[static_cast<size_t>(index)];
        return {s[0], s[1]};
    }
    // A red shot ball at the given offset from a path sample.
    WBall* ShotNear(int index, float dx, float dy, WBallType type = WBallType::red) {
        // The third argument is the path sample itself, so the shot is aimed at the sample while
        // it stands beside it by the given offset.
        const engine::Vector2 p = At(index);
        return level->Shoot(type, {p.x + dx, p.y + dy, -3.0f}, p);
    }
    WLevelPath* path = nullptr;
    WChainOfChains* chains = nullptr;
};

TEST_F(Shot, TooCloseToTheStartOrTheHoleTheShotFliesOn) {
    struct Case {
        int index;
        bool hit;
    };
    // The limits are tested on both sides: 960 is the first index that can be hit and 29359 the
    // last. On this path of 30000 samples, 29360 is exactly 640 from the end, one ball spacing,
    // and is already too close.
    for (Case c : {Case{900, false}, Case{959, false}, Case{960, true}, Case{1000, true}, Case{29359, true},
                   Case{29360, false}}) {
        // Each case needs the path to itself, or a ball left by an earlier case could be hit
        // instead.
        chains->Clear();
        level->AddChain(path, c.index, {1});
        WBall* shot = ShotNear(c.index, 0.0f, 0.6f);
        EXPECT_EQ(chains->SetCollidedWith(shot), c.hit) << "ball at " << c.index;
    }
}

TEST_F(Shot, BallsNearACrossingCannotBeHit) {
    path->pathCrosses = {10000};
    // A ball is out of reach while it is less than 800 samples from the crossing, on either side:
    // 10799 and 9201 are 799 away and refused, 10800 and 9200 are exactly 800 away and allowed.
    for (auto [index, hit] : {std::pair{10799, false}, std::pair{10800, true}, std::pair{9201, false}, std::pair{9200, true}}) {
        chains->Clear();
        level->AddChain(path, index, {1});
        EXPECT_EQ(chains->SetCollidedWith(ShotNear(index, 0.0f, 0.6f)), hit) << "ball at " << index;
    }
    EXPECT_TRUE(WChainOfChains::IsAwayFromCrossings(5000, {}));
}

TEST_F(Shot, TheNearerOfTwoTouchedBallsIsHitAndATieGoesToTheRearOne) {
    auto chain = level->AddChain(path, 5000, {1, 2, 3});
    WBall* rear = chain->First()->Value;
    WBall* next = chain->First()->Next()->Value;
    // The balls stand at 5000, 5640 and 6280. A shot over 5400 is 400 from the first and 240 from
    // the second, so the second is hit. Over 5320 it is 320 from both, and the rear one is chosen.
    ASSERT_TRUE(chains->SetCollidedWith(ShotNear(5000 + 400, 0.0f, 0.3f)));
    EXPECT_EQ(main->collidedBallWithTheOneFromShooter.get(), next);
    EXPECT_EQ(main->collidedBallsNode->Value, next);
    EXPECT_EQ(main->collidedBallsChain, chain);
    EXPECT_EQ(main->collidedLevelPath, path);
    ASSERT_TRUE(chains->SetCollidedWith(ShotNear(5000 + 320, 0.0f, 0.3f)));
    EXPECT_EQ(main->collidedBallWithTheOneFromShooter.get(), rear);
}

TEST_F(Shot, TheShotMeetsBallsWhereTheyStandInTheWorldUnderAMovedBallsRoot) {
    auto chain = level->AddChain(path, 5000, {1});
    // The test depends on this parent: if the balls did not hang under the root, moving it would
    // not shift them and the cases below would prove nothing.
    ASSERT_EQ(chain->First()->Value->transform()->parent(), main->BallsRoot);
    main->BallsRoot->setPosition({2.0f, 0.0f, 0.0f});
    struct Case {
        float dx;
        bool hit;
    };
    // The ball's own sample is now 2 to the left of where it stands.
    for (Case c : {Case{0.0f, false}, Case{2.0f, true}, Case{2.7f, false}})
        EXPECT_EQ(chains->SetCollidedWith(ShotNear(5000, c.dx, 0.0f)), c.hit) << "shot " << c.dx << " across";
}

TEST_F(Shot, TheSideNearerTheShotWinsAndATieGoesInAfter) {
    level->AddChain(path, 5000, {1, 2});
    WBall* hitBall = chains->First()->Value->First()->Value;
    // The side is chosen from the recorded hit ball and the current shot. No hit test runs here,
    // so the ball has to be recorded by hand first.
    main->collidedBallWithTheOneFromShooter = hitBall;
    ShotNear(5000, 0.1f, 0.4f);
    // The result is the index of the slot, one ball spacing of 640 from the hit ball: 5000 + 640
    // on the hole's side, 5000 - 640 on the start's side.
    EXPECT_EQ(chains->ChooseInsertSide(), 5640);
    EXPECT_TRUE(WChainOfChains::addingAfter);
    ShotNear(5000, -0.1f, 0.4f);
    EXPECT_EQ(chains->ChooseInsertSide(), 4360);
    EXPECT_FALSE(WChainOfChains::addingAfter);
    ShotNear(5000, 0.0f, 0.4f);
    chains->ChooseInsertSide();
    EXPECT_TRUE(WChainOfChains::addingAfter);
}

TEST_F(Shot, GoingInAfterTheLastBallMakesAOneBallChain) {
    level->AddChain(path, 5000, {1, 2, 3});
    WBall* shot = ShotNear(5000 + 2 * kBall, 0.2f, 0.5f, WBallType::blue);
    chains->CheckIfFlyingBallStartedColiding(true);
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 2, 3}, {2}}));
    EXPECT_TRUE(WChainOfChains::addingAfter);
    EXPECT_TRUE(WChainOfChains::isBallCollided);
    EXPECT_EQ(shot->ballState, WBall::BallState::FLYINGINPATH);
    // The hit ball was the last of its chain, so there is no ball on the far side of the slot and
    // the opposite ball must be null. Code that uses it has to allow for that.
    EXPECT_EQ(main->oppositeCollidedBall.get(), nullptr);
    EXPECT_TRUE(TestLevel::ChainAt(path, 0)->insertingRight);
    EXPECT_EQ(TestLevel::ChainAt(path, 1)->causeOfMovement, WChain::BALLINSERTING);
    EXPECT_EQ(LevelSounds::CountOf("play:BallHitInPath"), 1);
    EXPECT_FLOAT_EQ(shot->transform()->localPosition().z, -7.0f);
}

TEST_F(Shot, GoingInBeforeTheFirstBallLeavesTheHitChainWithTheShotAlone) {
    auto chain = level->AddChain(path, 5000, {1, 2, 3});
    WBall* shot = ShotNear(5000, -0.25f, 0.5f, WBallType::green);
    chains->CheckIfFlyingBallStartedColiding(true);
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{3}, {1, 2, 3}}));
    EXPECT_FALSE(WChainOfChains::addingAfter);
    // The existing chain object ends up with the shot, and the three balls move to a new chain in
    // front of it. A handle to the hit chain therefore no longer leads to the ball that was hit.
    EXPECT_EQ(chain->First()->Value, shot);
    EXPECT_EQ(main->oppositeCollidedBall.get(), nullptr);
}

TEST_F(Shot, AShotSettlesIntoItsSlotAndItsSeamIsTestedTheTickAfter) {
    WMain::GF(WMain::GameFlow::FORWARD);
    level->AddChain(path, 5000, {2, 2, 1, 1, 3}, 0, WChain::NOMOVEMENT);
    // Aimed at the second red, from the hole's side and above.
    const int hitIndex = 5000 + 3 * kBall;
    WBall* shot = ShotNear(hitIndex, 0.2f, 1.2f);
    int ticks = 0;
    // The shot starts 1.2 above the path and needs some ticks to arrive. The limit keeps a shot
    // that misses from looping for ever, and the same counter runs on into the next loop, so 60
    // covers flight and turning together.
    while (shot->ballState == WBall::BallState::FLYING && ticks < 20) {
        level->Tick();
        ++ticks;
    }
    ASSERT_EQ(shot->ballState, WBall::BallState::FLYINGINPATH);
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{2, 2, 1, 1}, {1, 3}}));
    // The front part opens a slot, never closing it again, while the shot turns in.
    int front = TestLevel::FirstIndex(TestLevel::ChainAt(path, 1));
    while (shot->ballState != WBall::BallState::INPATH && ticks < 60) {
        level->Tick();
        ++ticks;
        // The two parts may have been joined or matched during this tick, and then there is no
        // chain at index 1 to read.
        if (path->chainOfAllBalls->Count() < 2) break;
        const int now = TestLevel::FirstIndex(TestLevel::ChainAt(path, 1));
        EXPECT_GE(now, front);
        front = now;
    }
    ASSERT_EQ(shot->ballState, WBall::BallState::INPATH);
    EXPECT_EQ(main->insertedBall, WBallType::red);
    EXPECT_FALSE(WChainOfChains::isBallCollided);
    level->Ticks(2);
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{2, 2}, {3}})) << "three reds went";
    EXPECT_EQ(main->scoreInCurrentLevel, 3 * 50);
    EXPECT_EQ(main->strikeCounter, 1) << "a shot's match counts as a strike";
}

TEST_F(Shot, AHitOfItsOwnColourBreaksIceOnTheHitBallAndItsNeighbours) {
    auto chain = level->AddChain(path, 5000, {1, 1, 1});
    WBall* a = chain->First()->Value;
    WBall* b = chain->First()->Next()->Value;
    WBall* c = chain->Last()->Value;
    a->frozen = 2;
    b->frozen = 2;
    c->frozen = 1;
    // The offset of 0.1 towards the hole puts the shot in after the middle ball. That splits the
    // chain into one part with a and b and another with the shot and c.
    ShotNear(5000 + kBall, 0.1f, 0.45f);
    chains->CheckIfFlyingBallStartedColiding(true);
    EXPECT_EQ(b->frozen, 1) << "the hit ball loses one level at the hit";
    EXPECT_EQ(a->frozen, 2);
    // Settling, the shot thaws its neighbours in its own chain: it went in after b, at the
    // front of the part that holds c.
    WBall* shot = main->shooterFlyingBall.get();
    // Called directly instead of ticking until the shot settles. Only neighbours in the shot's own
    // chain thaw, so c goes from 1 to 0, while b, just across the seam, keeps the level it had
    // after the hit.
    WChainOfChains::ThawMatchingNeighbours(shot);
    EXPECT_EQ(b->frozen, 1);
    EXPECT_EQ(c->frozen, 0);
    EXPECT_EQ(a->frozen, 2);
}

TEST_F(Shot, AFireChakraShotNeverEntersAChain) {
    level->AddChain(path, 5000, {1, 2, 3});
    WBall* shot = ShotNear(5000 + kBall, 0.0f, 0.5f, WBallType::firechakra_ball);
    chains->CheckIfFlyingBallStartedColiding(true);
    EXPECT_EQ(main->shooterFlyingBall.get(), nullptr);
    EXPECT_TRUE(shot->InPool);
    EXPECT_EQ(main->stats.destroyerBallType, WBallType::firechakra_ball);
    // Read before any tick ends, because the rebuild at the end of the tick scores the tallies and
    // empties them.
    EXPECT_EQ(WRechainer::talliedCounts[WRechainer::BoosterCategory], 3) << "the balls within 2.5 go";
}

TEST_F(Shot, APlainShotAtAMineSetsItOffAndASpecialShotGoesItsOwnWay) {
    level->AddChain(path, 5000, {1, 651, 3});
    WBall* shot = ShotNear(5000 + kBall, 0.0f, 0.5f);
    chains->CheckIfFlyingBallStartedColiding(true);
    EXPECT_TRUE(TestLevel::ChainAt(path, 0)->First()->Next()->Value->IsForDestroying);
    EXPECT_TRUE(shot->InPool);
    EXPECT_EQ(main->strikeCounter, 1);

    // Ends the tick of the mine, which removes the marked balls and empties the tallies, so a
    // count found further down can only come from the thunder shot. It also replaces the
    // container, hence the fresh pointer on the next line.
    level->Tick();
    chains = path->chainOfAllBalls.get();
    level->AddChain(path, 12000, {2, 651, 2});
    WBall* thunder = ShotNear(12000 + kBall, 0.0f, 0.5f, WBallType::thunder_ball);
    level->shooter->transform()->setPosition({At(12000 + kBall).x, -3.0f, 0.0f});
    chains->CheckIfFlyingBallStartedColiding(true);
    EXPECT_TRUE(thunder->InPool);
    EXPECT_GT(WRechainer::talliedCounts[WRechainer::BoosterCategory], 0) << "the thunder's wedge, not the mine";
}

TEST_F(Shot, AColourBombDestroysTheHitColourOnEveryPath) {
    WLevelPath* other = level->AddPath(TestLevel::Straight(30000, {-5.0f, 2.0f}));
    level->AddChain(path, 5000, {1, 2, 102, 3});
    level->AddChain(other, 5000, {12, 4, 2});
    main->comboCounter = 0;
    ShotNear(5000 + kBall, 0.0f, 0.5f, WBallType::colorBomb_ball);
    // One tick does everything here: it finds the hit, marks the balls on both paths, rebuilds the
    // chains and scores. Kinds 2, 102 and 12 all go with the hit colour, two balls from each path,
    // which gives 4 * 100 + 1000 = 1400.
    level->Tick();
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1}, {3}}));
    EXPECT_EQ(TestLevel::Kinds(other), (std::vector<std::vector<int>>{{4}}));
    EXPECT_EQ(main->shooterFlyingBall.get(), nullptr);
    EXPECT_EQ(main->scoreInCurrentLevel, 4 * 100 + 1000) << "four balls of the blue family, scored as a booster";
}

}  // namespace
}  // namespace level_test
