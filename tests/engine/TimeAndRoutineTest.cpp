// Fixed ticks per frame, the clocks, each kind of routine wait, and invokes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "support/EngineTest.h"

using engine::GameObject;
using testing_support::EngineTest;

namespace {

// Records what the clocks read from inside each callback. Both callbacks read the same
// deltaTime(), which lets a test compare its value during a tick with its value during a frame
// update.
class TickCounter : public engine::Component {
public:
    int ticks = 0;
    int updates = 0;
    std::vector<float> tickDeltas;
    std::vector<float> tickTimes;
    std::vector<float> frameDeltas;
    void FixedUpdate() override {
        ++ticks;
        tickDeltas.push_back(engine::Time::deltaTime());
        tickTimes.push_back(engine::Time::time());
    }
    void Update() override {
        ++updates;
        frameDeltas.push_back(engine::Time::deltaTime());
    }
};

struct TickCase {
    double frameSeconds;
    float fixedDelta;
    int frames;
    int expectedTicks;
};

// Joins the engine fixture, which supplies host(), with gtest's parameter source, so each TickCase
// runs as a test of its own.
class FixedTicks : public EngineTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(FixedTicks, TicksPerFrameFollowTheAccumulator) {
    const TickCase c = GetParam();
    engine::Time::setFixedDeltaTime(c.fixedDelta);
    host().SetFrameSeconds(c.frameSeconds);
    auto* t = GameObject::Create("t")->AddComponent<TickCounter>();
    host().RunFrames(c.frames);
    EXPECT_EQ(t->ticks, c.expectedTicks);
    // A tick sees the fixed step as its delta, however long the frame around it was.
    for (float d : t->tickDeltas) EXPECT_FLOAT_EQ(d, c.fixedDelta);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FixedTicks,
                         ::testing::Values(
                             // 60 fps at 0.02 s ticks: 3 frames make 2.5 ticks, so 60 frames make 50.
                             TickCase{1.0 / 60.0, 0.02f, 60, 50},
                             // 30 fps: 1.666 ticks a frame.
                             TickCase{1.0 / 30.0, 0.02f, 30, 50},
                             // Faster frames than ticks: some frames run none.
                             TickCase{1.0 / 120.0, 0.02f, 120, 50},
                             // The map's 0.2 s tick at 60 fps: 5 ticks in 60 frames.
                             TickCase{1.0 / 60.0, 0.2f, 60, 5},
                             // A slow frame of 0.25 s: 12.5 ticks due, at most 5 run, the rest dropped.
                             TickCase{0.25, 0.02f, 1, 5},
                             // A huge frame is capped at 1/3 s before ticks are counted.
                             TickCase{1.0, 0.1f, 1, 3}),
                         [](const ::testing::TestParamInfo<TickCase>& info) {
                             // Builds names such as "frame16ms_tick20ms_60frames". They must be
                             // unique and hold only letters, digits and underscores. The frame
                             // time is cut to whole milliseconds, while adding 0.5 rounds the
                             // tick, so a float product just under 20 still prints as 20. The
                             // first and fourth cases differ only in the tick part, so that part
                             // cannot be dropped.
                             const TickCase& c = info.param;
                             return "frame" + std::to_string(int(c.frameSeconds * 1000)) + "ms_tick" +
                                    std::to_string(int(c.fixedDelta * 1000 + 0.5f)) + "ms_" + std::to_string(c.frames) + "frames";
                         });

TEST_F(EngineTest, DeltaAndTimeInsideAndOutsideATick) {
    engine::Time::setFixedDeltaTime(0.02f);
    auto* t = GameObject::Create("t")->AddComponent<TickCounter>();
    // Six frames of 1/60 s make 0.1 s, which is five ticks of 0.02 s.
    host().RunFrames(6);
    ASSERT_EQ(t->ticks, 5);
    // Ticks see their own time, in steps of 0.02 s (0.02, 0.04, up to 0.10), rather than the time
    // of the frame that runs them.
    for (size_t i = 0; i < t->tickTimes.size(); ++i) EXPECT_NEAR(t->tickTimes[i], 0.02f * float(i + 1), 1e-5f);
    for (float d : t->frameDeltas) EXPECT_NEAR(d, 1.0f / 60.0f, 1e-5f);
    EXPECT_NEAR(engine::Time::time(), 0.1f, 1e-5f);
    EXPECT_EQ(engine::Time::frameCount(), 6);
}

TEST_F(EngineTest, TimeScaleZeroStopsTicksAndDeltaButNotRealTime) {
    auto* t = GameObject::Create("t")->AddComponent<TickCounter>();
    host().RunFrames(3);
    int ticks = t->ticks;
    float gameTime = engine::Time::time();
    float real = engine::Time::realtimeSinceStartup();
    engine::Time::setTimeScale(0.0f);
    host().RunFrames(30);
    EXPECT_EQ(t->ticks, ticks);
    EXPECT_FLOAT_EQ(engine::Time::time(), gameTime);
    // The last delta before the freeze was a normal frame's, so a zero here also shows that Update
    // still runs while time stands still.
    EXPECT_EQ(t->frameDeltas.back(), 0.0f);
    // 30 frames of 1/60 s are 0.5 s of real time, which the time scale does not touch.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - real, 0.5f, 1e-4f);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(EngineTest, HeadlessWallClockFollowsFramesAndCanBeSetBack) {
    int64_t start = engine::WallClock::UtcNowMicros();
    int64_t expected = 0;
    // An assert, because a failed parse would leave nothing meaningful to compare the start with.
    ASSERT_TRUE(engine::WallClock::ParseIso(engine::kDefaultHeadlessClock, expected));
    EXPECT_EQ(start, expected);
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(engine::WallClock::UtcNowMicros() - start, 2000000);
    engine::WallClock::SetManual(start - 3600 * 1000000LL);  // moved back an hour
    // The frame moves the clock on by a fraction of a second, far less than the hour taken off, so
    // the reading stays below the start unless the engine refuses to go backwards.
    host().RunFrame();
    EXPECT_LT(engine::WallClock::UtcNowMicros(), start);
}

// ---------------------------------------------------------------------------------------

class Waiter : public engine::Component {
public:
    std::vector<std::string> log;
    // Tags each entry with the frame it was made in, so one comparison checks both order and
    // timing. Before the first RunFrame the count is 0, hence entries such as "begin@0".
    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(engine::Time::frameCount())); }
};

