// Start bombs and start rockets: the bomb's blast round itself and its chain of bombs, the
// rocket's run along the chain, the checks after a shot ball lands beside one, the rocket's
// flyers and their targets, and the explosions' timelines.
#include <algorithm>
#include <set>

#include "BlastTest.h"
#include "level_features/VyxBallStartBombFX.h"
#include "level_features/VyxBallStartRocketFX.h"

namespace blast_test {
namespace {

using StartBomb = BlastTest;

// Gives null when the ball carries no bomb graphic. The test reads isDestory through it, the flag
// that shows whether a bomb has already gone off.
VyxBallStartBomb* GraphicOf(WBall* ball) {
    engine::Transform* t = ball->transform()->Find(VyxBallStartBomb::kGraphicName);
    return t ? t->gameObject()->GetComponent<VyxBallStartBomb>() : nullptr;
}

// The sum is 5: the shot, the bomb twice, the iced ball and the gummy ball once each. A layer
// takes one blast to remove and is not counted, so a ball with one layer goes only because two
// blasts reach it. Both blasts together still add a single strike.
TEST_F(StartBomb, AHitBombIsReachedByItsOwnBlastAndBlastsTwiceAtTheSamePlace) {
    auto chain = Chain({2, 700, 3});
    WBall* iced = At(chain, 0);
    WBall* bomb = At(chain, 1);
    WBall* gummy = At(chain, 2);
    iced->frozen = 1;
    gummy->gummy = true;
    // Three ball sizes on: beyond two ball diameters.
    auto far = Chain({4}, kStart + 4 * kBall);
    ShootAt(chain, 1);
    // The shot 1; first blast: the ice goes, the bomb 1; its own blast: the iced ball 1, the bomb
    // again 1, the gum goes; the first blast goes on: the ungummed ball 1.
    EXPECT_EQ(SpecialTally(), 5 + VyxBallStartBomb::kHitBonusBalls);
    EXPECT_EQ(iced->frozen, 0);
    EXPECT_FALSE(gummy->gummy);
    EXPECT_TRUE(bomb->IsForDestroying);
    EXPECT_EQ(main->strikeCounter, 1);
    // The far ball is three ball sizes from the bomb. Its survival after the delay marks the outer
    // limit of the blast.
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(Gone(iced));
    EXPECT_TRUE(Gone(gummy));
    EXPECT_FALSE(Gone(far->First()->Value));
    EXPECT_EQ(Count<VyxBallStartBombFX>(), 1) << "one explosion, though the rechain removes the bomb later";
}

// The bombs stand at 8000, 9000, 10000 and 12000 on the path, each in a chain of its own, so the
// blast passes by distance and not by neighbourhood in a chain. Setting off the first reaches the
// second and then the third, but the gap of 2 units to the fourth is too wide.
TEST_F(StartBomb, BombsSetEachOtherOffInTurnEachOnce) {
    // Single bombs 1 unit apart, and one 2 units past the third.
    std::vector<WBall*> bombs;
    for (int at : {0, 1000, 2000, 4000}) bombs.push_back(Chain({700}, 8000 + at)->First()->Value);
    VyxBallStartBomb::DoStartBombExplosion(bombs[0]);
    EXPECT_EQ(Count<VyxBallStartBombFX>(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(GraphicOf(bombs[size_t(i)])->isDestory) << i;
    EXPECT_FALSE(GraphicOf(bombs[3])->isDestory) << "out of the third's reach";
    // Calling again for all four adds one effect, from 3 to 4, because a bomb whose isDestory is
    // set is skipped. That flag also keeps two bombs in reach of each other from setting each
    // other off forever.
    for (WBall* b : bombs) VyxBallStartBomb::DoStartBombExplosion(b);
    EXPECT_EQ(Count<VyxBallStartBombFX>(), 4) << "only the one that had not gone off";
}

// The shot landed as the last ball of the rear chain, index 4, right after the bomb at index 3.
// The front chain is ten ball sizes from the start and out of reach, so the blast leaves it whole.
TEST_F(StartBomb, AShotBallLandingBesideABombSetsItOff) {
    auto rear = Chain({3, 3, 1, 700, 2});
    auto front = Chain({2, 2}, kStart + 10 * kBall);
    // Pointers are stored before the check because the removal shortens the chain and shifts its
    // indexes.
    std::vector<WBall*> balls;
    for (auto* bn = rear->First(); bn; bn = bn->Next()) balls.push_back(bn->Value);
    Flying();
    main->collidedBallsNode = NodeAt(rear, 4);
    EXPECT_TRUE(VyxBallStartBomb::CheckStartBomb(path->chainOfAllBalls->First(), false));
    EXPECT_EQ(main->strikeCounter, 1);
    host().AdvanceSeconds(0.3);
    // The bomb's reach: the ball before it, itself and the shot; three balls back is too far.
    EXPECT_FALSE(Gone(balls[0]));
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(Gone(balls[size_t(i)])) << i;
    for (auto* bn = front->First(); bn; bn = bn->Next()) EXPECT_FALSE(Gone(bn->Value));
}

// Two separate reasons for a refusal. First the bomb is two balls from the shot, and blastCount
// stays 0. Then the bomb is right beside the shot, but startBombCount is 0 for the level, which
// alone makes the check return false.
TEST_F(StartBomb, TheSeamCheckNeedsABombBesideTheShotAndBombsInTheLevel) {
    Chain({700, 1, 2});
    Chain({2, 2}, kStart + 10 * kBall);
    Flying();
    EXPECT_FALSE(VyxBallStartBomb::CheckStartBomb(path->chainOfAllBalls->First(), false));
    EXPECT_EQ(VyxBallStartBomb::blastCount, 0);
    path->chainOfAllBalls->Clear();
    Chain({1, 700, 2});
    Chain({2, 2}, kStart + 10 * kBall);
    main->currentLevel.startBombCount = 0;
    EXPECT_FALSE(VyxBallStartBomb::CheckStartBomb(path->chainOfAllBalls->First(), false));
    EXPECT_EQ(Count<VyxBallStartBombFX>(), 0);
}

// The effect works without a bomb: once its moment comes, a ball marked by hand is removed and the
// chain splits into {1} and {3}. The waits add up to 0.3 s when it is still alive and 2.1 s when
// it is gone.
TEST_F(StartBomb, TheExplosionBangsMakesItsDestructionsDueAndGoesAfterTwoSeconds) {
    const engine::Ref<engine::GameObject> fx = engine::Instantiate(*resources->startBombExplodeFX, {1, 1, 0}, engine::Quaternion::identity());
    auto chain = Chain({1, 2, 3});
    At(chain, 1)->IsForDestroying = true;
    host().AdvanceSeconds(0.1);
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 2, 3}})) << "not before 0.2 s";
    host().AdvanceSeconds(0.2);
    EXPECT_EQ(LevelSounds::CountOf("play:ColorBombExplode"), 1);
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1}, {3}}));
    EXPECT_TRUE(fx.alive());
    host().AdvanceSeconds(1.8);
    EXPECT_FALSE(fx.alive());
}

