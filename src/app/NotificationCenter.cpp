#include "app/NotificationCenter.h"

#include <exception>

#include "app/HelperLocator.h"
#include "core/LogManager.h"

namespace tamrik {

void NotificationCenter::Guard(const std::string& eventName, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        HelperLocator::GetCrashReportHelper().RecordCustomException(eventName, e.what(), "");
        LogManager::Error(LogTags::Common, "An observer of {0} failed: {1}", eventName, std::string(e.what()));
    } catch (...) {
        HelperLocator::GetCrashReportHelper().RecordCustomException(eventName, "unknown failure", "");
        LogManager::Error(LogTags::Common, "An observer of {0} failed", eventName);
    }
}

int NotificationCenter::AddLevelStartedObserver(LevelStartedHandler handler) {
    m_levelStarted.emplace_back(++m_next, std::move(handler));
    return m_next;
}

void NotificationCenter::RemoveLevelStartedObserver(int token) {
    std::erase_if(m_levelStarted, [token](const auto& e) { return e.first == token; });
}

void NotificationCenter::TriggerLevelStarted(LevelProgressType type, int level, bool replay) {
    LogManager::Debug(LogTags::Common, "Level started: {0} (type {1}, replay {2})", level, static_cast<int>(type), replay);
    // Each observer on its own guard, so one failing observer does not stop the rest.
    const auto observers = m_levelStarted;  // observers may add or remove observers
    for (const auto& [token, handler] : observers) Guard("TriggerLevelStarted", [&] { handler(type, level, replay); });
}

}  // namespace tamrik
