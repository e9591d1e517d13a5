// Mines and fireworks: the blast of a shot that hits one, the run along the chain, the checks
// after a shot ball lands beside one, one explosion per ball, and the fireworks' flyers.
#include <set>

#include "BlastTest.h"
#include "level_features/WMineBallFX.h"

namespace blast_test {
namespace {

using Mine = BlastTest;

// The tally of 3 is the shot plus balls 1 and 2 on either side. The hit mine is marked through
// IsForDestroying and left out of the count, while the whole hit adds one strike however many
// balls it takes.
TEST_F(Mine, APlainShotOnAMineBurstsTheShotTheMineAndBothNeighbours) {
    auto chain = Chain({1, 651, 2});
    // The ball pointers are taken before the shot, because an index into the chain no longer names
    // the same ball once balls have been removed.
    WBall* left = At(chain, 0);
    WBall* mine = At(chain, 1);
    WBall* right = At(chain, 2);
    WBall* shot = ShootAt(chain, 1);
    EXPECT_TRUE(shot->InPool) << "the plain shot bursts";
    EXPECT_EQ(main->shooterFlyingBall.get(), nullptr);
    EXPECT_TRUE(mine->IsForDestroying);
    EXPECT_EQ(SpecialTally(), 3) << "the shot and the two neighbours; the mine itself is not counted";
    EXPECT_EQ(main->strikeCounter, 1);
    // The neighbours go 0.2 s later, not at once.
    EXPECT_FALSE(Gone(left));
    EXPECT_FALSE(Gone(right));
    // 0.3 s carries the test past the 0.2 s delay of the neighbours, so the checks before this
    // line see the waiting state and those after it the result.
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(Gone(left));
    EXPECT_TRUE(Gone(right));
    EXPECT_EQ(Count<WMineBallFX>(), 1) << "the mine's explosion shows once it is removed";
}

// A table of chains, each hit at one mine. The tally counts the shot and each ball the blast takes
// except the mine that was hit. In the last case this is the shot, ball 1 on the left, two further
// mines and ball 2 on the right, so 5, while ball 3 stays because the blast ends at the first ball
// that is not a mine.
TEST_F(Mine, TheBlastRunsThroughMinesAndStopsAtTheFirstOtherBallOrAnUndestroyableOne) {
    struct Case {
        std::vector<int> kinds;
        // Index in kinds of the mine that the shot hits.
        int hit;
        std::vector<bool> gone;  // per ball, after the delay
        int tally;
        const char* what;
    };
    // In the third case both neighbours resist, so the tally of 1 is the shot alone although the
    // mine goes too. A ball that stops the blast on one side does not hold it back on the other:
    // with the lava ball at index 0, the ball at index 2 still goes.
    const std::vector<Case> cases = {
        {{651, 651, 1, 2}, 0, {true, true, true, false}, 3, "a mine beside carries the blast one ball further"},
        {{3, 1001, 651, 2}, 2, {false, false, true, true}, 2, "a dragonfly ball stops it and survives"},
        {{3, 1002, 651, 1003, 2}, 2, {false, false, true, false, false}, 1, "stone and gem balls stop it"},
        {{1004, 651, 1}, 1, {false, true, true}, 2, "a lava ball stops it"},
        {{1, 651, 651, 651, 2, 3}, 1, {true, true, true, true, true, false}, 5, "through two mines to the next ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the path is emptied and the tallies are zeroed;
        // otherwise balls and counts of the case before would show up in this one.
        path->chainOfAllBalls->Clear();
        WRechainer::ResetTallies();
        // The chain starts empty and takes its balls one at a time, each placed one ball size
        // after the last, so that they touch and their order matches the gone flags.
        auto chain = level->AddChain(path, kStart, {});
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            chain->AddLast(level->PathBall(path, ToBallType(c.kinds[i]), kStart + static_cast<int>(i) * kBall));
            Dress(chain->Last()->Value);
        }
        // The pointers are collected before the shot, since the blast takes balls out of the chain
        // and the loop at the end must still match ball i with gone[i].
        std::vector<WBall*> balls;
        for (auto* bn = chain->First(); bn; bn = bn->Next()) balls.push_back(bn->Value);
        ShootAt(chain, c.hit);
        EXPECT_EQ(SpecialTally(), c.tally);
        host().AdvanceSeconds(0.3);
        for (size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(Gone(balls[i]), c.gone[i]) << "ball " << i;
    }
}

// Ice shields a ball from one blast: frozen drops from 2 to 1 and the ball stays. It is neither
// counted nor passed, so ball 2 behind it is untouched, and the tally of 2 is the shot and ball 1
// on the right.
TEST_F(Mine, AnIcedNeighbourLosesALevelUncountedAndTheBlastStopsThere) {
    auto chain = Chain({2, 3, 651, 1});
    WBall* beyond = At(chain, 0);
    WBall* iced = At(chain, 1);
    iced->frozen = 2;
    ShootAt(chain, 2);
    EXPECT_EQ(iced->frozen, 1);
    EXPECT_EQ(SpecialTally(), 2) << "the shot and the ball on the other side";
    host().AdvanceSeconds(0.3);
    EXPECT_FALSE(Gone(iced));
    EXPECT_FALSE(Gone(beyond));
    EXPECT_TRUE(Gone(At(chain, 3)) || chain->Count() < 4);
}

// The same chain gives 3 for a plain shot. Here the two neighbours alone are counted, because the
// colour bomb is not burst: it stays out of the pool and remains the shooter's flying ball.
TEST_F(Mine, AColourBombThatHitsAMineIsNotCountedAsABurstShot) {
    auto chain = Chain({1, 651, 2});
    WBall* bomb = Flying(WBallType::colorBomb_ball);
    // Explode is called directly with the flying ball and the mine's node, so the test controls
    // which kind of ball makes the hit.
    WMine::Explode(bomb, NodeAt(chain, 1));
    EXPECT_EQ(SpecialTally(), 2);
    EXPECT_FALSE(bomb->InPool) << "the colour bomb goes its own way";
    EXPECT_EQ(main->shooterFlyingBall.get(), bomb);
}

// The second call for the same ball adds no effect, so several blasts reaching one mine show a
// single explosion. A ball that carries no mine graphic and a null transform are both accepted and
// do nothing.
TEST_F(Mine, EachMineShowsItsExplosionOnce) {
    auto chain = Chain({651, 1});
    WMine::DoMineExplosion(At(chain, 0)->transform());
    WMine::DoMineExplosion(At(chain, 0)->transform());
    EXPECT_EQ(Count<WMineBallFX>(), 1);
    // A ball without the mine's graphic shows nothing.
    WMine::DoMineExplosion(At(chain, 1)->transform());
    WMine::DoMineExplosion(nullptr);
    EXPECT_EQ(Count<WMineBallFX>(), 1);
}

// Balls are reused through the pool, so the mark that a mine has already exploded must not outlive
// its stay there. If it did, a ball that became a mine a second time would show no explosion.
TEST_F(Mine, AMineBallBackInItsPoolLosesItsGraphicAndGoesOffAgainWhenItIsAMineOnceMore) {
    // Dressed before its first frame, as a ball made for the path is.
    WBall* ball = level->PathBall(path, WBallType::mine_ball, kStart);
    Dress(ball);
    host().RunFrames(1);
    WMine::DoMineExplosion(ball->transform());
    EXPECT_EQ(Count<WMineBallFX>(), 1);
    WBallPool* pool = WBallPool::InstancePath();
    pool->Add(ball);
    // A frame runs between the return to the pool and the search for the graphic, so the removal
    // has a frame in which to take effect.
    host().RunFrames(1);
    EXPECT_EQ(ball->transform()->Find(WMine::kGraphicName), nullptr);
    WBall* again = nullptr;
    // The pool may hand out other balls first, so balls are drawn until the same one comes back.
    // The limit of 500 makes the test fail at the assertion instead of looping without end.
    for (int i = 0; i < 500 && !again; ++i)
        if (WBall* b = pool->Remove(); b == ball) again = b;
    ASSERT_EQ(again, ball);
    again->type = WBallType::mine_ball;
    Dress(again);
    WMine::DoMineExplosion(again->transform());
    // Two effects: the one from the ball's first life, still present because hardly any time has
    // passed, and the one from its second.
    EXPECT_EQ(Count<WMineBallFX>(), 2);
}

// The effect is created by hand, with no mine involved, so the test sees what its own timeline
// does: the sound within the first frame, then the due destructions, then its own removal.
TEST_F(Mine, TheExplosionBangsMakesItsDestructionsDueAndGoesWhenItsAnimationEnds) {
    const engine::Ref<engine::GameObject> fx = engine::Instantiate(*resources->mineExplodeFX, {1, 1, 0}, engine::Quaternion::identity());
    host().RunFrames(1);
    EXPECT_EQ(LevelSounds::CountOf("play:MineBallExplode"), 1);
    // A ball waiting on the blast is taken by the rechain once the explosion's event is due.
    auto chain = Chain({1, 2, 3});
    WBall* marked = At(chain, 1);
    marked->IsForDestroying = true;
    // The flag is static and so shared between tests; clearing it keeps an earlier destruction
    // from being taken for one of this test.
    WRechainer::destroyedThisTick = false;
    host().AdvanceSeconds(0.1);
    EXPECT_FALSE(marked->InPool) << "not before the destructions are due";
    // The two waits add up to 0.4 s since the ball was marked. It is still out of the pool after
    // the first 0.1 s and in it by the end, which brackets the moment the destructions fall due.
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(marked->InPool);
    EXPECT_TRUE(fx.alive());
    host().AdvanceSeconds(MineBombArt::kExplosionSeconds);
    EXPECT_FALSE(fx.alive());
}

// Each case builds a rear and a front chain with a gap between them and names the landed shot ball
// at the seam. The flag addingAfter tells the check on which side that ball went in, and so in
// which direction to look for the mine.
TEST_F(Mine, AShotBallLandingBesideAMineGoesOffWithIt) {
    struct Case {
        bool addingAfter;
        std::vector<int> rear, front;
        int shotChain, shotIndex;        // where the landed shot ball is
        std::vector<std::pair<int, int>> gone, kept;  // (chain, index)
    };
    const std::vector<Case> cases = {
        // In before the seam: the shot is the rear chain's last ball, the mine just before it.
        {false, {3, 1, 651, 2}, {2, 2}, 0, 3, {{0, 1}, {0, 2}, {0, 3}}, {{0, 0}, {1, 0}}},
        // In after: the shot is the front chain's first ball, the mine just after it.
        {true, {3, 3}, {2, 651, 1, 3}, 1, 0, {{1, 0}, {1, 1}, {1, 2}}, {{0, 1}, {1, 3}}},
        // A dragonfly at the seam (a rejoin brought the mine beside it) is never destroyed: it
        // still has to reach the hole and be collected, or its level could not end.
        {false, {3, 651, 1001}, {2, 2}, 0, 2, {{0, 0}, {0, 1}}, {{0, 2}, {1, 0}}},
        {true, {3, 3}, {1001, 651, 1}, 1, 0, {{1, 1}, {1, 2}}, {{0, 1}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.addingAfter ? "adding after" : "adding before");
        path->chainOfAllBalls->Clear();
        // The front chain starts ten ball sizes after the rear one. The longest rear chain has
        // four balls, so the two never touch, and the kept ball {1, 0} or {0, 1} shows that the
        // blast does not cross the gap.
        auto rear = level->AddChain(path, kStart, {});
        for (size_t i = 0; i < c.rear.size(); ++i) rear->AddLast(level->PathBall(path, ToBallType(c.rear[i]), kStart + int(i) * kBall));
        auto front = level->AddChain(path, kStart + 10 * kBall, {});
        for (size_t i = 0; i < c.front.size(); ++i)
            front->AddLast(level->PathBall(path, ToBallType(c.front[i]), kStart + (10 + int(i)) * kBall));
        for (auto* bn = rear->First(); bn; bn = bn->Next()) Dress(bn->Value);
        for (auto* bn = front->First(); bn; bn = bn->Next()) Dress(bn->Value);
        const std::shared_ptr<WChain> chains[2] = {rear, front};
        std::vector<std::pair<int, int>> all = c.gone;
        all.insert(all.end(), c.kept.begin(), c.kept.end());
        // Balls are looked up by chain and index while both chains are whole. After the blast the
        // same indexes would name other balls or none.
        std::map<std::pair<int, int>, WBall*> ball;
        for (auto key : all) ball[key] = At(chains[key.first], key.second);
        Flying();
        // The landed ball is named as the collided node, which stands in for a real collision.
        main->collidedBallsNode = NodeAt(chains[c.shotChain], c.shotIndex);
        // The strike counter is not reset between cases, so the check compares it with its value
        // just before the call.
        const int strikes = main->strikeCounter;
        EXPECT_TRUE(WMine::CheckMine(path->chainOfAllBalls->First(), c.addingAfter));
        EXPECT_EQ(main->strikeCounter, strikes + 1);
        EXPECT_FALSE(Gone(ball[{c.shotChain, c.shotIndex}])) << "the shot ball goes 0.2 s later";
        host().AdvanceSeconds(0.3);
        for (auto key : c.gone) EXPECT_TRUE(Gone(ball[key])) << key.first << "/" << key.second;
        for (auto key : c.kept) EXPECT_FALSE(Gone(ball[key])) << key.first << "/" << key.second;
    }
}

// In the first chain the shot ball is the last one, index 2, and the mine is at index 0 with a
// ball between them, so the check finds no mine beside it. A null chain node is answered with
// false.
TEST_F(Mine, TheSeamCheckLeavesBallsAloneWithoutAMineBesideOrWithoutMinesInTheLevel) {
    auto rear = Chain({651, 1, 2});
    Chain({2, 2}, kStart + 10 * kBall);
    Flying();
    EXPECT_FALSE(WMine::CheckMine(path->chainOfAllBalls->First(), false)) << "the mine is two balls from the shot";
    EXPECT_FALSE(WMine::CheckMine(nullptr, false));
    auto* other = Chain({1, 651, 3}, kStart + 20 * kBall).get();
    (void)other;
    main->currentLevel.mineAverageShow = 0.0f;
    EXPECT_FALSE(WMine::CheckMine(path->chainOfAllBalls->First()->Next(), false));
    // Destruction comes with a delay, so the balls are examined after 0.3 s; looking at once would
    // miss one that was wrongly marked.
    host().AdvanceSeconds(0.3);
    for (auto* bn = rear->First(); bn; bn = bn->Next()) EXPECT_FALSE(Gone(bn->Value)) << ToInt(bn->Value->type);
}

// The return value tells whether a strike was reported, not whether a blast took place: without a
// ball in the shooter the check returns false and adds no strike, yet the mine is marked for
// destruction. Callers must not read false as "nothing changed".
TEST_F(Mine, WithoutABallInTheShooterTheSeamBlastTakesBallsButReportsNothing) {
    auto rear = Chain({1, 651, 2});
    Chain({2, 2}, kStart + 10 * kBall);
    Flying();
    level->shooter->currentBallToShoot = nullptr;
    const int strikes = main->strikeCounter;
    EXPECT_FALSE(WMine::CheckMine(path->chainOfAllBalls->First(), false));
    EXPECT_EQ(main->strikeCounter, strikes);
    EXPECT_TRUE(At(rear, 1)->IsForDestroying);
}

// ---- Fireworks --------------------------------------------------------------------------------

using Firework = BlastTest;

// The number does not grow evenly: 1 to 3 candidates give one flyer, 5 give two, 6 already give
// five, and 40 still give five. With no candidates none go out.
TEST_F(Firework, HowManyFlyersGoOut) {
    for (auto [candidates, flyers] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 1},
                                      std::pair{5, 2}, std::pair{6, 5}, std::pair{40, 5}})
        EXPECT_EQ(WFireworkBall::FlyerCount(candidates), flyers) << candidates << " plain balls";
}

// The firework stands at the start of the chain and so has one neighbour, which makes the tally 2.
// For 3 and 40 plain balls the expected 1 and 5 flyers hold even if the ball beside is no longer a
// candidate.
TEST_F(Firework, AHitFireworkBlastsLikeAMineAndSendsFlyersAtDistinctPlainBalls) {
    struct Case {
        int plain;
        int flyers;
    };
    for (Case c : {Case{3, 1}, Case{40, 5}}) {
        SCOPED_TRACE(c.plain);
        path->chainOfAllBalls->Clear();
        // Flyers of the previous case would be found by the search below and spoil its count.
        DropFlyers();
        WRechainer::ResetTallies();
        auto chain = level->AddChain(path, 1000, {800});
        for (int i = 0; i < c.plain; ++i) chain->AddLast(level->PathBall(path, ToBallType(1 + i % 3), 1000 + (i + 1) * kBall));
        Dress(chain->First()->Value);
        // The sound count runs on through both cases, so the difference from this value is
        // compared.
        const int released = LevelSounds::CountOf("play:FireflyRelease");
        ShootAt(chain, 0);
        EXPECT_EQ(SpecialTally(), 2) << "the shot and the ball beside";
        const std::vector<WDetachableFF*> flyers = engine::FindObjectsOfType<WDetachableFF>();
        ASSERT_EQ(static_cast<int>(flyers.size()), c.flyers);
        // A set drops repeats, so its size equals the number of flyers only if no two of them
        // share a target.
        std::set<WBall*> targets;
        for (WDetachableFF* f : flyers) {
            ASSERT_NE(f->FlyToBall.get(), nullptr);
            EXPECT_LE(ToInt(f->FlyToBall->type), 20);
            EXPECT_EQ(f->applyableAction, WDetachableBall::ApplyableAction::GemDestroy);
            targets.insert(f->FlyToBall.get());
        }
        EXPECT_EQ(static_cast<int>(targets.size()), c.flyers);
        EXPECT_EQ(LevelSounds::CountOf("play:FireflyRelease") - released, c.flyers);
    }
}

// The shot ball is index 3 and the firework before it is index 2. The blast runs on to ball 1 and
// ends there, so ball 3 at index 0 stays. The firework is marked at once, while the shot ball is
// still there until the delay has passed.
TEST_F(Firework, AShotBallLandingBesideAFireworkGoesWithItAndTheBlastRunsOn) {
    auto rear = Chain({3, 1, 800, 2});
    Chain({2, 2}, kStart + 10 * kBall);
    WBall* keep = At(rear, 0);
    Flying();
    EXPECT_TRUE(WFireworkBall::CheckFirework(path->chainOfAllBalls->First(), false));
    EXPECT_TRUE(At(rear, 2)->IsForDestroying);
    EXPECT_FALSE(Gone(At(rear, 3)));
    WBall* shotBall = At(rear, 3);
    WBall* neighbour = At(rear, 1);
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(Gone(shotBall));
    EXPECT_TRUE(Gone(neighbour));
    EXPECT_FALSE(Gone(keep));
    EXPECT_EQ(Count<WMineBallFX>(), 1) << "fireworks show the mine's explosion";
    EXPECT_EQ(Count<WDetachableFF>(), 0) << "only a hit firework sends flyers";
}

// The hit is on the first firework, index 2. The tally is the shot, the mine, the second firework
// and ball 2. The mine is taken but does not pass the blast on, so ball 1 behind it survives, as
// does ball 3 at the other end.
TEST_F(Firework, FireworksCarryTheBlastOnlyThroughFireworks) {
    auto chain = Chain({1, 651, 800, 800, 2, 3});
    ShootAt(chain, 2);
    // The mine beside stops the firework's blast (it is not a firework), the second firework
    // carries it on to the plain ball after it.
    EXPECT_EQ(SpecialTally(), 1 + 3);
    // The flyers sent by the hit pick plain balls as targets and could take the first or last
    // ball. Dropping them before time moves on leaves the blast as the sole cause of what is gone.
    DropFlyers();
    WBall* first = At(chain, 0);
    WBall* last = At(chain, 5);
    host().AdvanceSeconds(0.3);
    EXPECT_FALSE(Gone(first));
    EXPECT_FALSE(Gone(last));
}

}  // namespace
}  // namespace blast_test
