/*
 * Keeps breadcrumb lines and recorded failures in two bounded lists held in memory. Log feeds a
 * queue that the task started by Init empties line by line, while RecordCustomException writes to
 * the game's log and keeps a copy. Lines logged before Init wait in the queue until the task runs.
 */
#include "app/CrashReportHelper.h"

#include <exception>

#include "core/LogManager.h"
#include "core/Task.h"

namespace tamrik {

namespace {
constexpr size_t kKeepExceptions = 200;

// Takes one line off the queue at a time, then rests 0.1 s: ten lines a second at most.
engine::Routine DrainBreadcrumbs(std::shared_ptr<std::deque<std::string>> queue) {
    // An empty queue is checked again each frame; the inner loop guarantees a line is there before
    // pop_front, which is undefined on an empty deque.
    for (;;) {
        while (queue->empty()) co_yield engine::WaitNextFrame();
        queue->pop_front();  // no reporter is attached: the line goes nowhere
        co_yield engine::WaitSeconds(0.1);
    }
}
}  // namespace

CrashReportHelper::CrashReportHelper() : m_queue(std::make_shared<std::deque<std::string>>()) {}

void CrashReportHelper::Init() {
    // A second call must not start a second drain task on the same queue, which would double the
    // rate.
    if (m_started) return;
    m_started = true;
    try {
        LogManager::Warning(LogTags::INIT, "LoadingScreen > Game is in PROD mode.");
    } catch (const std::exception& e) {
        RecordCustomException("SetDebugMode", "", e.what());
    }
    SetUserIdentifier("0", OperatingSystemFilter::All);
    // No CRM id is known, so no "crm_id" key is set.
    LogManager::Debug(LogTags::INIT, "LoadingScreen > UserId {0} with CrmId {1} Starting game..", 0, std::string());
    Task(DrainBreadcrumbs(m_queue), true, LifeTime::App);
}

void CrashReportHelper::SetKeyValue(const std::string&, const std::string&, OperatingSystemFilter) {}
void CrashReportHelper::SetUserIdentifier(const std::string&, OperatingSystemFilter) {}
void CrashReportHelper::ThrowNonFatal(OperatingSystemFilter) {}
void CrashReportHelper::Crash(OperatingSystemFilter) {}
void CrashReportHelper::SendCustomEvent(const std::string&, const std::map<std::string, std::string>&) {}

// The cap is applied on each call, even before the drain task exists: with 1000 lines waiting, the
// new one makes 1001 and the oldest is dropped.
void CrashReportHelper::Log(const std::string& message, OperatingSystemFilter filter) {
    if (filter == OperatingSystemFilter::iOS) return;
    m_queue->push_back(message);
    while (m_queue->size() > kMaxQueuedBreadcrumbs) m_queue->pop_front();
}

void CrashReportHelper::RecordCustomException(const std::string& operation, const std::string& message,
                                              const std::string& stackTrace) {
    LogManager::Error(LogTags::Common, "Caught failure in {0}: {1} {2}", operation, message, stackTrace);
    m_exceptions.push_back({operation, message, stackTrace});
    // Erases just the surplus from the front, so the newest records stay in order: at 201 entries,
    // 201 - 200 = 1 is removed.
    if (m_exceptions.size() > kKeepExceptions)
        m_exceptions.erase(m_exceptions.begin(),
                           m_exceptions.begin() + static_cast<std::ptrdiff_t>(m_exceptions.size() - kKeepExceptions));
}

}  // namespace tamrik
