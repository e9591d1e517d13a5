// The animation queue: items start by priority against the running animations.
#include <ostream>

#include "DialogTest.h"
#include "level/LevelLinks.h"

namespace dialogs_test {

namespace {
// An animation that lasts `seconds` of game time; it marks when it ran.
engine::Routine Lasting(double seconds, std::vector<std::string>* log = nullptr, std::string name = {}) {
    // The log is written again after the wait through a plain pointer, so it has to outlive the
    // routine.
    if (log) log->push_back("begin " + name);
    co_yield engine::WaitSeconds(seconds);
    if (log) log->push_back("end " + name);
}
// Never finishes on its own, so an end event for it can only come from something stopping it.
engine::Routine Endless() {
    for (;;) co_yield engine::WaitNextFrame();
}
// Counts rather than flags, so an event raised twice fails the tests that expect 1. The times
// start at -1 to tell "never happened" from an event at time 0.
struct Record {
    int started = 0;
    int ended = 0;
    double startTime = -1;
    double endTime = -1;
};
// The handlers hold the bare pointer, so the record must live as long as the item can raise
// events. The item itself is returned, so the call can wrap a factory call inside Queue().
AnimationItem::Ptr Watched(AnimationItem::Ptr item, Record* r) {
    item->OnAnimationStarted.Add([r] {
        ++r->started;
        r->startTime = engine::Time::timeAsDouble();
    });
    item->OnAnimationEnded.Add([r] {
        ++r->ended;
        r->endTime = engine::Time::timeAsDouble();
    });
    return item;
}
}  // namespace

TEST_F(DialogTest, TwoWaitAllItemsOfOneFrameRunOneAfterTheOther) {
    Record first, second;
    Queue()->Queue(Watched(AnimationItemFactory::CreateWaitAllAnimation("reveal", Lasting(0.3)), &first));
    Queue()->Queue(Watched(AnimationItemFactory::CreateWaitAllAnimation("reveal2", Lasting(0.3)), &second));
    // One frame is enough for the first item, which finds nothing running. The second, although
    // queued in the same frame, already has to count the first as running.
    host().RunFrame();
    EXPECT_EQ(first.started, 1);
    EXPECT_EQ(second.started, 0) << "the second waits for the first";
    EXPECT_EQ(Queue()->GetTasksCountInAction(), 1);
    ASSERT_TRUE(host().RunUntil([&] { return second.started == 1; }, 120));
    EXPECT_EQ(first.ended, 1);
    // Equality is allowed because the second may start in the very frame in which the first ends.
    EXPECT_GE(second.startTime, first.endTime);
    ASSERT_TRUE(host().RunUntil([&] { return second.ended == 1; }, 120));
    EXPECT_EQ(Queue()->GetTasksCountInAction(), 0);
}

TEST_F(DialogTest, AWaitAllItemBehindAnEndlessAnimationStartsAfterFiveSeconds) {
    Record endless, waiting;
    Queue()->Queue(Watched(AnimationItemFactory::CreateStopBasedAnimation("spin", Endless()), &endless));
    Queue()->Queue(Watched(AnimationItemFactory::CreateWaitAllAnimation("reveal", Lasting(0.1)), &waiting));
    host().RunFrame();
    // Read after the frame in which the queue takes the items, since the five seconds are counted
    // from there.
    const double taken = Now();
    ASSERT_EQ(endless.started, 1);
    // Stops shortly before the limit. Together with the near check below this pins the start from
    // both sides: not by 4.8 s, and within 0.05 of 5.0 s.
    host().AdvanceSeconds(4.8);
    EXPECT_EQ(waiting.started, 0) << "still waiting at 4.8 s";
    ASSERT_TRUE(host().RunUntil([&] { return waiting.started == 1; }, 30));
    EXPECT_NEAR(waiting.startTime - taken, 5.0, 0.05);
    EXPECT_EQ(endless.ended, 0) << "the endless one goes on";
}

TEST_F(DialogTest, AnIgnoreItemWhoseNameRunsIsDroppedWithoutEvents) {
    Record running, ignored, later;
    Queue()->Queue(Watched(AnimationItemFactory::CreateStopBasedAnimation("score", Lasting(0.5)), &running));
    Queue()->Queue(Watched(AnimationItemFactory::CreateIgnorableAnimation("score", Lasting(0.5)), &ignored));
    // One second covers the 0.5 s of the running item and leaves time after it, so an item that
    // was merely delayed would have started and shown up in the counts.
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(running.ended, 1);
    EXPECT_EQ(ignored.started, 0);
    EXPECT_EQ(ignored.ended, 0);
    // Once the name is free an Ignore item plays.
    Queue()->Queue(Watched(AnimationItemFactory::CreateIgnorableAnimation("score", Lasting(0.1)), &later));
    ASSERT_TRUE(host().RunUntil([&] { return later.ended == 1; }, 60));
}

TEST_F(DialogTest, AStopItemStopsTheRunningOneOfItsNameAndTakesItsPlace) {
    Record old, fresh;
    Queue()->Queue(Watched(AnimationItemFactory::CreateStopBasedAnimation("move", Endless()), &old));
    host().RunFrames(3);
    Queue()->Queue(Watched(AnimationItemFactory::CreateStopBasedAnimation("move", Lasting(0.2)), &fresh));
    host().RunFrames(3);
    EXPECT_EQ(fresh.started, 1);
    // The old animation is endless, so this event proves that it was stopped and did not run out.
    EXPECT_EQ(old.ended, 1) << "the stopped task ends";
    EXPECT_EQ(Queue()->GetTasksCountInAction(), 1) << "one entry, the new task";
    ASSERT_TRUE(host().RunUntil([&] { return fresh.ended == 1; }, 60));
    EXPECT_EQ(Queue()->GetTasksCountInAction(), 0);
}

TEST_F(DialogTest, AWaitItemStartsWhenTheRunningOneOfItsNameEnds) {
    Record first, second;
    Queue()->Queue(Watched(AnimationItemFactory::CreateStopBasedAnimation("bar", Lasting(0.5)), &first));
    auto next = AnimationItemFactory::CreateStopBasedAnimation("bar", Lasting(0.1));
    // The factory's stop-based item would cut the running "bar" short. The priority is changed
    // before the item is queued, so that it waits for the name instead.
    next->Priority = AnimationItemPriority::Wait;
    Queue()->Queue(Watched(next, &second));
    host().RunFrames(3);
    EXPECT_EQ(second.started, 0);
    EXPECT_EQ(first.ended, 0) << "the first was not stopped";
    ASSERT_TRUE(host().RunUntil([&] { return second.started == 1; }, 120));
    EXPECT_GE(second.startTime, first.endTime);
}

TEST_F(DialogTest, AnUnnamedItemWithoutRoutineStartsAndEndsInOneStep) {
    Record r;
    Queue()->Queue(Watched(AnimationItemFactory::CreateEmptyAnimation(), &r));
    host().RunFrame();
    EXPECT_EQ(r.started, 1);
    EXPECT_EQ(r.ended, 1);
    // An exact comparison of doubles works here because both events read the same game clock
    // within one frame.
    EXPECT_EQ(r.startTime, r.endTime);
    EXPECT_EQ(Queue()->GetTasksCountInAction(), 0) << "never tracked";
}

// The pause before an item: a blocking item pauses only when the next item's kind calls for it.
struct PauseCase {
    const char* what;
    // When false, no second item is queued and nextType has no effect.
    bool withNext;
    AnimationItemType nextType;
    bool forceWait;
    bool pauses;
    // GoogleTest finds this function by its name and prints a failing case with its words instead
    // of its raw bytes.
    friend void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.what; }
};

