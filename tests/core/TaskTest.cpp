/*
 * Steps coroutines through Task frame by frame and checks when they run, wait, pause, stop and
 * report. A test typically hands a small routine to a Task, moves the host on by frames or
 * seconds, and compares a step counter with the expected count. FinishedLog records the calls of
 * the finished event, where true means the task was stopped or completed by hand and false that
 * the routine ended by itself. Frames run when the host is told to, so the counts can be exact.
 */
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "core/Task.h"
#include "core/TaskManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {

using namespace tamrik;

// Counts its steps; yields the next frame between them, `n` steps in all.
engine::Routine Steps(int* counter, int n) {
    for (int i = 0; i < n; ++i) {
        ++*counter;
        // No yield after the last step, so the routine ends in the same frame as step n.
        if (i + 1 < n) co_yield nullptr;
    }
}

// One step, then a wait of `seconds`, then one more step.
engine::Routine StepWaitStep(int* counter, double seconds) {
    ++*counter;
    co_yield engine::WaitSeconds(seconds);
    ++*counter;
}

engine::Routine Throws(int* counter) {
    ++*counter;
    co_yield nullptr;
    throw std::runtime_error("broken step");
}

engine::Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner 1");
    co_yield nullptr;
    log->push_back("inner 2");
}

engine::Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer 1");
    co_yield Inner(log);
    log->push_back("outer 2");
}

engine::Routine Forever(int* counter) {
    for (;;) {
        ++*counter;
        co_yield nullptr;
    }
}

// Runs a callback in its next Update.
class UpdateHook : public engine::Component {
public:
    std::function<void()> once;
    void Update() override {
        // Emptied before the call, so the callback runs a single time and an empty once shows that
        // it ran.
        if (auto f = std::exchange(once, nullptr)) f();
    }
};

// The callback holds this, so the log must stay alive as long as the task can still raise its
// event.
struct FinishedLog {
    std::vector<bool> calls;
    void Watch(Task& t) {
        t.AddFinished([this](bool manual, Task&) { calls.push_back(manual); });
    }
};

class TaskTest : public testing_support::EngineTest {
protected:
    // Starts `make` inside a component's Update of the next frame.
    void InUpdate(std::function<void()> make) {
        auto* hook = engine::GameObject::Create("hook")->AddComponent<UpdateHook>();
        hook->once = std::move(make);
        host().RunFrame();  // the hook's Start
        ASSERT_FALSE(hook->once) << "the hook did not run";
    }
};

TEST_F(TaskTest, FirstStepComesOneFrameAfterStart) {
    int steps = 0;
    std::optional<Task> task;
    InUpdate([&] { task.emplace(Steps(&steps, 3)); });
    EXPECT_EQ(steps, 0) << "no step in the frame of Start";
    host().RunFrame();
    EXPECT_EQ(steps, 1);
    host().RunFrame();
    EXPECT_EQ(steps, 2);
    FinishedLog log;
    log.Watch(*task);
    host().RunFrames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(log.calls, std::vector<bool>{false});
    EXPECT_FALSE(task->Running());
}

TEST_F(TaskTest, DelayIsGameTimeAfterTheFirstFrame) {
    engine::Time::setTimeScale(0.5f);
    int steps = 0;
    Task task(Steps(&steps, 1), 0.5f);
    const double start = engine::Time::timeAsDouble();
    ASSERT_TRUE(host().RunUntil([&] { return steps == 1; }, 1000));
    const double waited = engine::Time::timeAsDouble() - start;
    EXPECT_GE(waited, 0.5);
    // At half speed a 1/60 s frame is 1/120 s of game time; the bound allows two of them on top of
    // the delay, about 0.5167 s in all.
    EXPECT_LE(waited, 0.5 + 2.0 / 120 + 1e-6) << "one frame, then the delay, then the step";
    engine::Time::setTimeScale(1.0f);
}

