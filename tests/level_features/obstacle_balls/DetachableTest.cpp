// Gem, lava and stone balls: the front one breaks away from its chain and rolls alone into the
// hole without losing the level; a stone does nothing more, a gem scores and sends flyers that
// destroy plain balls (through ice and gum), a lava ball scores and sends one flyer to every iced
// ball; a flyer whose target went back to its pool leaves without effect.
#include <algorithm>
#include <tuple>

#include "SpecialBallsTest.h"
#include "level/WBallPool.h"
#include "level/WEndLevel.h"
#include "level/WRechainer.h"
#include "level_features/WDetachableFF.h"
#include "level_features/WGemBall.h"
#include "level_features/WLavaBall.h"
#include "level_features/WStoneBall.h"

namespace special_balls_test {
namespace {

// Fixture shared by the obstacle tests. Nothing here runs by itself: each test places balls on a
// straight path and drives them with level->Tick(), so positions, counters and sounds can be
// compared tick by tick.
class Detachable : public SpecialBallsTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the lines after it adjust what it prepares. The
        // values written here are statics, so they are set again for each test and do not carry
        // over from the one before.
        SpecialBallsTest::SetUp();
        WMain::ForwardSpeed = 10;
        WGemBall::gemAverageShow = 10.0f;
        WLavaBall::lavaAverageShow = 10.0f;
        WStoneBall::stoneAverageShow = 10.0f;
        // Flyers pick the first candidates in order and fly at the slowest speed of their range.
        Script(WDetachableBall::flyerRandom);
    }
    // A chain whose obstacle kinds (1002 stone, 1003 gem, 1004 lava) are dressed as the ball entry
    // dresses them.
    std::shared_ptr<WChain> Chain(WLevelPath* path, int firstIndex, std::initializer_list<int> types, int speed) {
        // A speed above 0 makes the chain move forward; 0 or less leaves it standing.
        auto chain = level->AddChain(path, firstIndex, types, speed, speed > 0 ? WChain::FORWARD : WChain::NOMOVEMENT);
        for (auto* bn = chain->First(); bn; bn = bn->Next()) {
            WBall* ball = bn->Value;
            // Plain kinds match none of the three branches, so {1, 2, 1002} dresses just its last
            // ball. Dressing has to come before the first tick, since the tests look up the visual
            // and expect it to detach within that tick.
            if (ball->type == WBallType::ball_gem) {
                EXPECT_TRUE(WGemBall::AddGemSprite(ball));
            }
            if (ball->type == WBallType::ball_lava) {
                EXPECT_TRUE(WLavaBall::AddLavaSprite(ball));
            }
            if (ball->type == WBallType::ball_stone) {
                EXPECT_TRUE(WStoneBall::AddStoneSprite(ball));
            }
        }
        return chain;
    }
    // Ticks until the obstacle on the ball has dropped into the hole.
    bool RollIntoHole(WBall* ball) {
        // The ball object outlives its roll, because reaching the pool is itself the sign that it
        // dropped. Callers assert the result: if the limit runs out, the checks that follow would
        // describe a ball still rolling.
        return TickUntil([&] { return ball->InPool; }, 400);
    }
};

