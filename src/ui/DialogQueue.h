// The map's queue of dialogs the game shows by itself: one job at a time, started only when
// the map is free (no job running, no dialog counted open, no active dialog, the queue not
// switched off), looked at every 0.1 s; a job whose type is running or waiting is refused.
#pragma once

#include <deque>
#include <memory>

#include "engine/Routine.h"
#include "ui/BasicJob.h"

namespace tamrik {

class DialogManager;

class DialogQueue {
public:
    explicit DialogQueue(DialogManager* manager) : m_manager(manager) {}

    void EnqueueDialog(std::shared_ptr<BasicJob> job);
    void DeactivateDialogQueue() { ++m_deactivation; }
    void ActivateDialogQueue() {
        if (m_deactivation > 0) --m_deactivation;
    }
    bool IsQueueActive() const { return m_deactivation == 0; }
    bool jobRunning() const { return m_jobRunning; }
    size_t queued() const { return m_jobs.size(); }

    // The loop, run as a routine of the dialog manager for the life of the map scene.
    engine::Routine DialogQueueLoop();

private:
    // One look: starts the first job when the map is free.
    void Step();

    DialogManager* m_manager;
    std::deque<std::shared_ptr<BasicJob>> m_jobs;
    std::shared_ptr<BasicJob> m_running;
    int m_deactivation = 0;
    bool m_jobRunning = false;
};

}  // namespace tamrik
