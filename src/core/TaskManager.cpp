/*
 * Runs a task as a coroutine on a host component, stepping the task's routine inside it and
 * passing its waits on to the engine. CreateTask and CreateZombieTask prepare both hosts and
 * return an idle state; Start then picks the host and launches Run. Pause and Stop only set flags,
 * which Run reads between waits.
 */
#include "core/TaskManager.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"

namespace tamrik {

TaskManager::TaskState::TaskState(engine::Routine routine, bool zombie, float delay)
    : m_routine(std::move(routine)), m_zombie(zombie), m_delay(delay) {}

void TaskManager::TaskState::Start(std::shared_ptr<void> owner) {
    m_running = true;
    TaskManager* host = m_zombie ? zombieHost() : sceneHost();
    if (!host) {
        LogManager::Error(LogTags::Common, "A task was started without a live host");
        return;
    }
    host->StartRoutine(Run(shared_from_this(), std::move(owner)));
}

engine::Routine TaskManager::TaskState::Run(std::shared_ptr<TaskState> self, std::shared_ptr<void> owner) {
    // The first step runs inside Start: the routine waits for the next frame.
    co_yield engine::WaitNextFrame();
    // The flags are not read during the delay: a pause does not stretch it, and a stop waits for
    // its end.
    if (self->m_delay > 0) co_yield engine::WaitSeconds(self->m_delay);
    engine::Routine& routine = self->m_routine;  // read only now, after the wait
    for (;;) {
        // Tested before the pause flag, so a task stopped while paused still ends.
        if (!self->m_running) break;
        if (self->m_paused) {
            co_yield engine::WaitNextFrame();
            continue;
        }
        // Stays false for an invalid routine, a finished one and one that threw; all three end the
        // task, with manual false unless Stop was called.
        bool more = false;
        if (routine.valid()) {
            try {
                more = routine.MoveNext();
            } catch (const std::exception& e) {
                // A failed routine still ends its task, so nothing waits for it for ever.
                LogManager::Error(LogTags::Common, "Task routine failed: {0}", e.what());
            } catch (...) {
                LogManager::Error(LogTags::Common, "Task routine failed");
            }
        }
        if (more) {
            co_yield routine.TakeCurrent();
            continue;
        }
        self->m_running = false;
        break;
    }
    // The owner parameter still lives in this coroutine's frame, so a handler that holds its task
    // weakly can lock it.
    self->Finished.Invoke(self->m_stopped);
    (void)owner;
}

void TaskManager::Prepare() {
    if (!s_sceneHost) {
        engine::GameObject* go = engine::GameObject::Create("TaskManager");
        s_sceneHost = go->AddComponent<TaskManager>();
    }
    if (!s_zombieHost) {
        engine::GameObject* go = engine::GameObject::Create("ZombieTaskManager");
        engine::Object::DontDestroyOnLoad(go);
        s_zombieHost = go->AddComponent<TaskManager>();
    }
}

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateTask(engine::Routine routine, float delay) {
    Prepare();
    return std::make_shared<TaskState>(std::move(routine), false, delay);
}

std::shared_ptr<TaskManager::TaskState> TaskManager::CreateZombieTask(engine::Routine routine, float delay) {
    Prepare();
    return std::make_shared<TaskState>(std::move(routine), true, delay);
}

}  // namespace tamrik
