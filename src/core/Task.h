// A routine stepped once each time its current wait is over, on the scene's task host or on
// the host that lives for the whole run. Its first step comes one frame after it starts,
// after an optional delay in game time; Pause holds the stepping, Stop ends it; Finished is
// raised once, with manual true when it ended through Stop or OnComplete.
//
// Task is a handle: copies share one task, and a running task lives on after its last handle
// is dropped.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/SafeEvent.h"
#include "core/TaskManager.h"

namespace tamrik {

class Task {
public:
    using FinishedHandler = std::function<void(bool manual, Task& task)>;

    // A scene task, started at once.
    explicit Task(engine::Routine routine, float delay = 0.0f);
    Task(engine::Routine routine, bool autoStart, LifeTime lifetime = LifeTime::Scene, float delay = 0.0f);
    // As above, then Name is set (after the task may have started).
    Task(engine::Routine routine, bool autoStart, std::string name, LifeTime lifetime = LifeTime::Scene,
         float delay = 0.0f);

    // For a task made with autoStart false; a second call starts a second run over the same
    // routine.
    void Start();
    void Stop();
    void Pause();
    void Unpause();
    bool Running() const;
    bool Paused() const;
    // Raises Finished(true) now unless it was raised; the routine goes on running.
    void OnComplete();

    // Subscription may come from any thread; a subscriber added after the raise is never
    // called.
    SafeEvent<bool, Task&>::Token AddFinished(FinishedHandler handler);
    bool RemoveFinished(SafeEvent<bool, Task&>::Token token);

    // A label for callers (the animation queue keys its tasks by it); the task never reads it.
    std::string& Name();
    const std::string& Name() const;
    bool finishedRaised() const;
    const std::shared_ptr<TaskManager::TaskState>& state() const;

    bool SameTask(const Task& other) const { return m_impl == other.m_impl; }

private:
    struct Impl;
    explicit Task(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}
    void Subscribe();
    static void OnStateFinished(const std::shared_ptr<Impl>& impl, bool manual);

    std::shared_ptr<Impl> m_impl;
};

}  // namespace tamrik