// ---- Start rockets ---------------------------------------------------------------------------

using StartRocket = BlastTest;

// The 3 are the shot and both neighbours; the hit rocket is not among them but brings the fixed
// bonus on top.
TEST_F(StartRocket, AHitRocketTakesBothNeighboursAndReportsSixMore) {
    auto chain = Chain({1, 701, 2});
    WBall* left = At(chain, 0);
    WBall* right = At(chain, 2);
    ShootAt(chain, 1);
    EXPECT_EQ(SpecialTally(), 3 + VyxBallStartRocket::kHitBonusBalls);
    EXPECT_TRUE(At(chain, 1)->IsForDestroying);
    host().AdvanceSeconds(0.3);
    EXPECT_TRUE(Gone(left));
    EXPECT_TRUE(Gone(right));
}

// The hit rocket is index 1. The sum is the shot, ball 3 on the left, the three other rockets and
// ball 1 on the right, plus one bonus for the hit, not one per rocket. Ball 2 at the end lies
// beyond the first other ball and stays.
TEST_F(StartRocket, AHitRunsThroughRocketsInARowToTheFirstOtherBall) {
    auto chain = Chain({3, 701, 701, 701, 701, 1, 2});
    std::vector<WBall*> balls;
    for (auto* bn = chain->First(); bn; bn = bn->Next()) balls.push_back(bn->Value);
    ShootAt(chain, 1);
    EXPECT_EQ(SpecialTally(), 1 + 1 + 3 + 1 + VyxBallStartRocket::kHitBonusBalls);
    EXPECT_EQ(Count<VyxBallStartRocketFX>(), 3) << "the rockets the run set off";
    // 0.25 s is past the 0.2 s delay of the blast but short of the 0.3 s after which an explosion
    // sends its flyers, so no flyer can have taken the last ball.
    host().AdvanceSeconds(0.25);
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(Gone(balls[i])) << i;
    EXPECT_FALSE(Gone(balls[6]));
    EXPECT_EQ(Count<VyxBallStartRocketFX>(), 4) << "the hit rocket's shows when the rechain removes it";
}

