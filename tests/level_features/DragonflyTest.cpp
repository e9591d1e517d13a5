// Dragonfly balls: the front one leaves its chain and speeds up on its own, rolls into the hole
// without losing the level, flies to the collection point and counts; after the level's end it
// counts at once; a pause holds the fly-away; the count never drops below zero.
#include <algorithm>

#include "FeaturesTest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "level/WEndLevel.h"

namespace features_test {
namespace {

// Follows a dragonfly ball from its place in a chain to the moment it is counted. The tests build
// a chain on a straight path and tick the level: the front dragonfly detaches, speeds up, reaches
// the hole, flies to the collection point, and only then lowers the number left to collect. Other
// tests cut that path short by ending the level, pausing it, or calling the last steps directly.
// They share the static speed, pause and level-end flags as well as the counters on main, which
// SetUp puts at known values.
class Dragonfly : public FeaturesTest {
protected:
    void SetUp() override {
        FeaturesTest::SetUp();
        WMain::ForwardSpeed = 10;
        // Three to collect; the level brings no more than the test makes, so no new balls enter.
        main->currentLevel.dragonflyToCollect = 1;
        main->dragonFlyLeftToCollect = 3;
        main->dragonflyEntered = 0;
    }
    // Asks the first animation layer for its current state; a dragonfly without an animator is in
    // no state.
    static bool InState(WDragonFlyBall* d, const char* state) {
        return d->animator && d->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

TEST_F(Dragonfly, TheFrontDragonflyLeavesItsChainAndSpeedsUpOnItsOwnTo270) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(60000));
    // The last entry of the list is the front ball, which is why the dragonfly, 1001, is read from
    // the chain's end.
    auto chain = DragonflyChain(path, 1000, {1, 2, 1001}, 10);
    WBall* ball = chain->Last()->Value;
    WDragonFlyBall* d = DragonflyOn(ball);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(main->dragonflyEntered, 1);

    // One tick is enough to detach it. Its speed is still the chain's 10 here, and the first gain
    // shows on the next tick.
    level->Tick();
    EXPECT_FALSE(d->attachedToChain);
    EXPECT_EQ(chain->Count(), 2) << "the chain goes on without it";
    EXPECT_FALSE(chain->Contains(ball));
    EXPECT_EQ(d->stepsOfMoving, 10) << "it starts at the chain's speed";
    EXPECT_EQ(LevelSounds::CountOf("play:DragonflyDetach"), 1);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "DragonflyRoolLoop");