TEST_F(Detachable, TheFrontStoneBreaksAwayRollsAloneFasterAndDropsWithoutScoreOrFlyers) {
    // Logging is switched on first so that the absence of "destriyAction" at the end of the test
    // carries meaning.
    LogManager::SetLogToConsole(true);
    WLevelPath* path = level->AddPath(TestLevel::Straight(8000));
    auto chain = Chain(path, 1000, {1, 2, 1002}, 10);
    // Last() is the front ball, the one nearest the hole, and so the one that may break away.
    WBall* stone = chain->Last()->Value;
    auto* visual = OnBall<WStoneBall>(stone);
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(main->stoneEntered, 1);
    EXPECT_TRUE(stone->IsSpecialEffectAttached);
    EXPECT_FALSE(stone->ballRollTexture->activeSelf()) << "the visual draws the ball";

    // The first tick only separates the stone from its chain. The pace is measured from the next
    // tick on, so the offset and the steps are recorded after this point.
    level->Tick();
    EXPECT_FALSE(visual->isAttached);
    EXPECT_FALSE(chain->Contains(stone));
    EXPECT_EQ(WDetachableBall::unchainedCntr, 1);
    EXPECT_EQ(LevelSounds::CountOf("play:DragonflyDetach"), 1);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "DragonflyRoolLoop");

    std::vector<int> steps;
    const float offset = stone->textureOffsetX;
    for (int i = 0; i < 5; ++i) {
        const int before = stone->positionInPath;
        level->Tick();
        // The distance covered in a tick must equal the pace the visual reports after that tick,
        // so the pace is raised before the ball is moved.
        EXPECT_EQ(stone->positionInPath - before, visual->stepsOfMoving);
        steps.push_back(visual->stepsOfMoving);
    }
    // The pace starts at the chain's 10 and gains 3 a tick: 10 + 3 = 13, then 16, 19, 22 and 25.
    EXPECT_EQ(steps, (std::vector<int>{13, 16, 19, 22, 25}));
    EXPECT_LT(stone->textureOffsetX, offset) << "its look rolls";

    ASSERT_TRUE(RollIntoHole(stone));
    // The count of loose balls is shared by all detachable kinds. The drop must give back what the
    // detaching added, and with the count at 0 the rolling loop stops too.
    EXPECT_EQ(WDetachableBall::unchainedCntr, 0);
    EXPECT_EQ(LevelSounds::CountOf("play:DragonflyRelease"), 1);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "");
    EXPECT_FALSE(WEndLevel::BallLeftPath) << "an obstacle in the hole loses nothing";
    EXPECT_EQ(main->scoreInCurrentLevel, 0);
    EXPECT_EQ(Live<WDetachableFF>(), 0);
    EXPECT_FALSE(m_log->Contains("destriyAction"));
    EXPECT_EQ(TestLevel::Kinds(path), (std::vector<std::vector<int>>{{1, 2}}));
}

// The pace grows by 3 while it is below 270, so the last step may overshoot by up to 2. From 10,
// 87 steps reach 10 + 261 = 271, and 268 is the last value that still grows.
TEST_F(Detachable, ADetachedBallTopsOutAt270To272) {
    // The path must outlast all 120 ticks. The ball covers about 21,000 steps in them, so 60000
    // keeps it away from the hole while its pace settles.
    WLevelPath* path = level->AddPath(TestLevel::Straight(60000));
    auto chain = Chain(path, 1000, {1002}, 10);
    auto* visual = OnBall<WStoneBall>(chain->Last()->Value);
    int top = 0;
    for (int i = 0; i < 120; ++i) {
        level->Tick();
        top = std::max(top, visual->stepsOfMoving);
    }
    EXPECT_EQ(visual->stepsOfMoving, 271);
    // With the maximum equal to the final value, the pace neither went above 271 on the way nor
    // fell back from it.
    EXPECT_EQ(top, 271);
}

