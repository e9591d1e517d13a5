#include "app/NotificationCenter.h"

#include <exception>

#include "app/HelperLocator.h"
#include "core/LogManager.h"

namespace tamrik {

namespace {
template <typename H>
int Add(std::vector<std::pair<int, H>>& list, int& next, H handler) {
    list.emplace_back(++next, std::move(handler));
    return next;
}

template <typename H>
void Remove(std::vector<std::pair<int, H>>& list, int token) {
    std::erase_if(list, [token](const auto& e) { return e.first == token; });
}
}  // namespace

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
    return Add(m_levelStarted, m_next, std::move(handler));
}
void NotificationCenter::RemoveLevelStartedObserver(int token) { Remove(m_levelStarted, token); }

void NotificationCenter::TriggerLevelStarted(LevelProgressType type, int level, bool replay) {
    LogManager::Debug(LogTags::Common, "Level started: {0} (type {1}, replay {2})", level, static_cast<int>(type), replay);
    // Each observer on its own guard, so one failing observer does not stop the rest.
    const auto observers = m_levelStarted;  // observers may add or remove observers
    for (const auto& [token, handler] : observers) Guard("TriggerLevelStarted", [&] { handler(type, level, replay); });
}

int NotificationCenter::AddLevelWonObserver(LevelWonDelegate handler) { return Add(m_levelWon, m_next, std::move(handler)); }
void NotificationCenter::RemoveLevelWonObserver(int token) { Remove(m_levelWon, token); }

void NotificationCenter::TriggerLevelWon(const EndLevelData& data) {
    LogManager::Debug(LogTags::Common, "Level won: {0} ({1} stars)", data.LevelNo, data.StarsWon);
    const auto observers = m_levelWon;
    for (const auto& [token, handler] : observers) Guard("TriggerLevelWon", [&] { handler(data); });
}

int NotificationCenter::AddLevelFailedObserver(LevelFailedDelegate handler) {
    return Add(m_levelFailed, m_next, std::move(handler));
}
void NotificationCenter::RemoveLevelFailedObserver(int token) { Remove(m_levelFailed, token); }

void NotificationCenter::TriggerLevelFailed(const EndLevelData& data) {
    LogManager::Debug(LogTags::Common, "Level failed: {0}", data.LevelNo);
    const auto observers = m_levelFailed;
    for (const auto& [token, handler] : observers) Guard("TriggerLevelFailed", [&] { handler(data); });
}

int NotificationCenter::AddNewStarWonObserver(NewStarWonHandler handler) {
    return Add(m_newStarWon, m_next, std::move(handler));
}
void NotificationCenter::RemoveNewStarWonObserver(int token) { Remove(m_newStarWon, token); }

void NotificationCenter::TriggerNewStarWon(int level, int starsBefore, int starsNow) {
    const auto observers = m_newStarWon;
    for (const auto& [token, handler] : observers) handler(level, starsBefore, starsNow);
}

}  // namespace tamrik