    // Every tick 3 steps faster until 270 is passed, moving by its own speed.
    std::vector<int> steps;
    float offset = ball->textureOffsetX;
    for (int i = 0; i < 100; ++i) {
        const int before = ball->positionInPath;
        level->Tick();
        // The distance moved equals the speed after the tick, so the speed is raised before the
        // ball moves.
        EXPECT_EQ(ball->positionInPath - before, d->stepsOfMoving);
        steps.push_back(d->stepsOfMoving);
    }
    EXPECT_EQ(steps.front(), 13);
    EXPECT_EQ(steps[1], 16);
    // The speed goes 10, 13, 16 and so on. 268 is still below 270, so one more step of 3 is added,
    // giving 271 after 87 ticks. The 100 ticks of the loop leave room to see that it stays there.
    EXPECT_EQ(steps.back(), 271);
    EXPECT_EQ(*std::max_element(steps.begin(), steps.end()), 271);
    // The ball sits exactly on the path point of its position, with no offset left over from the
    // chain.
    const auto& s = path->pathCordinatesArray[static_cast<size_t>(ball->positionInPath)];
    EXPECT_EQ(ball->transform()->localPosition(), (engine::Vector3{s[0], s[1], 0.0f}));
    EXPECT_LT(ball->textureOffsetX, offset) << "its look rolls";
    EXPECT_FALSE(d->inHole);
}

TEST_F(Dragonfly, ADragonflyInTheHoleFliesToTheCollectionPointScoresAndCounts) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(6000));
    auto chain = DragonflyChain(path, 2000, {1, 1001}, 10);
    WBall* ball = chain->Last()->Value;
    WDragonFlyBall* d = DragonflyOn(ball);
    // This reference notices when the object is destroyed, so the loop below can stop at the end
    // of the flight without touching a dead object.
    engine::Ref<engine::GameObject> upright = d->noRotationRoot;
    ASSERT_TRUE(TickUntil([&] { return d->inHole; }, 200));

    EXPECT_FALSE(WEndLevel::BallLeftPath) << "a dragonfly in the hole loses nothing";
    EXPECT_EQ(path->holeAnimation, "jindong") << "the hole swallows it";
    EXPECT_EQ(LevelSounds::CountOf("play:DragonflyRelease"), 1);
    EXPECT_EQ(LevelSounds::CurrentLoop(), "");
    EXPECT_EQ(d->DragonflyRenderer->sortingLayerName(), "Dialogs");
    EXPECT_EQ(d->DragonflyAnimation->CurrentAnimationName(), WDragonFlyBall::DragonHoleAnimationId);
    EXPECT_EQ(d->flyTarget.get(), main->DragonflyTargetTransform->gameObject());
    // Entering the hole does not count yet; the number drops when the flight is over.
    EXPECT_EQ(main->dragonFlyLeftToCollect, 3);

    // The fly-away lifts it aside, then flies it to the collection point, shrinking.
    const engine::Vector3 target = main->DragonflyTargetTransform->position();
    engine::Vector3 last{};
    engine::Vector3 lastScale{1, 1, 1};
    const int labels = static_cast<int>(level->hud->score.labels.size());
    for (int frame = 0; frame < 200 && upright; ++frame) {
        // Place and scale are noted before each frame, because the frame that ends the flight also
        // removes the object. What remains are the values of the last frame it was alive.
        last = upright->transform()->position();
        lastScale = upright->transform()->localScale();
        host().RunFrame();
    }
    EXPECT_FALSE(upright.alive());
    // Depth is left out: the flight has to end near the target only in the plane of the screen.
    EXPECT_LT((engine::Vector2{last.x, last.y} - engine::Vector2{target.x, target.y}).magnitude(), 0.15f);
    EXPECT_LT(std::fabs(lastScale.y), 0.1f);
    EXPECT_LT(lastScale.x, 0.0f) << "mirrored as it goes";

    EXPECT_EQ(main->dragonFlyLeftToCollect, 2);
    EXPECT_TRUE(ball->InPool);
    EXPECT_EQ(std::count(main->stats.allDestroyedBalls.begin(), main->stats.allDestroyedBalls.end(), WBallType::ball_dragonFly), 1);
    EXPECT_EQ(LevelSounds::CountOf("play:FlowerHit"), 1);
    // Exactly one label is new. It appears near the shooter, within 1.5 units on each axis, and
    // not at the collection point.
    ASSERT_EQ(static_cast<int>(level->hud->score.labels.size()), labels + 1);
    const WHUD::ScoreLabel& label = level->hud->score.labels.back();
    EXPECT_EQ(label.points, 1000);
    EXPECT_EQ(label.comboIndex, -1);
    const engine::Vector3 shooter = level->shooter->transform()->position();
    EXPECT_LE(std::fabs(label.position.x - shooter.x), 1.5f);
    EXPECT_LE(std::fabs(label.position.y - shooter.y), 1.5f);
    auto* sparkles = main->DragonflyTargetTransform->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(sparkles->isPlaying());
    EXPECT_EQ(chain->Count(), 1) << "the red ball rides on";
}

