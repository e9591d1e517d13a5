// In-memory flags of the running process; nothing here is stored.
#pragma once

#include <cstdint>

#include "core/DateTime.h"

namespace tamrik {

class SessionDataHelper {
public:
    // A new player: the splash keeps its pictures.
    bool NewComer = false;
    // A new player goes from level 1 straight on to level 2 (cleared when that happens).
    bool JumpFromLevel1ToLevel2 = false;
    // The first-time save of the settings store has run in this process.
    bool IsFirstTimeSaveCalled = false;
    // The map skips its start-up dialogs once after a restart for a moved clock.
    bool ShowTimeCheatDialog = false;
    // Counts focus gains; the time helper copies it when a server time arrives.
    int32_t FocusSessionId = 0;
    bool ForceSendTicket = false;
    // Part of the session's record; nothing writes or reads these yet.
    bool DidLostProgress = false;
    bool AppCrashedLastSession = false;
    bool ShouldSyncBoostersToSafeStorage = false;
    bool ShouldTryFacebookMockLogin = false;
    bool HasMissingServerLevels = false;
    int32_t UserCreatedAt = 0;
    DateTime BundleCacheDate;

    // Once: observes the end of the back-end login.
    void Init();
    void OnLoginFinished(bool success);

private:
    bool m_initialised = false;
};

}  // namespace tamrik
