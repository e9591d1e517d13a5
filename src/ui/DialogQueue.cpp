/*
 * Runs waiting dialog jobs one after another: EnqueueDialog fills the deque, the loop calls Step
 * on each tick, and a started job blocks the next until its JobComplete event clears the running
 * state.
 */
#include "ui/DialogQueue.h"

#include "core/LogManager.h"
#include "ui/DialogManager.h"
#include "ui/UiConstants.h"

namespace tamrik {

void DialogQueue::EnqueueDialog(std::shared_ptr<BasicJob> job) {
    if (!job) return;
    const std::string name = BasicJob::TypeName(*job);
    if (m_running && BasicJob::SameKind(*m_running, *job)) {
        LogManager::Debug(LogTags::DIALOG, "Can't enqueue same dialog is running {0}", name);
        return;
    }
    for (const auto& waiting : m_jobs)
        if (BasicJob::SameKind(*waiting, *job)) {
            LogManager::Debug(LogTags::DIALOG, "Can't enqueue dialog because already queued: {0}", name);
            return;
        }
    LogManager::Debug(LogTags::DIALOG, "Enqueued Dialog Data: {0}", name);
    m_jobs.push_back(std::move(job));
}

void DialogQueue::Step() {
    if (m_jobRunning || m_jobs.empty() || m_deactivation != 0 || !m_manager) return;
    if (m_manager->ActiveDialogCounter > 0 || m_manager->ActiveDialog()) return;
    std::shared_ptr<BasicJob> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_running = job;
    m_jobRunning = true;
    // Attached before Execute, so a job that completes at once still frees the queue. A job has to
    // raise JobComplete even when it shows nothing, or no later job starts.
    job->JobComplete.Add([this] {
        m_running = nullptr;
        m_jobRunning = false;
    });
    job->Execute();
}

engine::Routine DialogQueue::DialogQueueLoop() {
    for (;;) {
        co_yield UiConstants::ZeroPointOneDelay();
        Step();
    }
}

}  // namespace tamrik