TEST_F(Dragonfly, AfterTheLevelHasEndedADragonflyCountsAtOnce) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(4000));
    auto chain = DragonflyChain(path, 2500, {1001}, 10);
    WBall* ball = chain->Last()->Value;
    // Set before the ball reaches the hole, since the choice between flying and counting at once
    // is made there.
    WEndLevel::endReached = true;
    const int labels = static_cast<int>(level->hud->score.labels.size());
    // Going back to the pool marks the end of the ball's way, with or without a flight, so it
    // serves as the signal to stop ticking.
    ASSERT_TRUE(TickUntil([&] { return ball->InPool; }, 200));
    EXPECT_EQ(main->dragonFlyLeftToCollect, 2);
    EXPECT_EQ(static_cast<int>(level->hud->score.labels.size()), labels) << "no flight, no points";
    EXPECT_EQ(LevelSounds::CountOf("play:DragonflyRelease"), 0);
    WEndLevel::endReached = false;
}

TEST_F(Dragonfly, APauseHoldsTheFlyAwayUntilPlayGoesOn) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(4000));
    auto chain = DragonflyChain(path, 2500, {1001}, 10);
    WBall* ball = chain->Last()->Value;
    WDragonFlyBall* d = DragonflyOn(ball);
    ASSERT_TRUE(TickUntil([&] { return d->inHole; }, 200));
    WMain::isGamePaused = true;
    // Whole frames are run, so the animator gets time it could use. If the pause did not hold it,
    // the state or the count would have a chance to change in these 120 frames.
    host().RunFrames(120);
    EXPECT_TRUE(d->animatorPaused);
    EXPECT_TRUE(InState(d, WDragonFlyBall::kFlyAwayState)) << "held where it was";
    EXPECT_EQ(main->dragonFlyLeftToCollect, 3);
    WMain::isGamePaused = false;
    // The flight continues from where it was held and finishes normally, so the pause delays the
    // count without losing it.
    ASSERT_TRUE(TickUntil([&] { return ball->InPool; }, 200));
    EXPECT_EQ(main->dragonFlyLeftToCollect, 2);
}

TEST_F(Dragonfly, TheCountNeverDropsBelowZero) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(4000));
    auto chain = DragonflyChain(path, 2500, {2, 1001}, 0);
    WBall* ball = chain->Last()->Value;
    main->dragonFlyLeftToCollect = 0;
    // Called directly, without a flight, because the counter must already be at zero when the ball
    // is destroyed. The ball still goes to the pool; only the count stays put.
    WDragonfly::DestroyingBall(ball);
    EXPECT_EQ(main->dragonFlyLeftToCollect, 0);
    EXPECT_TRUE(ball->InPool);
    EXPECT_EQ(DragonflyOn(ball), nullptr) << "its dragonfly went with it";
}

TEST_F(Dragonfly, ThePlayersFirstEverDragonflyIsMarked) {
    struct Case {
        int highestWon;
        int alreadyCollected;
        bool marked;
    };
    WLevelPath* path = level->AddPath(TestLevel::Straight(4000));
    main->currentLevel.dragonflyToCollect = 3;
    // The mark needs both conditions: the highest level won is exactly 4 and nothing has been
    // collected in this level yet. One level fewer or more, or one dragonfly already taken, leaves
    // the flag unset.
    for (const Case& c : {Case{4, 0, true}, Case{4, 1, false}, Case{3, 0, false}, Case{5, 0, false}}) {
        // The stored levels are cleared for each case, or the wins saved for an earlier one would
        // raise the highest level of the next, as with 4 before 3.
        LevelHelper::Instance().Reset();
        for (int l = 1; l <= c.highestWon; ++l) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(l, 1000, 1));
        main->firstEverDragonfly = false;
        // What was collected is the goal minus what is left: with 3 wanted and 1 collected, 2 are
        // left and this is not the first.
        main->dragonFlyLeftToCollect = 3 - c.alreadyCollected;
        auto chain = DragonflyChain(path, 1000, {1001}, 0);
        // Starts the fly-away directly, so no ticks are needed to bring the ball to the hole.
        DragonflyOn(chain->Last()->Value)->flyAway();
        EXPECT_EQ(main->firstEverDragonfly, c.marked) << c.highestWon << " " << c.alreadyCollected;
    }
}

}  // namespace
}  // namespace features_test
