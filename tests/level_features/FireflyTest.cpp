// Fireflies: a destroyed carrier releases its firefly toward a plain ball (none when no plain
// ball is left, counted all the same); the flyer destroys its target with the run of its colour
// and tallies them as special balls; a pooled target is replaced; the glow stays on its ball.
#include <algorithm>

#include "FeaturesTest.h"
#include "level/WBallPool.h"
#include "level/WRechainer.h"

namespace features_test {
namespace {

class Firefly : public FeaturesTest {
protected:
    LevelType Type() const override { return LevelType::DESTROY_ALL; }
    void SetUp() override {
        FeaturesTest::SetUp();
        path = level->AddPath(TestLevel::Straight(20000));
    }
    static int Released() { return static_cast<int>(engine::FindObjectsOfType<WFlyingFirefly>().size()); }
    int CountedFireflies() const {
        const auto& all = main->stats.allDestroyedBalls;
        return static_cast<int>(std::count(all.begin(), all.end(), WBallType::firefly_ball));
    }
    // Marks the ball destroyed, as a match does, and lets the rechain remove it.
    void Destroy(WBall* ball) {
        ball->IsForDestroying = true;
        WRechainer::SomethingDestroyed(1, 0, 0, ball->transform()->position());
        level->Tick();
    }
    WLevelPath* path = nullptr;
};

TEST_F(Firefly, ADestroyedCarrierSendsItsFireflyToAPlainBall) {
    auto chain = level->AddChain(path, 5000, {2, 1, 1002, 3, 3});
    WBall* carrier = chain->First()->Next()->Value;
    MakeCarrier(carrier);
    Destroy(carrier);
    EXPECT_TRUE(carrier->InPool);
    ASSERT_EQ(Released(), 1);
    WFlyingFirefly* flyer = engine::FindObjectOfType<WFlyingFirefly>();
    WBall* target = flyer->FlyToBall.get();
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, carrier);
    EXPECT_LE(ToInt(target->type), 20) << "a plain ball, never the stone";
    EXPECT_FALSE(target->InPool);
    EXPECT_EQ(CountedFireflies(), 1);
    EXPECT_EQ(LevelSounds::CountOf("play:FireflyRelease"), 1);

