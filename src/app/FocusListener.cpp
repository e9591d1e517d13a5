/*
 * Turns the engine's pause, resume and quit calls into an ordered shutdown or restart of other
 * services. Pause and resume both go through HandleFocusChange, while quit runs its own sequence.
 * The real-time mark is an offset added to the time since start-up, and it is stored on pause and
 * quit so that the next process can go on from it. The crash flag is saved as soon as it is set
 * and removed on an orderly pause or quit, so finding it at start-up means play ended without
 * either.
 */
#include "app/FocusListener.h"

#include <exception>

#include "app/ShellLinks.h"
#include "app/EventSender.h"
#include "app/VersionUpgrade.h"
#include "app/VyxAnalytics.h"
#include "core/LogManager.h"
#include "core/SondryDateTime.h"
#include "data/DatabaseManager.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"

namespace tamrik {

namespace {
void CloseDatabase() {
    if (DatabaseManager* db = DatabaseManager::Instance()) db->Close();
}
}  // namespace

void FocusListener::Init() {
    if (FocusListener* old = s_current.get()) engine::Object::Destroy(old->gameObject());
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    s_current = go->AddComponent<FocusListener>();
    engine::Object::DontDestroyOnLoad(go);
}

void FocusListener::Awake() {
    s_markOffset = engine::SettingsStore::GetFloat(KeyRealtimeSinceMark, 0.0f);
    s_markLoaded = true;
}

// Only the current listener clears the reference. An old one destroyed after Init has stored its
// successor must not wipe it.
void FocusListener::OnDestroy() {
    if (s_current.get() == this) s_current = nullptr;
}

// Lets the mark be read before any listener has woken.
void FocusListener::LoadMark() {
    if (s_markLoaded) return;
    s_markOffset = engine::SettingsStore::GetFloat(KeyRealtimeSinceMark, 0.0f);
    s_markLoaded = true;
}

float FocusListener::RealtimeSinceMark() {
    LoadMark();
    return float(s_markOffset + engine::Time::realtimeSinceStartup());
}

// Marked at 40 s, the offset is -40 and the mark reads 60 at 100 s. If 60 is stored then, the next
// process reads 70 at its tenth second, so time between processes is not counted. Setting the
// loaded flag keeps LoadMark from replacing the new offset with the stored one.
void FocusListener::MarkTime() {
    s_markLoaded = true;
    s_markOffset = -double(engine::Time::realtimeSinceStartup());
}

void FocusListener::SetGamePlayCrash() {
    engine::SettingsStore::SetInt(KeyGamePlayCrash, 1);
    // Written out at once, because a crash would leave no later chance.
    engine::SettingsStore::Save();
}

void FocusListener::ResetGamePlayCrash() {
    engine::SettingsStore::DeleteKey(KeyGamePlayCrash);
    engine::SettingsStore::Save();
}

void FocusListener::RestoreGamePlayCrash() {
    if (engine::SettingsStore::GetInt(KeyGamePlayCrash, 0) != 1) return;
    LogManager::Debug(LogTags::FocusListener, "One life and crown will be restored because of game play crash.");
    LifeStatusHelper::Instance().IncreaseLife(true);
    ShellLinks::Meta().RestoreInterruptedLevel();
    // Removing the key makes the gift a single one: a second call returns at the check above.
    engine::SettingsStore::DeleteKey(KeyGamePlayCrash);
    engine::SettingsStore::Save();
}

void FocusListener::OnApplicationPause(bool paused) {
    LogManager::Debug(LogTags::FocusListener, "Game paused: {0}", paused ? "True" : "False");
    if (!paused) {
        HandleFocusChange(false);
        return;
    }
    CloseDatabase();
    HandleFocusChange(true);
    // Comes last because its Save also writes out the mark that HandleFocusChange has just set.
    // With the flag gone, a process ended in the background does not count as a crash.
    ResetGamePlayCrash();
}

void FocusListener::HandleFocusChange(bool paused) {
    try {
        ++s_focusCounter;
        if (paused) {
            const float now = engine::Time::realtimeSinceStartup();
            // Measures from the previous pause to this one, not the time spent away, so it must
            // run before the stored time is replaced. Pauses at 100 s and 760 s are 11 minutes
            // apart and give a new session id; exactly 10 minutes do not. The first pause is
            // measured from start-up.
            if ((now - s_lastPauseRealtime) / 60.0f > kNewSessionMinutes) VyxAnalytics::UpdateSessionId();
            s_lastPauseRealtime = now;
            VyxAnalytics::StopAnalytics();
            LifeStatusHelper::Instance().SaveBeforeFocus();
            engine::SettingsStore::SetFloat(KeyRealtimeSinceMark, RealtimeSinceMark());
            ShellLinks::Meta().SaveEventDuration();
        } else {
            s_lastTimeFocused = engine::Time::time();
            VyxAnalytics::StartAnalytics();
            SendFocusInCommandsIfAllowed();
            ShellLinks::Backend().ActivateSocialApp();
            ShellLinks::Meta().CheckEventDuration();
        }
    } catch (const std::exception& e) {
        // A failure skips the remaining steps of this change, but the caller goes on.
        LogManager::Debug(LogTags::FocusListener, "Can not handle resume or pause application: {0}", e.what());
    }
}

void FocusListener::SendFocusInCommandsIfAllowed() {
    if (SondryDateTime::RecordedServerTime() == 0 && VersionUpgrade::Instance().IsNewInstall) {
        LogManager::Debug(LogTags::FocusListener, "Prevented focus in commands because there is no recorded server time.");
        return;
    }
    // After a sync at 50 s, a return at 53 s sends nothing and one at 55 s sends. A held-back
    // batch is not retried here.
    if (engine::Time::realtimeSinceStartup() - InventoryHelper::DeltaInventorySyncTimeStamp < kDeltaSyncGuardSeconds) {
        LogManager::Debug(LogTags::FocusListener, "Prevented focus in commands because delta sync is in progress.");
        return;
    }
    ShellLinks::Backend().SendFocusInCommands();
}

void FocusListener::OnApplicationQuit() {
    LogManager::Debug(LogTags::FocusListener, "Game Quit: ");
    ResetGamePlayCrash();
    engine::SettingsStore::SetFloat(KeyRealtimeSinceMark, RealtimeSinceMark());
    // Needed again, since the mark was set after the save inside ResetGamePlayCrash.
    engine::SettingsStore::Save();
    EventSender::Dispose();
    VyxAnalytics::StopAnalytics();
    CloseDatabase();
    // The log closes last so that the steps before it can still write to it.
    LogManager::Quit();
}

void FocusListener::ResetStatics() {
    s_current = nullptr;
    s_lastTimeFocused = 0;
    s_lastPauseRealtime = 0;
    s_markOffset = 0;
    // The next read takes the mark from the settings store, which is not cleared here.
    s_markLoaded = false;
    s_focusCounter = 0;
}

}  // namespace tamrik