class Routines : public EngineTest {
protected:
    Waiter* w = nullptr;
    void SetUp() override {
        // The base set-up goes first, so the object is created in the world it prepares.
        EngineTest::SetUp();
        w = GameObject::Create("w")->AddComponent<Waiter>();
    }
};

TEST_F(Routines, StartRunsToTheFirstWaitInsideTheCall) {
    // The routine bodies take what they need as parameters, because a coroutine copies its
    // parameters into its frame. Lambda captures stay in the lambda object, which must then
    // outlive the routine.
    auto body = [](Waiter* self) -> engine::Routine {
        self->Mark("begin");
        co_yield engine::WaitNextFrame();
        self->Mark("next");
    };
    w->StartRoutine(body(w));
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0"}));
    host().RunFrame();
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin@0", "next@1"}));
}

TEST_F(Routines, NextFrameAndFramesResumeOncePerFrame) {
    host().RunFrame();
    auto body = [](Waiter* self) -> engine::Routine {
        co_yield engine::WaitNextFrame();
        self->Mark("a");
        // Counted from the frame that reaches the wait: "a" is logged at 2, so "b" comes at 2 + 3
        // = 5.
        co_yield engine::WaitFrames(3);
        self->Mark("b");
        // Yielding nullptr waits for the next frame, just as WaitNextFrame does.
        co_yield nullptr;
        self->Mark("c");
    };
    w->StartRoutine(body(w));
    host().RunFrames(6);
    EXPECT_EQ(w->log, (std::vector<std::string>{"a@2", "b@5", "c@6"}));
}

TEST_F(Routines, SecondsWaitUsesGameTimeAndNeverTheSameFrame) {
    host().RunFrame();
    auto body = [](Waiter* self) -> engine::Routine {
        // A wait of zero still gives up the current frame: started at frame 1, it resumes at frame
        // 2 and not inside StartRoutine.
        co_yield engine::WaitSeconds(0.0);
        self->Mark("zero");
        co_yield engine::WaitSeconds(0.1);
        self->Mark("tenth");
    };
    w->StartRoutine(body(w));
    host().RunFrames(10);
    // 0.1 s after frame 2 is 6 frames of 1/60 s later.
    EXPECT_EQ(w->log, (std::vector<std::string>{"zero@2", "tenth@8"}));
}

