/*
 * Raises the hub's events whose triggers do more than a plain Invoke. The guarded ones run the
 * raise inside Guarded, which turns a thrown failure into a text and passes it to the crash helper
 * through Record; some also write it to the log. The first-time save and the game-play state
 * change are raised without that guard.
 */
#include "app/NotificationCenter.h"

#include <exception>

#include "app/HelperLocator.h"
#include "core/LogManager.h"
#include "engine/SettingsStore.h"

namespace tamrik {

namespace {
// Rethrowing is the way to get at the object behind an exception_ptr; something not derived from
// std::exception has no text to read.
std::string What(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Raises an event; an observer's failure ends the raise (the later observers are skipped)
// and is handed to `report` with its description.
template <typename Raise, typename Report>
void Guarded(Raise raise, Report report) {
    try {
        raise();
    } catch (...) {
        // The report runs inside the handler, so a failure thrown by the report itself would leave
        // the trigger.
        report(What(std::current_exception()));
    }
}

// The trace is the failure's what() text, not a call stack.
void Record(const std::string& operation, const std::string& message, const std::string& trace) {
    HelperLocator::GetCrashReportHelper().RecordCustomException(operation, message, trace);
}
}  // namespace

void NotificationCenter::TriggerLevelStarted(LevelProgressType type, int level, bool replay) {
    Guarded([&] { OnLevelStarted.Invoke(type, level, replay); },
            [](const std::string& trace) { Record("TriggerLevelStarted", "", trace); });
}

void NotificationCenter::TriggerLevelWon(const EndLevelData& data) {
    Guarded([&] { OnLevelWon.Invoke(data); }, [](const std::string& trace) { Record("TriggerLevelWon", "", trace); });
}

void NotificationCenter::TriggerLevelFailed(const EndLevelData& data) {
    Guarded([&] { OnLevelFailed.Invoke(data); }, [](const std::string& trace) { Record("TriggerLevelFailed", "", trace); });
}

void NotificationCenter::TriggerMapManagerAwake() {
    Guarded([&] { OnMapManagerAwake.Invoke(); }, [](const std::string& trace) {
        Record("TriggerMapManagerAwake", "Map Manager Awake exception", trace);
        LogManager::Error(LogTags::DIALOG, "Map Manager Awake exception: {0}", trace);
    });
}

void NotificationCenter::TriggerBuyCoinsWillOpen(const std::string& source) {
    Guarded([&] { OnBuyCoinsWillOpen.Invoke(source); }, [](const std::string& trace) {
        Record("TriggerBuyCoinsWillOpen", "Buy Coins observer exception", trace);
        LogManager::Error(LogTags::DIALOG, "Buy Coins observer exception: {0}", trace);
    });
}

void NotificationCenter::TriggerHollinLoginFinished(bool success) {
    Guarded([&] { OnHollinLoginFinished.Invoke(success); }, [](const std::string& trace) {
        Record("TriggerHollinLoginFinished", "MobileInit Observer Exception", trace);
        LogManager::Error(LogTags::NETWORK, "MobileInit Observer Exception: {0}", trace);
    });
}

void NotificationCenter::TriggerFirstTimeSave() {
    tamrik::SessionDataHelper& session = HelperLocator::SessionDataHelper();
    if (session.IsFirstTimeSaveCalled) return;
    // Set before the save and the raise, so an observer that triggers this again returns at once,
    // and a throwing observer does not cause a second raise. The flag lives in the session helper
    // and starts afresh with a new one.
    session.IsFirstTimeSaveCalled = true;
    // The store is saved first, so observers run after the settings were handed over for writing.
    engine::SettingsStore::Save();
    OnFirstTimeSave.Invoke();
}

void NotificationCenter::TriggerGamePlayStateChanged(bool started) {
    if (started) OnGamePlayStarted.Invoke();
    else OnGamePlayStoped.Invoke();
}

}  // namespace tamrik