    // A plain ball that carried none releases nothing.
    Destroy(chain->First()->Value);
    EXPECT_EQ(Released(), 1);
    EXPECT_EQ(CountedFireflies(), 1);
}

TEST_F(Firefly, WithNoPlainBallLeftNothingIsReleasedButTheFireflyStillCounts) {
    auto chain = level->AddChain(path, 5000, {1002, 1, 1002});
    WBall* carrier = chain->First()->Next()->Value;
    MakeCarrier(carrier);
    Destroy(carrier);
    EXPECT_EQ(Released(), 0);
    EXPECT_EQ(CountedFireflies(), 1);
}

TEST_F(Firefly, AFlyerDestroysItsTargetAndTheRunOfItsColourAsOneSpecialTally) {
    struct Case {
        std::vector<int> kinds;
        int target;
        int iced;  // index of a ball with one layer of ice, -1 for none
        int tally;
        std::vector<std::vector<int>> after;
    };
    const std::vector<Case> cases = {
        // Three reds between blues: all three go, the blues stay.
        {{2, 1, 1, 1, 2}, 2, -1, 3, {{2}, {2}}},
        // The run stops at the first other colour on each side.
        {{1, 2, 1, 1, 3, 1}, 3, -1, 2, {{1, 2}, {3, 1}}},
        // An iced red loses its ice instead and is not counted, but the run goes on past it.
        {{2, 1, 1, 1, 2}, 3, 2, 2, {{2}, {1}, {2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tally);
        path->chainOfAllBalls = WChainOfChains::Make(path);
        auto chain = WChain::Make(path->chainOfAllBalls.get());
        std::vector<WBall*> balls;
        int index = 4000;
        for (int k : c.kinds) {
            balls.push_back(level->PathBall(path, ToBallType(k), index));
            chain->AddLast(balls.back());
            index += WMain::GetBallSizeInPath();
        }
        path->chainOfAllBalls->AddLast(chain);
        if (c.iced >= 0) balls[static_cast<size_t>(c.iced)]->frozen = 1;
        const int score = main->scoreInCurrentLevel;
        const engine::Vector3 at = balls[static_cast<size_t>(c.target)]->transform()->position();
        WFlyingFirefly* flyer = Flyer({at.x + 2.0f, at.y + 1.5f, 0.0f}, balls[static_cast<size_t>(c.target)]);
        engine::Ref<WFlyingFirefly> ref = flyer;
        ASSERT_TRUE(TickUntil([&] { return flyer->hit; }, 60));
        level->Tick();
        EXPECT_EQ(main->scoreInCurrentLevel - score, 50 * c.tally) << "50 points a special ball";
        EXPECT_EQ(TestLevel::Kinds(path), c.after);
        if (c.iced >= 0) {
            EXPECT_EQ(balls[static_cast<size_t>(c.iced)]->frozen, 0);
        }
        EXPECT_FALSE(flyer->sprite->activeSelf());
        EXPECT_TRUE(flyer->ffExplosionFX->activeSelf());
        host().RunFrames(40);
        EXPECT_FALSE(ref.alive()) << "gone once its trail has faded";
    }
    EXPECT_EQ(LevelSounds::CountOf("play:FireflyDestory"), 3);
}

TEST_F(Firefly, AFlyerWhoseTargetWasTakenFliesOnToAnotherPlainBall) {
    auto chain = level->AddChain(path, 5000, {3, 1002, 1, 1002, 3});
    WBall* red = chain->First()->Next()->Next()->Value;
    WFlyingFirefly* flyer = Flyer({0.0f, 4.0f, 0.0f}, red);
    level->Tick();
    Destroy(red);  // a match takes it first
    level->Tick();
    WBall* target = flyer->FlyToBall.get();
    ASSERT_NE(target, nullptr);
    EXPECT_NE(target, red);
    EXPECT_EQ(target->type, WBallType::green);
    const int score = main->scoreInCurrentLevel;
    ASSERT_TRUE(TickUntil([&] { return flyer->hit; }, 100));
    level->Tick();
    EXPECT_EQ(main->scoreInCurrentLevel - score, 50);
    EXPECT_TRUE(target->InPool);

    // With no plain ball left it gives up.
    WBall* lastGreen = nullptr;
    for (WBall* b : main->GetAllBallsOnScreen())
        if (ToInt(b->type) <= 20) lastGreen = b;
    ASSERT_NE(lastGreen, nullptr);
    engine::Ref<WFlyingFirefly> last = Flyer({0.0f, 4.0f, 0.0f}, lastGreen);
    level->Tick();
    Destroy(lastGreen);
    EXPECT_FALSE(last.alive());
}

TEST_F(Firefly, TheGlowSwellsShrinksAndWandersOnItsBall) {
    auto chain = level->AddChain(path, 5000, {1});
    WBall* carrier = chain->First()->Value;
    MakeCarrier(carrier);
    auto* glow = carrier->fireflySprite->GetComponent<WFirefly>();
    ASSERT_NE(glow, nullptr);
    level->Ticks(60);  // past the first swell
    float low = 10.0f, high = 0.0f, far = 0.0f;
    for (int i = 0; i < 600; ++i) {
        level->Tick();
        low = std::min(low, glow->totalScale);
        high = std::max(high, glow->totalScale);
        const engine::Vector3 p = glow->fireflyGraphic->transform()->localPosition();
        far = std::max(far, engine::Vector2{p.x, p.y}.magnitude());
    }
    EXPECT_GT(low, 1.0f);
    EXPECT_LT(low, 1.15f);
    EXPECT_GT(high, 1.45f);
    EXPECT_LT(high, 1.75f);
    EXPECT_LT(far, 0.32f) << "it stays on its ball";
    EXPECT_GT(far, 0.02f) << "and wanders";
    EXPECT_NEAR(glow->glowRadius, 0.1f * glow->totalScale, 1e-4f);
}

}  // namespace
}  // namespace features_test