TEST_F(Detachable, AGemScoresAndItsFlyersDestroyTenOfElevenPlainBallsThroughIceAndGum) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(8000));
    auto plain = level->AddChain(path, 0, {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2});
    WBall* iced = plain->First()->Value;
    // Two levels of ice show that one flyer is enough for a gem: it destroys the ball outright,
    // where a lava flyer would only take one level off.
    iced->frozen = 2;
    WBall* gummy = plain->First()->Next()->Value;
    gummy->gummy = true;
    WBall* spared = plain->Last()->Value;
    auto front = Chain(path, 7000, {1003}, 10);
    WBall* gem = front->Last()->Value;
    EXPECT_EQ(main->gemEntered, 1);

    LogManager::SetLogToConsole(true);
    ASSERT_TRUE(RollIntoHole(gem));
    EXPECT_EQ(main->scoreInCurrentLevel, 1000);
    // Counted in the tick of the drop, before a flyer can arrive and remove itself.
    EXPECT_EQ(Live<WDetachableFF>(), 10) << "more than ten candidates give ten";
    EXPECT_TRUE(m_log->Contains("destriyAction"));
    EXPECT_EQ(LevelSounds::CountOf("play:FireflyRelease"), 10);

    // Eleven candidates give ten flyers, and the scripted draws pick from the start of the list,
    // so the eleventh ball, a 2, is left. Other balls are 2 as well, which is why the next check
    // compares the pointer.
    ASSERT_TRUE(TickUntil([&] { return TestLevel::Kinds(path) == std::vector<std::vector<int>>{{2}}; }, 300));
    EXPECT_EQ(TestLevel::ChainAt(path, 0)->First()->Value, spared);
    EXPECT_TRUE(iced->InPool) << "ice does not stop a gem's flyer";
    EXPECT_TRUE(gummy->InPool) << "nor does gum";
    EXPECT_EQ(LevelSounds::CountOf("play:FireflyDestory"), 10);
}

TEST_F(Detachable, TheGemsCountOfTargets) {
    // (candidates, count asked, flyers)
    for (auto [candidates, count, flyers] :
         {std::tuple{0, -2, 0}, {1, -2, 1}, {2, -2, 1}, {3, -2, 1}, {10, -2, 5}, {11, -2, 10}, {40, -2, 10},
          {7, -1, 7}, {7, 3, 3}, {2, 5, 5}}) {
        // A count of -2 means half the candidates rounded down, but at least one if there are any,
        // up to ten candidates, and a flat ten above that: 3 gives 1, 10 gives 5, 11 gives 10. A
        // count of -1 means all of them. A positive count comes back unchanged even when it
        // exceeds the candidates, as 5 out of 2 shows; the picking below limits it.
        EXPECT_EQ(WDetachableBall::TargetCount(count, candidates), flyers) << candidates << " asked " << count;
    }
    // Drawn without repeats, and the whole list when it has no more than the count.
    std::vector<WBall*> balls;
    WLevelPath* path = level->AddPath(TestLevel::Straight(8000));
    auto chain = level->AddChain(path, 0, {1, 2, 3, 4});
    for (auto* bn = chain->First(); bn; bn = bn->Next()) balls.push_back(bn->Value);
    ScriptedRandom* draws = Script(WDetachableBall::flyerRandom);
    // Each draw indexes what is left. Index 2 of four takes balls[2]; index 2 of the remaining 0,
    // 1, 3 takes balls[3]; index 0 takes balls[0].
    draws->ints = {2, 2, 0};
    EXPECT_EQ(WDetachableBall::PickRandomBalls(3, balls), (std::vector<WBall*>{balls[2], balls[3], balls[0]}));
    EXPECT_EQ(WDetachableBall::PickRandomBalls(4, balls), balls);
    EXPECT_EQ(WDetachableBall::PickRandomBalls(9, balls), balls);
}

TEST_F(Detachable, ALavaBallTakesOneIceLevelOffEveryIcedBall) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(8000));
    auto plain = level->AddChain(path, 0, {1, 2, 3});
    WBall* a = plain->First()->Value;
    WBall* b = plain->First()->Next()->Value;
    WBall* c = plain->Last()->Value;
    a->frozen = 1;
    b->frozen = 3;
    auto front = Chain(path, 7000, {1004}, 10);
    ASSERT_TRUE(RollIntoHole(front->Last()->Value));
    EXPECT_EQ(main->scoreInCurrentLevel, 1000);
    // Only the two iced balls are targets; the third has no ice and gets no flyer.
    EXPECT_EQ(Live<WDetachableFF>(), 2);
    ASSERT_TRUE(TickUntil([&] { return Live<WDetachableFF>() == 0; }, 300));
    EXPECT_EQ(a->frozen, 0);
    EXPECT_EQ(b->frozen, 2);
    EXPECT_EQ(c->frozen, 0);
    EXPECT_EQ(plain->Count(), 3) << "ice comes off, nothing is destroyed";
}