TEST_F(Routines, GameSecondsStandStillWhenTimeIsFrozenRealSecondsDoNot) {
    auto game = [](Waiter* self) -> engine::Routine {
        co_yield engine::WaitSeconds(0.5);
        self->Mark("game");
    };
    auto real = [](Waiter* self) -> engine::Routine {
        co_yield engine::WaitRealSeconds(0.5);
        self->Mark("real");
    };
    w->StartRoutine(game(w));
    w->StartRoutine(real(w));
    engine::Time::setTimeScale(0.0f);
    // Real time reaches 0.5 s at frame 30, while the game wait makes no progress in all 60 frames.
    host().RunFrames(60);
    EXPECT_EQ(w->log, (std::vector<std::string>{"real@30"}));
    engine::Time::setTimeScale(1.0f);
    // The game wait still needs its full 0.5 s, or 30 frames, after frame 60, so it ends at frame
    // 90; the run goes one frame past that.
    host().RunFrames(31);
    EXPECT_EQ(w->log.size(), 2u);
    EXPECT_EQ(w->log[1], "game@90");
}

TEST_F(Routines, FixedTickWaitResumesAfterEachTick) {
    engine::Time::setFixedDeltaTime(0.02f);
    struct Fixed : engine::Component {
        int ticksSeen = 0;
        int resumes = 0;
        void FixedUpdate() override { ++ticksSeen; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    auto body = [](Fixed* self) -> engine::Routine {
        // The loop has no exit of its own; it hands control back at each wait, so it gets one pass
        // per tick.
        for (;;) {
            co_yield engine::WaitFixedTick();
            ++self->resumes;
            // Shows that the resume happens within the tick and not later in the frame. EXPECT
            // works here, while an ASSERT would not compile, since it uses a plain return, which a
            // coroutine may not contain.
            EXPECT_TRUE(engine::Time::inFixedTimeStep());
        }
    };
    f->StartRoutine(body(f));
    // 12 frames of 1/60 s are 0.2 s, or ten ticks of 0.02 s.
    host().RunFrames(12);
    EXPECT_EQ(f->ticksSeen, 10);
    EXPECT_EQ(f->resumes, 10);
}

TEST_F(Routines, EndOfFrameRunsAfterLateUpdate) {
    struct Late : engine::Component {
        std::vector<std::string>* log;
        void LateUpdate() override { log->push_back("late"); }
    };
    auto* l = GameObject::Create("l")->AddComponent<Late>();
    // Both components write to one log, so their relative order can be compared. The pointer has
    // to be set before the first frame, because LateUpdate follows it without a check.
    l->log = &w->log;
    host().RunFrame();
    // Drops the "late" entry of the frame that ran before the routine started.
    w->log.clear();
    auto body = [](Waiter* self) -> engine::Routine {
        co_yield engine::WaitEndOfFrame();
        self->log.push_back("eof");
    };
    w->StartRoutine(body(w));
    host().RunFrame();
    EXPECT_EQ(w->log, (std::vector<std::string>{"late", "eof"}));
}

TEST_F(Routines, UntilAndWhileAreCheckedFromTheNextFrame) {
    bool flag = true;
    auto until = [](Waiter* self, bool* f) -> engine::Routine {
        // The predicate copies the pointer but reads the test's local flag through it, so the flag
        // must live as long as the routine waits.
        co_yield engine::WaitUntil([f] { return *f; });
        self->Mark("until");
    };
    auto whilst = [](Waiter* self, bool* f) -> engine::Routine {
        co_yield engine::WaitWhile([f] { return *f; });
        self->Mark("while");
    };
    w->StartRoutine(until(w, &flag));  // already true: still waits for the next frame
    w->StartRoutine(whilst(w, &flag));
    host().RunFrames(2);
    // Changed after frame 2, so the while-wait first sees false when it is checked in frame 3.
    flag = false;
    host().RunFrame();
    EXPECT_EQ(w->log, (std::vector<std::string>{"until@1", "while@3"}));
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto inner = [](Waiter* self) -> engine::Routine {
        self->Mark("inner-begin");
        co_yield engine::WaitFrames(2);
        self->Mark("inner-end");
    };
    // The body uses the captured inner after it resumes or starts, and reads it from this lambda
    // object, so the object has to stay alive while the routine runs.
    auto outer = [inner](Waiter* self) -> engine::Routine {
        self->Mark("outer-begin");
        // The inner routine starts within the same call, and the parent goes on in the very frame
        // the inner one ends, with no extra frame between: both log at frame 2.
        co_yield inner(self);
        self->Mark("outer-end");
    };
    w->StartRoutine(outer(w));
    EXPECT_EQ(w->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    host().RunFrames(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@2", "outer-end@2"}));
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    auto body = [](Waiter* self) -> engine::Routine {
        co_yield nullptr;
        self->Mark("before");
        // The exception does not reach RunFrames: the engine logs its text and drops the routine.
        // Frames 2 and 3 still run, so a routine wrongly kept alive would have had time to log
        // "never".
        throw std::runtime_error("routine failure");
        co_yield nullptr;
        self->Mark("never");
    };
    w->StartRoutine(body(w));
    host().RunFrames(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"before@1"}));
    EXPECT_TRUE(m_log->Contains("routine failure"));
    EXPECT_EQ(engine::World::Get().runningRoutineCount(), 0u);
}

TEST_F(Routines, StopRoutineStopAllAndDeactivation) {
    // The name is taken by value, so the frame owns its string; a reference to the caller's
    // temporary would dangle after the first wait.
    auto ticker = [](Waiter* self, std::string name) -> engine::Routine {
        for (;;) {
            co_yield nullptr;
            self->Mark(name);
        }
    };
    engine::RoutineHandle a = w->StartRoutine(ticker(w, "a"));
    w->StartRoutine(ticker(w, "b"));
    host().RunFrame();
    // Stopped after frame 1, so frame 2 logs only "b", which shares the same owner.
    w->StopRoutine(a);
    host().RunFrame();
    EXPECT_EQ(w->log, (std::vector<std::string>{"a@1", "b@1", "b@2"}));
    w->log.clear();
    // Disabling the component does not stop its routines; deactivating the object does, for good.
    w->setEnabled(false);
    host().RunFrame();
    EXPECT_EQ(w->log.size(), 1u);
    w->setEnabled(true);
    w->gameObject()->SetActive(false);
    // Switched back on with no frame in between, and still the routine does not come back: the log
    // keeps its single entry.
    w->gameObject()->SetActive(true);
    host().RunFrames(2);
    EXPECT_EQ(w->log.size(), 1u);
    // And an inactive object cannot start one.
    w->gameObject()->SetActive(false);
    // The refused start gives a handle that tests as false, and the reason goes to the log.
    EXPECT_FALSE(w->StartRoutine(ticker(w, "c")));
    EXPECT_TRUE(m_log->Contains("inactive"));
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesSilently) {
    auto ticker = [](Waiter* self) -> engine::Routine {
        for (;;) {
            co_yield nullptr;
            self->Mark("t");
        }
    };
    w->StartRoutine(ticker(w));
    host().RunFrame();
    // The routine holds a raw pointer to the waiter, so it must not be resumed once the object is
    // gone. Two more frames run before the count is checked.
    engine::Object::Destroy(w->gameObject());
    host().RunFrames(2);
    EXPECT_EQ(engine::World::Get().runningRoutineCount(), 0u);
}

// An ended routine's state and frame serve the routines started after it: each must start
// fresh (run to its first wait at once, resume once a frame, its own wait and body), and what
// the ended one held (its frame, its wait's predicate) must go when it ends, not when its
// memory is used again.
TEST_F(Routines, RoutinesStartedAfterOthersEndedStartFreshAndTheEndedOnesLetGo) {
    auto held = std::make_shared<int>(0);
    // The predicate comes in made: this compiler destroys a coroutine parameter's copy that a
    // lambda inside the body captured twice.
    auto holding = [](Waiter* self, std::shared_ptr<int>, std::function<bool()> until) -> engine::Routine {
        // Moved, not copied: a copy would leave a second predicate in the frame holding the
        // pointer, and the count below would be 4 instead of 3.
        co_yield engine::WaitUntil(std::move(until));
        self->Mark("held-end");
    };
    auto inner = [](Waiter* self) -> engine::Routine {
        co_yield engine::WaitFrames(2);
        self->Mark("inner");
    };
    auto nesting = [inner](Waiter* self) -> engine::Routine {
        co_yield inner(self);
        self->Mark("outer");
    };
    w->StartRoutine(holding(w, held, [held] { return *held > 0; }));
    w->StartRoutine(nesting(w));
    // Three owners: the local variable, the frame's parameter and the predicate inside the wait.
    EXPECT_EQ(held.use_count(), 3) << "the frame's copy and the predicate's";
    *held = 1;
    host().RunFrames(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"held-end@1", "inner@2", "outer@2"}));
    EXPECT_EQ(held.use_count(), 1) << "the ended routine's frame and predicate are gone";
    EXPECT_EQ(engine::World::Get().runningRoutineCount(), 0u);

    auto counter = [](Waiter* self, std::string name, int frames) -> engine::Routine {
        self->Mark(name + "-begin");
        for (int i = 0; i < frames; ++i) {
            co_yield engine::WaitNextFrame();
            self->Mark(name);
        }
    };
    // Twice over: first in the two ended routines' states and two new ones, then in the four
    // states and frames of the first round.
    for (int round = 0; round < 2; ++round) {
        w->log.clear();
        // Reused() is a running total, so only the difference over this round says anything.
        const uint64_t reusedBefore = engine::RoutineFrames::Reused();
        // The rounds start at different frames, 3 and then 7, so expected entries are built
        // relative to the start: "a" at offset 1 is "a@4" in the first round and "a@8" in the
        // second.
        const int f = engine::Time::frameCount();
        auto at = [f](const char* name, int frame) { return std::string(name) + "@" + std::to_string(f + frame); };
        // Starts "a" to "d" with 1 to 4 waits each, so they end in different frames. That gives
        // four begin entries and 1 + 2 + 3 + 4 = 10 more, and a routine that inherited another's
        // wait or body would break the sequence.
        for (int k = 0; k < 4; ++k) w->StartRoutine(counter(w, std::string(1, char('a' + k)), k + 1));
        host().RunFrames(4);
        EXPECT_EQ(w->log, (std::vector<std::string>{at("a-begin", 0), at("b-begin", 0), at("c-begin", 0), at("d-begin", 0),
                                                    at("a", 1), at("b", 1), at("c", 1), at("d", 1), at("b", 2), at("c", 2),
                                                    at("d", 2), at("c", 3), at("d", 3), at("d", 4)}))
            << "round " << round;
        EXPECT_EQ(engine::World::Get().runningRoutineCount(), 0u);
        // Checked only where ended frames are kept for reuse, and only in the second round, when
        // four frames from the first are there to be taken.
        if (round == 1 && engine::RoutineFrames::KeepsFrames()) {
            EXPECT_GE(engine::RoutineFrames::Reused() - reusedBefore, 4u) << "the first round's frames served the second";
        }
    }
}

