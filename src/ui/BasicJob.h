// Deferred map work run strictly one after another: a job shows one dialog, plays one
// animation or waits, and completes exactly once; the queue starts the next job from that
// completion. A job with nothing to do completes inside its own Execute.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Event.h"

namespace tamrik {

class DialogManager;

class BasicJob {
public:
    explicit BasicJob(DialogManager* dialogManager = nullptr) : m_dialogManager(dialogManager) {}
    virtual ~BasicJob() = default;

    engine::Event<> JobComplete;

    // Handed to a dialog as its OK and cancel actions.
    virtual void OnOkClicked() { Complete(); }
    virtual void OnCancelClicked() { Complete(); }
    virtual void Execute() = 0;

    void Complete() {
        if (!JobComplete.empty()) JobComplete.Invoke();
    }
    // The job's class name without its namespace ("PreLevelDialogJob").
    static std::string TypeName(const BasicJob& job);
    // Both jobs are of the same concrete type.
    static bool SameKind(const BasicJob& a, const BasicJob& b) { return typeid(a) == typeid(b); }

protected:
    DialogManager* dialogManager() const { return m_dialogManager; }

private:
    DialogManager* m_dialogManager;
};

class JobQueue {
public:
    explicit JobQueue(std::function<void()> allDone) : m_allDone(std::move(allDone)) {}

    void Queue(std::shared_ptr<BasicJob> job);
    void Start() { RunNext(); }
    // The current job or a waiting one has the same concrete type (the type alone counts).
    bool ContainsJob(const BasicJob& job) const;
    const std::shared_ptr<BasicJob>& currentJob() const { return m_current; }
    size_t waiting() const { return m_jobs.size(); }

private:
    void RunNext();

    std::deque<std::shared_ptr<BasicJob>> m_jobs;
    std::shared_ptr<BasicJob> m_current;
    std::function<void()> m_allDone;
};

}  // namespace tamrik
