/*
 * Checks two frame-driven helpers: the once-a-second timer list and the every-twentieth-frame
 * gate. Timers register with a helper object that belongs to the scene; its routine starts with
 * the first registration, ticks the whole list together and ends after a tick that leaves the list
 * empty. The tests move time only through the host, stopping just before and just after a second
 * so that the moment of each tick is pinned.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/SlowCheckTime.h"
#include "core/TimerHelper.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;

struct CountingTimer : ITimer {
    int ticks = 0;
    std::function<void()> onTick;
    void DecreaseTimeLeft() override {
        // Counted before the callback, so a timer that deregisters itself in onTick still records
        // that tick.
        ++ticks;
        if (onTick) onTick();
    }
};

class TimerTest : public testing_support::EngineTest {};

TEST_F(TimerTest, TellsEachTimerOncePerSecond) {
    CountingTimer a, b;
    TimerHelper& helper = TimerHelper::Instance();
    EXPECT_EQ(helper.gameObject()->name(), "TimerHelper");
    EXPECT_EQ(&TimerHelper::Instance(), &helper);
    helper.RegisterTimer(&a);
    helper.RegisterTimer(&a);  // once only
    EXPECT_EQ(helper.timerCount(), 1u);
    host().AdvanceSeconds(0.98);
    EXPECT_EQ(a.ticks, 0) << "the first tick comes a second after the first registration";
    host().AdvanceSeconds(0.05);
    EXPECT_EQ(a.ticks, 1);
    // A late timer joins the running rhythm and gets no second of its own; both tick at the next
    // shared beat.
    helper.RegisterTimer(&b);
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(a.ticks, 2);
    EXPECT_EQ(b.ticks, 1);
}

TEST_F(TimerTest, TimerMayLeaveDuringItsOwnTick) {
    CountingTimer first, leaving, last;
    TimerHelper& helper = TimerHelper::Instance();
    // Removing an entry while the helper walks its list must neither skip the one behind it nor
    // tick the removed one again.
    leaving.onTick = [&] { helper.DeregisterTimer(&leaving); };
    helper.RegisterTimer(&first);
    helper.RegisterTimer(&leaving);
    helper.RegisterTimer(&last);
    host().AdvanceSeconds(1.02);
    EXPECT_EQ(first.ticks, 1);
    EXPECT_EQ(leaving.ticks, 1);
    EXPECT_EQ(last.ticks, 1);
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(first.ticks, 2);
    EXPECT_EQ(leaving.ticks, 1);
}

TEST_F(TimerTest, TickingStopsWhenTheListIsEmpty) {
    CountingTimer t;
    TimerHelper& helper = TimerHelper::Instance();
    // The last timer leaves inside a tick: the routine ends right after it.
    t.onTick = [&] { helper.DeregisterTimer(&t); };
    helper.RegisterTimer(&t);
    host().AdvanceSeconds(1.02);
    EXPECT_FALSE(helper.ticking());
    // Removed between ticks: one more, empty tick, then it ends.
    CountingTimer u;
    helper.RegisterTimer(&u);
    EXPECT_TRUE(helper.ticking());
    host().AdvanceSeconds(0.5);
    helper.DeregisterTimer(&u);
    // Deregistering does not stop the routine at once. It wakes at its next beat, 0.5 + 0.6
    // seconds after the start, finds nothing and ends.
    EXPECT_TRUE(helper.ticking());
    host().AdvanceSeconds(0.6);
    EXPECT_FALSE(helper.ticking());
    EXPECT_EQ(u.ticks, 0);
    helper.RegisterTimer(&u);  // a new routine
    host().AdvanceSeconds(1.02);
    EXPECT_EQ(u.ticks, 1);
}

TEST_F(TimerTest, HelperGoesWithItsScene) {
    engine::SceneManager::RegisterScene("TimerTestNext", [] {});
    CountingTimer t;
    // A Ref can be asked whether its object is still alive after the scene change; a plain
    // reference would dangle.
    engine::Ref<TimerHelper> first = &TimerHelper::Instance();
    first->RegisterTimer(&t);
    engine::SceneManager::LoadScene("TimerTestNext");
    host().RunFrame();
    EXPECT_FALSE(first.alive());
    TimerHelper& second = TimerHelper::Instance();
    EXPECT_EQ(second.timerCount(), 0u);
    host().AdvanceSeconds(2.0);
    // Registrations are lost with the old helper. A timer that outlives a scene has to register
    // again.
    EXPECT_EQ(t.ticks, 0);
}

TEST_F(TimerTest, SlowCheckPassesEveryTwentiethFrame) {
    EXPECT_FALSE(SlowCheckTime::ShouldPass()) << "no checker yet";
    SlowCheckTime::Init();
    // 65 frames cross a multiple of twenty at least three times, whatever frame the count starts
    // from.
    for (int i = 0; i < 65; ++i) {
        host().RunFrame();
        EXPECT_EQ(SlowCheckTime::ShouldPass(), engine::Time::frameCount() % 20 == 0) << engine::Time::frameCount();
    }
    // Init again replaces the checker; it survives scene loads.
    SlowCheckTime::Init();
    engine::SceneManager::RegisterScene("SlowCheckNext", [] {});
    engine::SceneManager::LoadScene("SlowCheckNext");
    host().RunFrame();
    EXPECT_EQ(engine::FindObjectsOfType<SlowCheckTime>().size(), 1u);
    while (engine::Time::frameCount() % 20 != 0) host().RunFrame();
    EXPECT_TRUE(SlowCheckTime::ShouldPass());
}

}  // namespace
