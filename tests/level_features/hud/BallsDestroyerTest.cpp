// The many-ball destroyer: what a circle, a wedge and a colour take, how ice, gum and the
// undestroyable kinds absorb a hit, the one booster tally it reports, and the twister's pick.
#include "HudTest.h"

#include <cmath>

#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WRechainer.h"

namespace hud_test {
namespace {

class BallsDestroyer : public HudTest {
protected:
    // A chain of the kinds whose balls stand at the given x on the line y = 0.
    std::vector<WBall*> BallsAt(std::initializer_list<std::pair<int, float>> balls) {
        auto chain = level->AddChain(path, 1000, {});
        std::vector<WBall*> out;
        int index = 1000;
        for (auto& b : balls) {
            WBall* ball = level->PathBall(path, ToBallType(b.first), index);
            ball->transform()->setPosition({b.second, 0.0f, -3.0f});
            chain->AddLast(ball);
            out.push_back(ball);
            index += WMain::GetBallSizeInPath();
        }
        return out;
    }
    static int BoosterTally() { return WRechainer::talliedCounts[WRechainer::BoosterCategory]; }
};

TEST_F(BallsDestroyer, ACircleMarksThePlainBallsInsideAndReportsThemAsOneBoosterTally) {
    auto balls = BallsAt({{1, -3.0f}, {2, -1.0f}, {3, 0.5f}, {1, 2.4f}, {2, 3.5f}});
    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_FALSE(balls[0]->IsForDestroying);
    EXPECT_TRUE(balls[1]->IsForDestroying);
    EXPECT_TRUE(balls[2]->IsForDestroying);
    EXPECT_TRUE(balls[3]->IsForDestroying);
    EXPECT_FALSE(balls[4]->IsForDestroying);
    EXPECT_EQ(WBallsDestroyer::destroyedCount, 3);
    EXPECT_TRUE(WRechainer::destroyedThisTick);
    EXPECT_EQ(BoosterTally(), 3);
    EXPECT_EQ(WRechainer::talliedCounts[WRechainer::NormalCategory], 0);
    // The sum of positions: the rechainer divides it by the count to place the label.
    const engine::Vector3 sum = WRechainer::talliedPositions[WRechainer::BoosterCategory];
    EXPECT_NEAR(sum.x, -1.0f + 0.5f + 2.4f, 1e-4f);
    EXPECT_NEAR(sum.z, -9.0f, 1e-4f);
}

TEST_F(BallsDestroyer, TheCircleIsStrictAndFlatAndADepthApartDoesNotCount) {
    auto balls = BallsAt({{1, 2.5f}, {2, -2.4999f}, {3, 0.0f}});
    // Far in depth, yet inside the circle in the x-y plane.
    balls[2]->transform()->setPosition({0.0f, 0.0f, -40.0f});
    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_FALSE(balls[0]->IsForDestroying) << "a ball exactly at the radius stays";
    EXPECT_TRUE(balls[1]->IsForDestroying);
    EXPECT_TRUE(balls[2]->IsForDestroying);
}

TEST_F(BallsDestroyer, IceAndGumAbsorbAHitAndTheUndestroyableKindsAreLeftAlone) {
    auto balls = BallsAt({{1, -2.0f}, {2, -1.0f}, {1002, 0.0f}, {1003, 0.3f}, {1004, 0.6f}, {1001, 0.9f}, {3, 1.2f}});
    WBall* iced = balls[0];
    WBall* gummy = balls[1];
    iced->frozen = 2;
    gummy->gummy = true;
    gummy->frozen = 1;  // ice over gum: the ice goes first, then the gum, then the ball

    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_EQ(iced->frozen, 1);
    EXPECT_EQ(gummy->frozen, 0);
    EXPECT_TRUE(gummy->gummy);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(balls[size_t(i)]->IsForDestroying) << "ball " << i;
    EXPECT_TRUE(balls[6]->IsForDestroying);
    EXPECT_EQ(WBallsDestroyer::destroyedCount, 1) << "only the plain ball counts";
    EXPECT_EQ(Sounds("FrozenBallBroken"), 2);

    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_EQ(iced->frozen, 0);
    EXPECT_FALSE(gummy->gummy);
    EXPECT_FALSE(iced->IsForDestroying);
    EXPECT_FALSE(gummy->IsForDestroying);

    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_TRUE(iced->IsForDestroying) << "the third bomb finds no ice left";
    EXPECT_TRUE(gummy->IsForDestroying);
    for (int i = 2; i < 6; ++i) EXPECT_FALSE(balls[size_t(i)]->IsForDestroying) << "ball " << i;
}

TEST_F(BallsDestroyer, ACallThatMarksNothingSendsNoTally) {
    BallsAt({{1002, 0.0f}, {1, 5.0f}});
    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_EQ(WBallsDestroyer::destroyedCount, 0);
    EXPECT_FALSE(WRechainer::destroyedThisTick);
    EXPECT_EQ(BoosterTally(), 0);

    // An iced ball only loses ice: still nothing to tally.
    WBall* iced = BallsAt({{2, 0.5f}})[0];
    iced->frozen = 1;
    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_FALSE(WRechainer::destroyedThisTick);
}

TEST_F(BallsDestroyer, TheColourBombTakesTheHitBallsWholeFamilyAndNothingForASpecialHit) {
    // Red family: plain, firefly, power-ups; the specials and other colours stay.
    auto balls = BallsAt({{1, 0}, {11, 0.2f}, {101, 0.4f}, {121, 0.6f}, {141, 0.8f}, {181, 1.0f}, {2, 1.2f},
                          {604, 1.4f}, {1002, 1.6f}, {3, 1.8f}});
    struct Case {
        int hit;
        std::vector<bool> taken;
    };
    const std::vector<bool> reds{true, true, true, true, true, true, false, false, false, false};
    const std::vector<bool> none(10, false);
    const Case cases[] = {
        {1, reds},
        {101, reds},  // a power-up counts as its plain colour
        {11, reds},   // and so does a firefly
        {3, {false, false, false, false, false, false, false, false, false, true}},
        {1002, none},  // stone, gem, lava and dragonfly stay above the colours
        {1003, none},
        {1004, none},
        {1001, none},
        {604, none},
    };
    for (const Case& c : cases) {
        for (WBall* b : balls) b->IsForDestroying = false;
        WBall* hit = level->PathBall(path, ToBallType(c.hit), 20000);
        main->collidedBallWithTheOneFromShooter = hit;
        WBallsDestroyer::DestroyAllSameColor(WBallType::any);
        for (size_t i = 0; i < balls.size(); ++i)
            EXPECT_EQ(balls[i]->IsForDestroying, c.taken[i]) << "hit " << c.hit << ", ball " << i;
    }
    // Without a hit ball nothing matches.
    for (WBall* b : balls) b->IsForDestroying = false;
    main->collidedBallWithTheOneFromShooter = nullptr;
    WBallsDestroyer::DestroyAllSameColor(WBallType::red);
    for (WBall* b : balls) EXPECT_FALSE(b->IsForDestroying);
}

TEST_F(BallsDestroyer, TheWedgeOfAngleTenIsAConeOfAbout33DegreesTowardTheTarget) {
    // Shooter at (0, -3), target straight above it: the cone's half-angle is 10 - 3 pi, so on
    // the line y = 0 it reaches 3 tan(0.5752) = 1.951 to either side.
    auto balls = BallsAt({{1, -2.1f}, {2, -1.9f}, {3, 0.0f}, {1, 1.9f}, {2, 2.1f}});
    WBall* behind = BallsAt({{3, 0.0f}})[0];
    behind->transform()->setPosition({0.0f, -6.0f, -3.0f});
    WBallsDestroyer::DestroyInAngle({0.0f, 0.0f, 0.0f}, 10.0f);
    EXPECT_FALSE(balls[0]->IsForDestroying);
    EXPECT_TRUE(balls[1]->IsForDestroying);
    EXPECT_TRUE(balls[2]->IsForDestroying);
    EXPECT_TRUE(balls[3]->IsForDestroying);
    EXPECT_FALSE(balls[4]->IsForDestroying);
    EXPECT_FALSE(behind->IsForDestroying) << "the cone opens toward the target only";
    EXPECT_EQ(BoosterTally(), 3);

    // Aimed to the right: a ball 11 degrees off the aim goes, the line 55 degrees and more
    // above it stays.
    for (WBall* b : balls) b->IsForDestroying = false;
    WBall* aside = BallsAt({{3, 0.0f}})[0];
    aside->transform()->setPosition({5.0f, -2.0f, -3.0f});
    WBallsDestroyer::DestroyInAngle({6.0f, -3.0f, 0.0f}, 10.0f);
    EXPECT_TRUE(aside->IsForDestroying);
    for (size_t i = 0; i < balls.size(); ++i) EXPECT_FALSE(balls[i]->IsForDestroying) << "ball " << i;
}

TEST_F(BallsDestroyer, TheChakrasFireBallRecordsWhatItDestroys) {
    BallsAt({{1, 0.0f}, {2, 0.5f}, {1002, 1.0f}});
    main->stats.destroyerBallType = WBallType::firechakra_ball;
    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_EQ(main->stats.destroyedWith[WBallType::firechakra_ball], (std::vector<WBallType>{WBallType::red, WBallType::blue}));

    // Other destroyers keep no such record.
    main->stats.destroyedWith.clear();
    main->stats.destroyerBallType = WBallType::any;
    BallsAt({{3, 0.2f}});
    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    EXPECT_TRUE(main->stats.destroyedWith.empty());
}

TEST_F(BallsDestroyer, TheTornadoTakesEveryOddBallCountedOverAllChainsAndPaths) {
    WLevelPath* second = level->AddPath(TestLevel::Straight(30000, {-5.0f, 3.0f}));
    // Numbered 0..4 in the first chain, 5..6 in the second, 7..10 in the second path.
    level->AddChain(path, 2000, {1, 2, 3, 1, 2});
    level->AddChain(path, 8000, {3, 1});
    level->AddChain(second, 2000, {2, 3, 1, 2});
    WBallsDestroyer::destroyedCount = 7;
    const std::vector<WBall*> taken = WBallsDestroyer::TornadoBalls();

    std::vector<WBall*> all;
    for (WLevelPath* p : {path, second})
        for (auto* cn = p->chainOfAllBalls->First(); cn; cn = cn->Next())
            for (auto* bn = cn->Value->First(); bn; bn = bn->Next()) all.push_back(bn->Value);
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(taken, (std::vector<WBall*>{all[1], all[3], all[5], all[7], all[9]}));
    for (WBall* b : all) EXPECT_FALSE(b->IsForDestroying) << "the tornado marks nothing";
    EXPECT_EQ(WBallsDestroyer::destroyedCount, 0);
    EXPECT_FALSE(WRechainer::destroyedThisTick);
}

TEST_F(BallsDestroyer, TheTornadoPassesOverOddStonesAndStartBombsAndRocketsWithoutRenumbering) {
    auto chain = level->AddChain(path, 2000, {1, 1002, 2, 700, 3, 701, 1, 2});
    std::vector<WBall*> all;
    for (auto* bn = chain->First(); bn; bn = bn->Next()) all.push_back(bn->Value);
    const std::vector<WBall*> taken = WBallsDestroyer::TornadoBalls();
    EXPECT_EQ(taken, (std::vector<WBall*>{all[7]}));
}

TEST_F(BallsDestroyer, ABombInPlayScoresTheBallsItTakesOnceAsABoosterAtTheirMeanPlace) {
    BallsAt({{1, -1.0f}, {2, 0.0f}, {3, 1.0f}, {1, 4.0f}});
    WBallsDestroyer::DestroyInRadius({0.0f, 0.0f, 0.0f}, 2.5);
    WRechainer::RechainWithoutDestroyedBalls_All();
    EXPECT_EQ(main->scoreInCurrentLevel, 3 * 100 + 1000);
    ASSERT_FALSE(hud->score.labels.empty());
    EXPECT_EQ(hud->score.labels.back().text, "\n+1300");
    EXPECT_NEAR(hud->score.labels.back().position.x, 0.0f, 1e-4f);
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1}}));
}

}  // namespace
}  // namespace hud_test
