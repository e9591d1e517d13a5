// Ball kinds and matching, movement along the path, ice and gum, the power-up blink and the
// shot ball's turn into the chain.
#include "LevelCoreTest.h"

#include <algorithm>
#include <cstring>

#include "level/WBallMove.h"

namespace level_test {
namespace {

TEST(BallKinds, OneColourFamilyMatchesBelow200) {
    struct Case {
        int a, b;
        bool match;
    };
    // The matching pairs below 200 share their last digit: 1 with 181, 11 with 101, 6 with 146.
    // From 201 on a kind matches only itself, so 201 and 1 do not match in either order.
    for (Case c : {Case{1, 181, true}, Case{11, 101, true}, Case{6, 146, true}, Case{201, 201, true},
                   Case{600, 600, true}, Case{1, 2, false}, Case{201, 1, false}, Case{600, 601, false},
                   Case{1, 201, false}}) {
        EXPECT_EQ(WBall::AreCompatibleTypes(ToBallType(c.a), ToBallType(c.b)), c.match) << c.a << " " << c.b;
    }
}

// UnspecialType strips both firefly and power-up, UnPowerUpType the power-up alone. Kinds without
// a colour, such as the skull, pass through the conversions unchanged, so callers need not sort
// them out first.
TEST(BallKinds, PlainAndPowerUpKinds) {
    EXPECT_EQ(WBall::UnspecialType(WBallType::green_firefly), WBallType::green);
    EXPECT_EQ(ToInt(WBall::UnspecialType(ToBallType(127))), 127);
    EXPECT_EQ(WBall::UnspecialType(WBallType::skull_ball), WBallType::skull_ball);
    EXPECT_EQ(WBall::UnspecialType(WBallType::orange_plus5), WBallType::orange);
    EXPECT_EQ(WBall::UnPowerUpType(WBallType::red_slow), WBallType::red);
    EXPECT_EQ(WBall::UnPowerUpType(WBallType::red_firefly), WBallType::red_firefly) << "only 101..200";
    EXPECT_EQ(WBall::UnPowerUpType(WBallType::rewind_ball), WBallType::rewind_ball);
    EXPECT_EQ(WBall::GetPowerUpedType(WBallType::red, "slow"), WBallType::red_slow);
    EXPECT_EQ(WBall::GetPowerUpedType(WBallType::purple, "plus5"), WBallType::purple_plus5);
    EXPECT_EQ(WBall::GetPowerUpedType(WBallType::skull_ball, "slow"), WBallType::skull_ball);
    EXPECT_TRUE(WBall::IsPowerup(WBallType::red_reverse));
    EXPECT_FALSE(WBall::IsPowerup(WBallType::red_firefly));
    EXPECT_FALSE(WBall::IsDestroyable(WBallType::ball_stone));
    EXPECT_TRUE(WBall::IsDestroyable(WBallType::ball_firework));
    EXPECT_TRUE(WBall::IsMatch3Destroyable(WBallType::fire_ball));
}

// A ball's roll offset and depth are worked out without a division; they must be the
// division's floats bit for bit at every place of paths of many lengths, the longest with a
// place whose depth's numerator is just below 2^24, and on either side of the longest path
// that does without it.
TEST(BallPlaces, RollOffsetAndDepthAreTheQuotientsBitForBit) {
    // Compares bits because == would take 0 and -0 as equal. At position 0 the division gives -0,
    // and the form without a division has to give it too.
    auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    int mismatches = 0;
    // Runs two past 2^24 on either side, where float stops holding every integer: 2^24 + 1 is
    // rounded to 2^24 before the division.
    for (int position = -(1 << 24) - 2; position <= (1 << 24) + 2; ++position) {
        const float division = -static_cast<float>(position) / 3000.0f * 4.0f;
        // The counter rises only on a mismatch; the first four are printed and the rest are just
        // counted for the final check.
        if (!same(WBall::RollOffsetAt(position), division) && ++mismatches < 5)
            ADD_FAILURE() << "roll offset at " << position;
    }
    constexpr int kLongest = WBall::kExactQuotientLimit - 1;
    for (int length : {1, 2, 3, 7, 640, 3000, 3001, 39367, 45000, 80000, 1000003, kLongest / 3, kLongest / 3 + 2, kLongest,
                       kLongest + 1, kLongest + 2}) {
        const WBall::PathView view{nullptr, nullptr, length, 1.0 / length};
        // Stops at the first place where three times the position passes kLongest, so the longest
        // paths are walked for about a third of their length.
        const int last = std::min(length - 1, kLongest / 3 + 1);
        for (int position = 0; position <= last; ++position) {
            const float division = 3.0f - static_cast<float>(position) * 3.0f / static_cast<float>(length);
            if (!same(WBall::DepthAt(position, view), division) && ++mismatches < 5)
                ADD_FAILURE() << "depth at " << position << " of " << length;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

class Balls : public LevelCoreTest {
protected:
    void SetUp() override {
        LevelCoreTest::SetUp();
        path = level->AddPath(TestLevel::Straight(10000));
    }
    WLevelPath* path = nullptr;
};

// 9990 + 30 = 10020 runs past the path's 10000 samples, so the position is held at 9999. The move
// still returns true, unlike one out of the start.
TEST_F(Balls, ABallThatReachesTheHoleStopsOnItsLastSampleHidden) {
    WBall* ball = level->PathBall(path, WBallType::red, 9990);
    EXPECT_TRUE(ball->MoveInPath(30, path));
    EXPECT_EQ(ball->positionInPath, 9999);
    EXPECT_FALSE(ball->gameObject()->activeSelf());
    EXPECT_TRUE(WEndLevel::BallLeftPath);

    WEndLevel::BallLeftPath = false;
    WMain::rewindActive(true);
    WBall* other = level->PathBall(path, WBallType::red, 9990);
    EXPECT_TRUE(other->MoveInPath(30, path));
    EXPECT_FALSE(WEndLevel::BallLeftPath) << "not while a rewind runs";

    // Moving back in, it shows again.
    EXPECT_TRUE(ball->MoveInPath(-100, path));
    EXPECT_TRUE(ball->gameObject()->activeSelf());
}

// 10 - 11 = -1 puts the ball before the start. Its type is still plain green; the firefly sprite
// is what turns the stacked kind into green_firefly.
TEST_F(Balls, ABallPushedOutOfTheStartIsParkedAndStackedAsItsKind) {
    WBall* ball = level->PathBall(path, WBallType::green, 10);
    ball->fireflySprite = engine::GameObject::Create("Firefly", ball->transform());
    main->ballsCreated = 4;
    EXPECT_FALSE(ball->MoveInPath(-11, path));
    EXPECT_EQ(path->reversedBalls, (std::vector<WBallType>{WBallType::green_firefly}));
    EXPECT_EQ(main->ballsCreated, 3);
    EXPECT_EQ(ball->transform()->position(), WGameSettings::positionOfDeadBalls);
    // The index goes to -1 + 5 = 4, yet reaching a place on the path does not bring the parked
    // ball back.
    EXPECT_FALSE(ball->MoveInPath(5, path)) << "a parked ball moves nothing but its index";
    EXPECT_EQ(ball->positionInPath, 4);

    WBall* stone = level->PathBall(path, WBallType::ball_stone, 5);
    main->stoneEntered = 2;
    stone->MoveInPath(-6, path);
    EXPECT_EQ(main->stoneEntered, 1) << "it will count again when it comes back";
}

// Two layers of ice and the gum take one hit each, ice first, and the fourth hit marks the ball.
// The sound is counted 3 times, so the gum plays the same one as the ice.
TEST_F(Balls, IceThenGumAbsorbHitsBeforeTheBallGoes) {
    WBall* ball = level->PathBall(path, WBallType::red, 5000);
    ball->frozen = 2;
    ball->gummy = true;
    EXPECT_FALSE(ball->Match3DestroyBall(false, 0));
    EXPECT_EQ(ball->frozen, 1);
    EXPECT_TRUE(ball->gummy);
    EXPECT_FALSE(ball->Match3DestroyBall(false, 0));
    EXPECT_EQ(ball->frozen, 0);
    EXPECT_FALSE(ball->Match3DestroyBall(false, 0));
    EXPECT_FALSE(ball->gummy);
    EXPECT_FALSE(ball->IsForDestroying);
    EXPECT_TRUE(ball->Match3DestroyBall(false, 0));
    EXPECT_TRUE(ball->IsForDestroying);
    EXPECT_EQ(LevelSounds::CountOf("play:FrozenBallBroken"), 3);
}

// The call returns true at once although the mark comes only after 0.2 s: it is missing at 0.1 s
// and there at 0.25 s.
TEST_F(Balls, ADelayedDestructionMarksTheBallAndReportsWithoutTally) {
    WBall* ball = level->PathBall(path, WBallType::red, 5000);
    EXPECT_TRUE(ball->Match3DestroyBall(true, 0.2f));
    EXPECT_FALSE(ball->IsForDestroying);
    host().AdvanceSeconds(0.1);
    EXPECT_FALSE(ball->IsForDestroying);
    WRechainer::destroyedThisTick = false;
    host().AdvanceSeconds(0.15);
    EXPECT_TRUE(ball->IsForDestroying);
    EXPECT_EQ(WRechainer::talliedCounts, (std::array<int, 3>{0, 0, 0}));
}

TEST_F(Balls, APowerUpBlinksThreeTimesThenFadesAndTheBallTurnsPlainAgain) {
    WBall* ball = level->PathBall(path, WBallType::red_slow, 5000);
    ball->powerUpOverlay.sprite = "power_slow";
    ball->StartPowerUpBlink(10.0f, "slow");
    double peak = 0.0;
    float elapsed = 0.0f;
    while (elapsed < 7.9f) {
        host().RunFrame();
        elapsed += 0.02f;
        peak = std::max(peak, double(ball->powerUpOverlay.color.a));
    }
    EXPECT_GT(peak, 0.95);
    EXPECT_EQ(ball->powerUpOverlay.sprite, "power_slow") << "still blinking at 7.9 s";
    host().AdvanceSeconds(0.3);
    EXPECT_EQ(ball->powerUpOverlay.sprite, "") << "the overlay goes after 8 s";
    EXPECT_FLOAT_EQ(ball->powerUpOverlay.color.a, 0.0f);
    // The overlay goes before the kind does: at about 8.2 s the ball is still red_slow, and by
    // about 11.3 s it is plain red.
    EXPECT_EQ(ball->type, WBallType::red_slow);
    host().AdvanceSeconds(3.1);
    EXPECT_EQ(ball->type, WBallType::red);
    // One blink lasts a third of the 10 s, so alpha is full at half a blink, 10 / 6, and back to 0
    // at 10 / 3.
    EXPECT_NEAR(WBall::GetPowerUpAlpha(10.0 / 6.0, 10.0), 1.0, 1e-9);
    EXPECT_NEAR(WBall::GetPowerUpAlpha(10.0 / 3.0, 10.0), 0.0, 1e-9);
}

TEST_F(Balls, TheShotTurnsOneDegreePerShotSpeedUnitAndThreeTimesThatInSpeedUp) {
    WBall* hit = level->PathBall(path, WBallType::red, 5000);
    auto chain = WChain::Make(path->chainOfAllBalls.get());
    chain->AddLast(hit);
    path->chainOfAllBalls->AddLast(chain);
    main->collidedBallWithTheOneFromShooter = hit;
    WChainOfChains::addingAfter = true;
    const engine::Vector3 h = hit->transform()->position();
    for (bool speedUp : {false, true}) {
        main->IsInSpeedUpMode(speedUp);
        WBall* shot = level->Shoot(WBallType::blue, {h.x, h.y + 0.64f, -7.0f}, h.xy());
        shot->FirstRotateToPositionInPath(true);
        // Shot speed 10 gives 10 degrees a step and 30 in speed-up. The factor is a degree in
        // radians at float precision; the full double would differ by more than the 1e-12 allowed.
        const double expected = 10.0 * (speedUp ? 3.0 : 1.0) * 0.01745329238474369;
        EXPECT_NEAR(std::fabs(shot->fitAngleStep), expected, 1e-12);
        EXPECT_LT(shot->fitAngleStep, 0.0) << "the slot ahead lies clockwise from above";
        const double before = shot->fitAngle;
        // One call turns the shot by one step around the hit ball and keeps it 0.64 away, while
        // its path index is that of the hit ball.
        shot->RotateToPositionInPath(h.xy());
        EXPECT_NEAR(shot->fitAngle - before, shot->fitAngleStep, 1e-12);
        EXPECT_NEAR(engine::Vector2::Distance(shot->transform()->position().xy(), h.xy()), 0.64f, 1e-4f);
        EXPECT_EQ(shot->positionInPath, 5000);
    }
}

// The hit ball is 199 samples from the last one and the shot is to go in ahead of it, so its slot
// lies past the end.
TEST_F(Balls, AShotWhoseSlotFallsOffThePathGoesBackToItsPool) {
    WBall* hit = level->PathBall(path, WBallType::red, 9800);
    auto chain = WChain::Make(path->chainOfAllBalls.get());
    chain->AddLast(hit);
    path->chainOfAllBalls->AddLast(chain);
    main->collidedBallWithTheOneFromShooter = hit;
    WChainOfChains::addingAfter = true;
    WBall* shot = level->Shoot(WBallType::blue, {0.0f, 1.0f, -7.0f}, {0.0f, 0.0f});
    shot->FirstRotateToPositionInPath(true);
    EXPECT_TRUE(shot->InPool);
    EXPECT_EQ(main->shooterFlyingBall.get(), nullptr);
}

// One tick of 0.02 s at 2.2 * 10 units a second is 0.44, all of it along y because the shot faces
// straight up.
TEST_F(Balls, FlyingMovesAlongTheFacingBy2Point2TimesTheShotSpeedPerSecond) {
    WBall* shot = level->Shoot(WBallType::blue, {0.0f, 0.0f, -3.0f}, {0.0f, 1.0f});
    level->Tick();  // no path ball to hit: the first path's turn flies it
    EXPECT_NEAR(shot->transform()->position().y, 0.02f * 2.2f * 10.0f, 1e-5f);
    EXPECT_NEAR(shot->transform()->position().x, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace level_test
