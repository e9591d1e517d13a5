// The ball queue and the two ball pools.
#include "LevelCoreTest.h"

#include <algorithm>

#include "engine/render/SpriteRenderer.h"

namespace level_test {
namespace {

class BallQueue : public LevelCoreTest {};

TEST_F(BallQueue, ANewQueueHoldsTheMinimumStockAndNeverRunsDry) {
    // The constructor fills the stock to 50. The first take finds it full and leaves 49; the
    // second finds 49, makes one ball at the back and takes one from the front, so the count stays
    // at 49.
    WQueue queue(true);
    EXPECT_EQ(queue.Count(), 50);
    WBall* first = queue.Dequeue();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->myId, 0) << "the first ball made comes out first";
    EXPECT_EQ(queue.Count(), 49);
    queue.Dequeue();
    EXPECT_EQ(queue.Count(), 49) << "a take below the stock first makes one new ball";
    EXPECT_EQ(first->ballState, WBall::BallState::WAITINGFORENTERING);
    EXPECT_TRUE(first->InPool);
    EXPECT_EQ(first->transform()->position(), WGameSettings::positionOfDeadBalls);
    EXPECT_EQ(first->transform()->parent(), main->BallsRoot);
}

// The argument is the total wanted, not the number to add: 10 changes nothing on a stock of 50,
// and 100 makes 50 more. Each ball made raises idCounter by one, so its difference counts them.
TEST_F(BallQueue, TopUpOnlyGrowsTheStock) {
    WQueue queue(false);
    queue.InstantiateNewObjects(10);
    EXPECT_EQ(queue.Count(), 50);
    const int made = WBall::idCounter;
    queue.InstantiateNewObjects(100);
    EXPECT_EQ(queue.Count(), 100);
    EXPECT_EQ(WBall::idCounter - made, 50);
    // The constructor's flag sets the state of the balls: false gives balls waiting to be shot,
    // true gives balls waiting to enter a path.
    EXPECT_EQ(queue.Dequeue()->ballState, WBall::BallState::WAITINGFORSHOT);
}

TEST_F(BallQueue, FirstInFirstOut) {
    WQueue queue(true);
    WBall* extra = queue.CreatePooledBall();
    queue.Enqueue(extra);
    std::vector<int> ids;
    // Takes below the stock add new balls, but those queue up behind the extra one. The first
    // fifty takes therefore give ids 0 to 49 and the next gives the extra ball.
    for (int i = 0; i < 51; ++i) ids.push_back(queue.Dequeue()->myId);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ids[static_cast<size_t>(i)], i);
    EXPECT_EQ(ids.back(), extra->myId);
}

TEST_F(BallQueue, BallsQueuedAfterTakesComeOutLastInTheirOrderEachOnce) {
    // The taken balls' nodes are used again for the balls queued after them.
    WQueue queue(true);
    std::vector<WBall*> taken;
    for (int i = 0; i < 5; ++i) taken.push_back(queue.Dequeue());
    // After five takes the stock is 49, since each take after the first was made up by a new ball.
    // The three queued again bring it to 52.
    const int stock = queue.Count();
    // Queued in the order 3, 1, 4, which is neither the order they were taken in nor its reverse,
    // so a mix-up of reused nodes would show.
    for (size_t i : {3u, 1u, 4u}) queue.Enqueue(taken[i]);
    ASSERT_EQ(queue.Count(), stock + 3);
    std::vector<WBall*> out;
    for (int i = 0; i < stock + 3; ++i) out.push_back(queue.Dequeue());
    const std::vector<WBall*> last(out.end() - 3, out.end());
    EXPECT_EQ(last, (std::vector<WBall*>{taken[3], taken[1], taken[4]}));
    // Sorting a copy brings equal pointers side by side for the duplicate check and leaves the
    // order of takes in out intact.
    std::vector<WBall*> sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "no ball comes out twice";
    for (auto it = out.begin(); it != out.end() - 3; ++it)
        EXPECT_EQ(std::find(taken.begin(), taken.end(), *it), taken.end()) << "a taken ball only where it was queued again";
    EXPECT_EQ(queue.Count(), WQueue::MinimumStock - 1) << "the stock is kept up after the three";
}

