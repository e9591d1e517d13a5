/*
 * Handles forward their calls to one shared Impl, whose TaskState holds the routine and the flags.
 * The state's end event passes through OnStateFinished, which raises the task's own event with a
 * handle to the same Impl. OnComplete takes the same path, so whichever comes first decides the
 * manual value that handlers get.
 */
#include "core/Task.h"

namespace tamrik {

struct Task::Impl {
    std::string name;
    bool finishedRaised = false;
    std::shared_ptr<TaskManager::TaskState> state;
    SafeEvent<bool, Task&> finished;
};

Task::Task(engine::Routine routine, float delay) : m_impl(std::make_shared<Impl>()) {
    m_impl->state = TaskManager::CreateTask(std::move(routine), delay);
    Subscribe();
    // Passing m_impl as the owner keeps it alive in the run loop, even when this handle is a
    // temporary.
    m_impl->state->Start(m_impl);
}

Task::Task(engine::Routine routine, bool autoStart, LifeTime lifetime, float delay) : m_impl(std::make_shared<Impl>()) {
    m_impl->state = lifetime == LifeTime::App ? TaskManager::CreateZombieTask(std::move(routine), delay)
                                              : TaskManager::CreateTask(std::move(routine), delay);
    Subscribe();
    if (autoStart) m_impl->state->Start(m_impl);
}

Task::Task(engine::Routine routine, bool autoStart, std::string name, LifeTime lifetime, float delay)
    : Task(std::move(routine), autoStart, lifetime, delay) {
    // The run loop waits a frame before it steps the routine, so the name is set by then even with
    // autoStart.
    m_impl->name = std::move(name);
}

void Task::Subscribe() {
    // The state holds its task weakly; the run loop keeps the task alive while it runs.
    std::weak_ptr<Impl> weak = m_impl;
    // A strong capture would close a ring from Impl to state to handler and back, and none of them
    // would be freed.
    m_impl->state->Finished.Add([weak](bool manual) {
        if (auto impl = weak.lock()) OnStateFinished(impl, manual);
    });
}

void Task::OnStateFinished(const std::shared_ptr<Impl>& impl, bool manual) {
    if (impl->finishedRaised) return;
    // Set before the handlers run, so one that calls OnComplete does not raise the event again.
    impl->finishedRaised = true;
    Task handle(impl);
    impl->finished.Invoke(manual, handle);
}

void Task::Start() { m_impl->state->Start(m_impl); }
void Task::Stop() { m_impl->state->Stop(); }
void Task::Pause() { m_impl->state->Pause(); }
void Task::Unpause() { m_impl->state->Unpause(); }
bool Task::Running() const { return m_impl->state->Running(); }
bool Task::Paused() const { return m_impl->state->Paused(); }

void Task::OnComplete() { OnStateFinished(m_impl, true); }

SafeEvent<bool, Task&>::Token Task::AddFinished(FinishedHandler handler) { return m_impl->finished.Add(std::move(handler)); }
bool Task::RemoveFinished(SafeEvent<bool, Task&>::Token token) { return m_impl->finished.Remove(token); }

std::string& Task::Name() { return m_impl->name; }
const std::string& Task::Name() const { return m_impl->name; }
bool Task::finishedRaised() const { return m_impl->finishedRaised; }
const std::shared_ptr<TaskManager::TaskState>& Task::state() const { return m_impl->state; }

}  // namespace tamrik
