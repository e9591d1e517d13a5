// Hosts of the game's tasks: one object "TaskManager" that belongs to the current scene (its
// tasks end silently with it) and one "ZombieTaskManager" that lives for the whole run, for
// tasks that must outlive scene changes. Both are made by the first task.
#pragma once

#include <memory>

#include "core/SafeEvent.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tamrik {

enum class LifeTime : int { Scene = 0, App = 1 };

class TaskManager : public engine::Component {
public:
    // One task's run: its routine, the flags and the end event. Main thread only, but for the
    // subscription to Finished.
    class TaskState : public std::enable_shared_from_this<TaskState> {
    public:
        using FinishedHandler = std::function<void(bool manual)>;

        TaskState(engine::Routine routine, bool zombie, float delay);

        // Sets running and starts the run loop on the host that exists now (the zombie host
        // for an app task, else the scene host). `owner` is kept alive while the loop runs.
        void Start(std::shared_ptr<void> owner = nullptr);
        void Pause() { m_paused = true; }
        void Unpause() { m_paused = false; }
        // Takes effect when the wait the routine yielded last is over.
        void Stop() {
            m_running = false;
            m_stopped = true;
        }
        bool Paused() const { return m_paused; }
        bool Running() const { return m_running; }
        bool Stopped() const { return m_stopped; }
        bool zombie() const { return m_zombie; }
        float delay() const { return m_delay; }

        // Raised once, when the run loop ends, with whether the task was stopped.
        SafeEvent<bool> Finished;

    private:
        static engine::Routine Run(std::shared_ptr<TaskState> self, std::shared_ptr<void> owner);

        engine::Routine m_routine;
        bool m_paused = false;
        bool m_running = false;
        bool m_stopped = false;
        bool m_zombie = false;
        float m_delay = 0;
    };

    // Makes the scene host when it is missing, then the zombie host when it is missing.
    static void Prepare();
    static std::shared_ptr<TaskState> CreateTask(engine::Routine routine, float delay);
    static std::shared_ptr<TaskState> CreateZombieTask(engine::Routine routine, float delay);

    static TaskManager* sceneHost() { return s_sceneHost.get(); }
    static TaskManager* zombieHost() { return s_zombieHost.get(); }

private:
    static inline engine::Ref<TaskManager> s_sceneHost;
    static inline engine::Ref<TaskManager> s_zombieHost;
};

}  // namespace tamrik