TEST_F(BallQueue, AClearedQueueIgnoresEnqueues) {
    WQueue queue(true);
    WBall* ball = queue.Dequeue();
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    // Clear also closes the queue for later returns: a ball handed back afterwards is not stored.
    queue.Enqueue(ball);
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(BallQueue, BallIdsOrderTheirSprites) {
    engine::Template withSprites("Ball", [] {
        engine::GameObject* ball = WBall::MakeBallObject();
        for (engine::Transform* c : ball->transform()->children()) c->gameObject()->AddComponent<engine::SpriteRenderer>();
        return ball;
    });
    main->ballTemplate = &withSprites;
    // Template and counter must be set before the queue is built, because its constructor already
    // makes the balls. Each ball reserves ten sorting orders: id 59 gives 59 * 10 = 590 for the
    // first child and 592 for the third. Fifty balls take the counter to 109.
    WBall::idCounter = 59;
    WQueue queue(true);
    WBall* ball = queue.Dequeue();
    EXPECT_EQ(ball->myId, 59);
    const auto& children = ball->transform()->children();
    EXPECT_EQ(children[0]->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 590);
    EXPECT_EQ(children[2]->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder(), 592);
    EXPECT_EQ(WBall::idCounter, 109);
}

class BallPools : public LevelCoreTest {};

TEST_F(BallPools, ReturningABallTwiceQueuesItOnce) {
    WBallPool* pool = WBallPool::InstancePath();
    WBall* ball = pool->Remove();
    EXPECT_FALSE(ball->InPool);
    const int stock = pool->queue->Count();
    pool->Add(ball);
    // The first return puts the ball in the pool, so the second finds it there and is ignored.
    // Queued twice, one ball could be handed to two takers.
    pool->Add(ball);
    EXPECT_EQ(pool->queue->Count(), stock + 1);
}

TEST_F(BallPools, ATakeClearsTheBallsFlagsAndShowsItsChildrenAgain) {
    WBallPool* pool = WBallPool::InstancePath();
    WBall* ball = pool->Remove();
    // This frame has to run before the ball goes back, as hiding and showing work on the children
    // recorded in Start.
    host().RunFrame();  // the ball's Start records its children
    ball->IsForDestroying = true;
    ball->frozen = 3;
    ball->gummy = true;
    ball->isSwapColor = true;
    ball->type = WBallType::green;
    pool->Add(ball);
    for (engine::Transform* c : ball->transform()->children()) EXPECT_FALSE(c->gameObject()->activeSelf());
    EXPECT_EQ(ball->transform()->position(), WGameSettings::positionOfDeadBalls);
    // Take every ball until this one comes round again.
    WBall* again = nullptr;
    // The ball was queued last of 50, so it comes out at the fiftieth take. The limit of 60 ends
    // the loop should it never return.
    for (int i = 0; i < 60 && again != ball; ++i) again = pool->Remove();
    ASSERT_EQ(again, ball);
    EXPECT_FALSE(ball->IsForDestroying);
    EXPECT_EQ(ball->frozen, 0);
    EXPECT_FALSE(ball->gummy);
    EXPECT_FALSE(ball->isSwapColor);
    EXPECT_EQ(ball->type, WBallType::green) << "the taker sets the kind";
    for (engine::Transform* c : ball->transform()->children()) EXPECT_TRUE(c->gameObject()->activeSelf());
}

TEST_F(BallPools, APathBallReturnedFromItsChainMarksWhereTheLastBallWent) {
    WLevelPath* path = level->AddPath(TestLevel::Straight(20000));
    auto chain = level->AddChain(path, 5000, {1, 2});
    // The first ball lies at 5000 and the second one ball width, 640, farther on. Returning the
    // second leaves its place, 5640, on the path.
    WBallPool::InstancePath()->Add(chain->Last()->Value);
    EXPECT_EQ(path->indexOfLastDestroyedBall, 5640);
}

TEST_F(BallPools, DroppedPoolsAreMadeAfreshOnTheNextUse) {
    // A ball taken out of the pool and kept elsewhere: the old pool's queue no longer holds it.
    WBallPool* first = WBallPool::InstancePath();
    WBall* taken = first->Remove();
    const int left = first->queue->Count();
    // The old count must differ from 50, or the check on the second pool could not tell a new pool
    // from the old one.
    ASSERT_NE(left, 50) << "taking a ball changes the old pool";
    WBallPool::DropPools();
    WBallPool* second = WBallPool::InstancePath();
    EXPECT_EQ(second->queue->Count(), 50) << "a new pool holds its full stock";
    (void)taken;
}

}  // namespace
}  // namespace level_test