class BlockingPause : public DialogTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(BlockingPause, FollowsTheNextKind) {
    const PauseCase c = GetParam();
    Record blocking, next;
    auto block = AnimationItemFactory::CreateBlockingAnimation(1.0f);
    // Forcing turns a pause on between items of equal kind, but not before a None item or at the
    // end of the queue, as the cases below expect.
    block->ForceWait = c.forceWait;
    // Queued together, so the consumer sees both when it takes the first.
    Queue()->Queue(Watched(block, &blocking));
    if (c.withNext) {
        auto item = AnimationItemFactory::CreateEmptyAnimation();
        item->Type = c.nextType;
        Queue()->Queue(Watched(item, &next));
    }
    // Read before a frame runs, so the measured time holds the whole pause.
    const double queued = Now();
    ASSERT_TRUE(host().RunUntil([&] { return blocking.started == 1; }, 120));
    // The 1.0 is the duration given to the factory above; the tolerance leaves room for the steps
    // of whole frames.
    EXPECT_NEAR(blocking.startTime - queued, c.pauses ? 1.0 : 0.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockingPause,
                         ::testing::Values(PauseCase{"before a Score item", true, AnimationItemType::Score, false, true},
                                           PauseCase{"before a None item", true, AnimationItemType::None, false, false},
                                           PauseCase{"before a None item, forced", true, AnimationItemType::None, true,
                                                     false},
                                           PauseCase{"at the end of the queue", false, AnimationItemType::None, false,
                                                     false}));

TEST(AnimationItemRule, ShouldWaitByKinds) {
    struct Case {
        AnimationItemType mine;
        bool force;
        bool hasNext;
        AnimationItemType next;
        bool expected;
    };
    // The rows follow one rule: without a next item, or before a None item, there is no wait, even
    // when forced; otherwise the item waits if it is forced or the kinds differ. So Score before
    // Score is false, and true once forced.
    const Case cases[] = {
        {AnimationItemType::Score, false, true, AnimationItemType::Score, false},
        {AnimationItemType::Score, false, true, AnimationItemType::Explode, true},
        {AnimationItemType::Score, true, true, AnimationItemType::Score, true},
        {AnimationItemType::None, false, true, AnimationItemType::Score, true},
        {AnimationItemType::Score, true, true, AnimationItemType::None, false},
        {AnimationItemType::Score, true, false, AnimationItemType::None, false},
    };
    for (const Case& c : cases) {
        AnimationItem a, b;
        a.Type = c.mine;
        a.ForceWait = c.force;
        b.Type = c.next;
        // A null pointer stands for the end of the queue; the next kind in such a row is then only
        // printed.
        EXPECT_EQ(a.ShouldWait(c.hasNext ? &b : nullptr), c.expected)
            << static_cast<int>(c.mine) << " -> " << static_cast<int>(c.next);
    }
}

TEST_F(DialogTest, QueueAfterLastWaitsForTheLastQueuedItemToEnd) {
    Record first, after;
    Queue()->Queue(Watched(AnimationItemFactory::CreateStopBasedAnimation("a", Lasting(0.5)), &first));
    // The names differ, so "b" would not be held back by its name; only the call that queued it
    // makes it wait for "a".
    Queue()->QueueAfterLast(Watched(AnimationItemFactory::CreateStopBasedAnimation("b", Lasting(0.1)), &after));
    host().RunFrames(5);
    EXPECT_EQ(after.started, 0);
    ASSERT_TRUE(host().RunUntil([&] { return after.started == 1; }, 120));
    EXPECT_GE(after.startTime, first.endTime);
}

TEST_F(DialogTest, ADynamicItemEndsOnceTheSubQueueHasHandedOutItsItems) {
    Record a, b, dyn;
    auto sub = std::make_shared<AnimationQueueManager::ItemQueue>();
    // The first item pauses half a second before it (the next item is of another kind).
    auto first = AnimationItemFactory::CreateStopBasedAnimationWithType("s1", Lasting(0.1), AnimationItemType::Score);
    // Score is followed by Explode, so the kinds differ and the pause applies.
    first->WaitDuration = 0.5f;
    sub->push_back(Watched(first, &a));
    sub->push_back(Watched(
        AnimationItemFactory::CreateStopBasedAnimationWithType("s2", Lasting(0.1), AnimationItemType::Explode), &b));
    // The clock starts before the sub-queue does, so its first pause is measured in full.
    const double t0 = Now();
    Queue()->StartConsumingNewQueue(sub);
    Queue()->Queue(Watched(AnimationItemFactory::CreateDynamicBlockingAnimation("dyn"), &dyn));
    host().RunFrames(3);
    EXPECT_EQ(dyn.started, 1);
    EXPECT_EQ(dyn.ended, 0) << "the sub-queue still holds its second item";
    ASSERT_TRUE(host().RunUntil([&] { return dyn.ended == 1; }, 120));
    EXPECT_EQ(b.started, 1) << "the second item was handed out";
    // Only the 0.5 s pause counts. The second item has nothing after it and goes out without one,
    // and the 0.1 s animations are not waited for: with them the end would come at 0.6 s, outside
    // the tolerance.
    EXPECT_NEAR(dyn.endTime - t0, 0.5, 0.05);
    // The two short animations have only just started at this point, yet the main queue counts
    // none of them.
    EXPECT_EQ(Queue()->GetTasksCountInAction(), 0) << "the sub-queue keeps its own tasks";
}

TEST_F(DialogTest, TheLevelCanvasReadsTheRunningAnimations) {
    EXPECT_EQ(LevelLinks::Canvas().TasksCountInAction(), 0);
    Queue()->Queue(AnimationItemFactory::CreateStopBasedAnimation("x", Lasting(0.5)));
    // The count changes only once a frame has let the queue start the item.
    host().RunFrame();
    EXPECT_EQ(LevelLinks::Canvas().TasksCountInAction(), 1);
}

TEST_F(DialogTest, StoppingTheQueueDropsWhatWaits) {
    Record later;
    Queue()->Queue(AnimationItemFactory::CreateStopBasedAnimation("spin", Endless()));
    Queue()->Queue(Watched(AnimationItemFactory::CreateWaitAllAnimation("w", Lasting(0.1)), &later));
    // This frame lets the queue take the second item, which then waits behind the endless one.
    // Stopping comes after that, so the item is no longer in the queue to be dropped.
    host().RunFrame();
    Queue()->StopConsumingQueue();
    // Longer than the five seconds after which a wait-all item stops waiting for an endless
    // animation.
    host().AdvanceSeconds(6.0);
    EXPECT_EQ(later.started, 1) << "the item already taken still starts after its wait";
    Record dropped;
    Queue()->Queue(Watched(AnimationItemFactory::CreateStopBasedAnimation("late", Lasting(0.1)), &dropped));
    // Ample time for an item that would start at once if the queue were still being consumed.
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(dropped.started, 0) << "nothing restarts the consumer";
}

}  // namespace dialogs_test