TEST_F(TaskTest, StopBeforeTheFirstStepNeverStepsTheRoutine) {
    // Stops before the first frame, right after it, and during the 0.5 s delay. In each case the
    // second that follows outlasts the delay, so the end must have been reported by then.
    for (int stopAfterFrames : {0, 1, 10}) {
        int steps = 0;
        Task task(Steps(&steps, 5), 0.5f);
        FinishedLog log;
        log.Watch(task);
        host().RunFrames(stopAfterFrames);
        task.Stop();
        host().AdvanceSeconds(1.0);
        EXPECT_EQ(steps, 0) << stopAfterFrames;
        EXPECT_EQ(log.calls, std::vector<bool>{true}) << stopAfterFrames;
    }
}

TEST_F(TaskTest, PauseHoldsSteppingButNotTheStartWaits) {
    int steps = 0;
    Task task(Steps(&steps, 100), 0.1f);
    task.Pause();  // during the first frame and the delay: they run on
    EXPECT_TRUE(task.Paused());
    // Longer than the 0.1 s delay, so the delay has run out while paused and the step alone is
    // held back.
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(steps, 0);
    task.Unpause();
    host().RunFrame();
    EXPECT_EQ(steps, 1) << "the delay was over: the first step comes at the next resumption";
    task.Pause();
    host().RunFrames(5);
    EXPECT_EQ(steps, 1);
    task.Unpause();
    host().RunFrames(2);
    EXPECT_EQ(steps, 3);
    // Stop while paused: the next frame ends it.
    FinishedLog log;
    log.Watch(task);
    task.Pause();
    task.Stop();
    task.Unpause();  // changes nothing after Stop
    host().RunFrame();
    EXPECT_EQ(log.calls, std::vector<bool>{true});
    EXPECT_EQ(steps, 3);
}

TEST_F(TaskTest, StopTakesEffectWhenTheRoutinesWaitIsOver) {
    int steps = 0;
    Task task(StepWaitStep(&steps, 2.0));
    FinishedLog log;
    log.Watch(task);
    host().RunFrame();
    ASSERT_EQ(steps, 1);
    host().AdvanceSeconds(0.5);
    task.Stop();
    // 1.5 s have passed, still under 2; the next 0.6 makes 2.1 and the wait ends. Stop does not
    // cut a wait short, it is noticed at the next resumption.
    host().AdvanceSeconds(1.0);
    EXPECT_TRUE(log.calls.empty()) << "still inside the 2 s wait";
    host().AdvanceSeconds(0.6);
    EXPECT_EQ(log.calls, std::vector<bool>{true});
    EXPECT_EQ(steps, 1) << "a stopped routine is never stepped again";
}

TEST_F(TaskTest, OnCompleteRaisesFinishedOnce) {
    int steps = 0;
    Task task(Steps(&steps, 3));
    FinishedLog log;
    log.Watch(task);
    // Raises the event at once as manual, without ending the routine; its natural end then raises
    // nothing more.
    task.OnComplete();
    EXPECT_EQ(log.calls, std::vector<bool>{true});
    host().RunFrames(5);
    EXPECT_EQ(steps, 3) << "the routine goes on";
    EXPECT_EQ(log.calls, std::vector<bool>{true});
    bool late = false;
    task.AddFinished([&](bool, Task&) { late = true; });
    host().RunFrames(2);
    EXPECT_FALSE(late) << "a subscriber added after the raise is never called";
}