TEST_F(Detachable, ALavaBallInALevelWithoutIceStillScoresBurstsAndLogs) {
    LogManager::SetLogToConsole(true);
    WLevelPath* path = level->AddPath(TestLevel::Straight(8000));
    level->AddChain(path, 0, {1, 2, 3});
    auto front = Chain(path, 7000, {1004}, 10);
    ASSERT_TRUE(RollIntoHole(front->Last()->Value));
    EXPECT_EQ(main->scoreInCurrentLevel, 1000);
    EXPECT_EQ(Live<WDetachableFF>(), 0);
    EXPECT_TRUE(m_log->Contains("destriyAction"));
    // The lava ball's burst is an object named GemBallHoleBlow, so renaming that object breaks
    // this lookup.
    EXPECT_NE(engine::GameObject::Find("GemBallHoleBlow(Clone)"), nullptr);
}

TEST_F(Detachable, AFlyerWhoseTargetWasPooledLeavesWithoutEffect) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(8000));
    auto chain = level->AddChain(path, 0, {1, 2, 3});
    WBall* target = chain->First()->Value;
    WDetachableFF* flyer =
        WDetachableBall::SendFlyerToBall(WDetachableBall::ApplyableAction::GemDestroy, {3.0f, 3.0f, 0.0f}, target);
    ASSERT_NE(flyer, nullptr);
    // The reference turns false once the flyer is destroyed, which the raw pointer could not show.
    engine::Ref<WDetachableFF> ref = flyer;
    level->Tick();
    chain->RemoveFirst();
    WBallPool::InstancePath()->Add(target);
    // Cleared only after the target has left its chain and entered the pool, so a true value later
    // can come from nothing but the ticks that follow.
    WRechainer::destroyedThisTick = false;
    level->Ticks(3);
    EXPECT_FALSE(ref) << "it removed itself";
    EXPECT_FALSE(target->IsForDestroying);
    EXPECT_FALSE(WRechainer::destroyedThisTick);
    EXPECT_EQ(LevelSounds::CountOf("play:FireflyDestory"), 0);
}

TEST_F(Detachable, FasterChainsBehindNeverSlowABallThatRodeAloneInItsChain) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(60000));
    auto behind = level->AddChain(path, 5000, {1, 2}, 10, WChain::FORWARD);
    auto front = Chain(path, 20000, {1002}, 10);
    WBall* stone = front->Last()->Value;
    auto* visual = OnBall<WStoneBall>(stone);
    level->Tick();
    ASSERT_FALSE(visual->isAttached);
    // Slower than the chains behind: the chain it left is empty and stands, so it keeps its
    // own pace and picks up from there.
    visual->stepsOfMoving = 4;
    level->Tick();
    // The pace rises from its own 4 by the usual 3 to 7. The faster chain behind, moving at 10,
    // does not lift it, because only the chain the ball left is consulted.
    EXPECT_EQ(visual->stepsOfMoving, 7);
    EXPECT_LT(visual->stepsOfMoving, behind->Last()->Value->GetBallSpeed());
}

TEST_F(Detachable, InSpeedUpModeAnOvertakenBallJumpsBackInFrontOfTheLeadBall) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(60000));
    auto behind = level->AddChain(path, 5000, {1, 2}, 10, WChain::FORWARD);
    auto front = Chain(path, 20000, {1002}, 10);
    WBall* stone = front->Last()->Value;
    auto* visual = OnBall<WStoneBall>(stone);
    level->Tick();
    ASSERT_FALSE(visual->isAttached);

    main->IsInSpeedUpMode(true);
    stone->positionInPath = 100;  // far behind the lead ball
    level->Tick();
    // The lead ball's position is read after the tick, since its chain moves in that tick too.
    WBall* lead = behind->Last()->Value;
    EXPECT_GE(stone->positionInPath, lead->positionInPath + WMain::GetBallSizeInPath());
}

}  // namespace
}  // namespace special_balls_test