TEST_F(Routines, RoutinesCanBeSteppedByHand) {
    auto body = []() -> engine::Routine {
        co_yield engine::WaitSeconds(1.0);
        co_yield engine::WaitFrames(2);
    };
    engine::Routine r = body();
    // Each MoveNext runs the body to its next wait and returns true, or false once the body has
    // ended. Nothing here enforces the waits: the second call goes on at once, without the second
    // having passed, and Current() only describes what was asked for.
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.Current().kind, engine::Wait::Kind::Seconds);
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.Current().frames, 2);
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.done());
}

TEST_F(Routines, InvokeAndInvokeRepeatingUntilCancelled) {
    int once = 0, repeats = 0;
    w->Invoke("once", [&] { ++once; }, 0.25f);
    w->InvokeRepeating("tick", [&] { ++repeats; }, 0.1f, 0.1f);
    EXPECT_TRUE(w->IsInvoking("tick"));
    // The repeating call comes due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, five times. Stopping at 0.55
    // s, halfway to the next one, keeps small rounding errors from changing the count.
    host().AdvanceSeconds(0.55);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 5);
    w->CancelInvoke("tick");
    EXPECT_FALSE(w->IsInvoking("tick"));
    // Long enough for about five more repeats, had the cancel not taken effect.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(repeats, 5);
}

}  // namespace