TEST_F(TaskTest, StoppedBeforeStartRunsToItsEndAndReportsManual) {
    int steps = 0;
    Task task(Steps(&steps, 3), false);
    FinishedLog log;
    log.Watch(task);
    // Before Start, Stop does not keep the routine from running, but its manual mark lasts and
    // shows up in the report at the end.
    task.Stop();
    host().RunFrames(3);
    EXPECT_EQ(steps, 0);
    task.Start();
    host().RunFrames(5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(log.calls, std::vector<bool>{true});
}

TEST_F(TaskTest, SceneTasksEndSilentlyAppTasksGoOn) {
    engine::SceneManager::RegisterScene("TaskTestNext", [] { engine::GameObject::Create("next scene object"); });
    int sceneSteps = 0, appSteps = 0;
    Task sceneTask(Forever(&sceneSteps));
    Task appTask(Forever(&appSteps), true, "clock", LifeTime::App);
    FinishedLog sceneLog, appLog;
    sceneLog.Watch(sceneTask);
    appLog.Watch(appTask);
    EXPECT_EQ(appTask.Name(), "clock");
    EXPECT_EQ(TaskManager::sceneHost()->gameObject()->name(), "TaskManager");
    EXPECT_EQ(TaskManager::zombieHost()->gameObject()->name(), "ZombieTaskManager");
    host().RunFrames(3);
    const int sceneBefore = sceneSteps;
    engine::SceneManager::LoadScene("TaskTestNext");
    host().RunFrames(3);
    // The change of scene may let one more step through, so the exact comparison starts from
    // sceneAfter.
    EXPECT_LE(sceneSteps, sceneBefore + 1);
    const int sceneAfter = sceneSteps;
    const int appAfter = appSteps;
    host().RunFrames(5);
    EXPECT_EQ(sceneSteps, sceneAfter) << "the scene task ended with its scene";
    EXPECT_EQ(appSteps, appAfter + 5) << "the app task goes on";
    // The scene's end neither clears Running nor raises the event, so neither tells that such a
    // task is over.
    EXPECT_TRUE(sceneTask.Running());
    EXPECT_TRUE(sceneLog.calls.empty());
    EXPECT_EQ(TaskManager::sceneHost(), nullptr);
    int fresh = 0;
    Task again(Steps(&fresh, 1));
    ASSERT_NE(TaskManager::sceneHost(), nullptr);
    host().RunFrame();
    EXPECT_EQ(fresh, 1);
    appTask.Stop();
    host().RunFrame();
    EXPECT_EQ(appLog.calls, std::vector<bool>{true});
}

TEST_F(TaskTest, MissingRoutineFinishesNormally) {
    // Braces, because Task task(engine::Routine()) would declare a function.
    Task task{engine::Routine()};
    FinishedLog log;
    log.Watch(task);
    host().RunFrame();
    EXPECT_EQ(log.calls, std::vector<bool>{false});
}

TEST_F(TaskTest, FailingRoutineIsLoggedAndStillFinishes) {
    int steps = 0;
    Task task(Throws(&steps));
    FinishedLog log;
    log.Watch(task);
    host().RunFrames(4);
    EXPECT_EQ(steps, 1);
    // A routine that throws counts as ended by itself: manual is false, and the error shows up in
    // the log.
    EXPECT_EQ(log.calls, std::vector<bool>{false});
    EXPECT_FALSE(task.Running());
    EXPECT_TRUE(core_test::Logged(dataDir(), "Error | Common:Task routine failed: broken step"));
}

TEST_F(TaskTest, NestedRoutinesRunToTheirEndFirst) {
    std::vector<std::string> log;
    Task task(Outer(&log));
    host().RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
    EXPECT_FALSE(task.Running());
}

TEST_F(TaskTest, DroppedHandleKeepsRunningAndReporting) {
    int steps = 0;
    std::vector<bool> calls;
    {
        Task task(Steps(&steps, 2));
        // The callback outlives this block, so it holds calls from outside it and gets the task as
        // a parameter. Running is already false when it is called.
        task.AddFinished([&calls](bool manual, Task& t) {
            calls.push_back(manual);
            EXPECT_FALSE(t.Running());
        });
    }
    host().RunFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

TEST_F(TaskTest, StateStartsOnTheHostOfItsLifetime) {
    int steps = 0;
    auto state = TaskManager::CreateZombieTask(Steps(&steps, 1), 0.0f);
    EXPECT_TRUE(state->zombie());
    EXPECT_FALSE(state->Running());
    std::vector<bool> calls;
    state->Finished.Add([&](bool manual) { calls.push_back(manual); });
    // Created but not started: Running turns true here, and one frame is enough for the step and
    // the report, as a delay of 0 adds no wait.
    state->Start();
    EXPECT_TRUE(state->Running());
    host().RunFrame();
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(calls, std::vector<bool>{false});
}

}  // namespace