// With addingAfter true the shot is the front chain's first ball and the rocket comes right after
// it. The run goes on to ball 1 and ends there, so ball 3 stays. The rocket's explosion shows at
// once, before the balls go.
TEST_F(StartRocket, AShotBallLandingBeforeARocketGoesWithIt) {
    Chain({3, 3});
    auto front = Chain({2, 701, 1, 3}, kStart + 10 * kBall);
    std::vector<WBall*> balls;
    for (auto* bn = front->First(); bn; bn = bn->Next()) balls.push_back(bn->Value);
    Flying();
    EXPECT_TRUE(VyxBallStartRocket::CheckStartRocket(path->chainOfAllBalls->First(), true));
    EXPECT_TRUE(balls[1]->IsForDestroying);
    EXPECT_EQ(Count<VyxBallStartRocketFX>(), 1);
    host().AdvanceSeconds(0.25);
    EXPECT_TRUE(Gone(balls[0]));
    EXPECT_TRUE(Gone(balls[2]));
    EXPECT_FALSE(Gone(balls[3]));
    // Without rockets in the level the check does nothing.
    main->currentLevel.startRocketCount = 0;
    EXPECT_FALSE(VyxBallStartRocket::CheckStartRocket(path->chainOfAllBalls->First(), true));
}

// Balls 1, 4 and 5 carry ice or gum, balls 0, 2, 3 and 7 are plain, and 6 is a mine. Asking for 5
// gives the three layered balls and two plain ones; asking for 20 gives the 7 there are. Zero and
// negative counts give an empty list.
TEST_F(StartRocket, FlyersGoToIcedThenGummyThenPlainBalls) {
    auto chain = Chain({1, 2, 3, 1, 2, 3, 651, 1});
    At(chain, 1)->frozen = 2;
    At(chain, 4)->frozen = 1;
    At(chain, 5)->gummy = true;
    const std::set<WBall*> layered = {At(chain, 1), At(chain, 4), At(chain, 5)};
    const std::set<WBall*> plain = {At(chain, 0), At(chain, 2), At(chain, 3), At(chain, 7)};
    struct Case {
        int count;
        int size;
        int fromLayered;
    };
    for (Case c : {Case{3, 3, 3}, Case{5, 5, 3}, Case{2, 2, 2}, Case{20, 7, 3}, Case{0, 0, 0}, Case{-1, 0, 0}}) {
        const std::vector<WBall*> picked = VyxBallStartRocket::CollectTargetBalls(c.count);
        EXPECT_EQ(static_cast<int>(picked.size()), c.size) << c.count;
        EXPECT_EQ(static_cast<int>(std::set<WBall*>(picked.begin(), picked.end()).size()), c.size) << "no repeats";
        int fromLayered = 0;
        for (WBall* b : picked) {
            fromLayered += layered.count(b) ? 1 : 0;
            EXPECT_TRUE(layered.count(b) || plain.count(b)) << "never the mine";
        }
        EXPECT_EQ(fromLayered, c.fromLayered) << c.count;
    }
}

// One target of each kind is needed to see all three actions: ball 0 has ice, ball 1 has gum, and
// the third flyer is left with a plain ball. A layered ball loses its layer instead of being
// destroyed.
TEST_F(StartRocket, TheExplosionSendsThreeFlyersWithTheActionEachTargetNeeds) {
    auto chain = Chain({1, 2, 3, 1, 2});
    At(chain, 0)->frozen = 1;
    At(chain, 1)->gummy = true;
    // Far from the balls, so no flyer arrives within the test.
    const engine::Ref<engine::GameObject> fx = engine::Instantiate(*resources->startRocketExplodeFX, {0, 9, 0}, engine::Quaternion::identity());
    host().AdvanceSeconds(0.2);
    EXPECT_EQ(Count<WDetachableFF>(), 0) << "the flyers leave 0.3 s after the bang";
    // This brings the time to 0.35 s, just past the 0.3 s at which the flyers leave, while they
    // are still under way and can be inspected.
    host().AdvanceSeconds(0.15);
    const std::vector<WDetachableFF*> flyers = engine::FindObjectsOfType<WDetachableFF>();
    ASSERT_EQ(flyers.size(), 3u);
    EXPECT_EQ(LevelSounds::CountOf("play:FireflyRelease"), 3);
    // Counting per action shows that each one occurs exactly once, whatever order the flyers are
    // found in.
    int decIce = 0, ungum = 0, destroy = 0;
    for (WDetachableFF* f : flyers) {
        switch (f->applyableAction) {
            case WDetachableBall::ApplyableAction::DecrrementFrozen:
                EXPECT_EQ(f->FlyToBall.get(), At(chain, 0));
                ++decIce;
                break;
            case WDetachableBall::ApplyableAction::RemoveGummy:
                EXPECT_EQ(f->FlyToBall.get(), At(chain, 1));
                ++ungum;
                break;
            case WDetachableBall::ApplyableAction::GemDestroy: ++destroy; break;
        }
    }
    EXPECT_EQ(decIce, 1);
    EXPECT_EQ(ungum, 1);
    EXPECT_EQ(destroy, 1);
    host().AdvanceSeconds(1.8);
    EXPECT_FALSE(fx.alive());
}

}  // namespace
}  // namespace blast_test
