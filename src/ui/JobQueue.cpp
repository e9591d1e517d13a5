/*
 * Runs queued jobs one at a time: a job's JobComplete event calls RunNext, which starts the next
 * in order or, with none left, calls m_allDone.
 */
#include "ui/BasicJob.h"

#include "core/LogManager.h"
#include <cxxabi.h>

#include <cstdlib>

namespace tamrik {

std::string BasicJob::TypeName(const BasicJob& job) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(job).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(job).name();
    std::free(demangled);
    // Keeps what follows the last "::", so "tamrik::BasicJob" becomes "BasicJob".
    if (const size_t colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void JobQueue::Queue(std::shared_ptr<BasicJob> job) {
    if (!job) return;
    job->JobComplete.Add([this] { RunNext(); });
    m_jobs.push_back(std::move(job));
}

void JobQueue::RunNext() {
    if (m_jobs.empty()) {
        if (m_allDone) m_allDone();
        return;
    }
    m_current = std::move(m_jobs.front());
    m_jobs.pop_front();
    LogManager::Debug(LogTags::DIALOG, "Executing Job: {0}", BasicJob::TypeName(*m_current));
    // A job may complete inside Execute, which re-enters RunNext and replaces m_current; this
    // second reference keeps the running job alive until Execute returns.
    std::shared_ptr<BasicJob> keep = m_current;
    keep->Execute();
}

bool JobQueue::ContainsJob(const BasicJob& job) const {
    if (m_current && BasicJob::SameKind(*m_current, job)) return true;
    for (const auto& waiting : m_jobs)
        if (BasicJob::SameKind(*waiting, job)) return true;
    return false;
}

}  // namespace tamrik
