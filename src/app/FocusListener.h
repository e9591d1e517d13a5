// Reacts when the game leaves or returns to the foreground, and when it quits: stops and
// starts the analytics session, closes the database, saves the lives and the timed events'
// clock, sends the focus-in batch to the back end, gives back a life lost to a crash during
// play, and keeps a real-time mark that survives restarts ("RTSM"). Its state is static; the
// component lives on the object "FocusListener", which survives scene changes.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"

namespace tamrik {

class FocusListener : public engine::Component {
public:
    static constexpr const char* kObjectName = "FocusListener";
    // Settings-store keys.
    static constexpr const char* KeyGamePlayCrash = "GamePlayCrash";
    static constexpr const char* KeyRealtimeSinceMark = "RTSM";
    // A pause this long after the previous one starts a new analytics session.
    static constexpr float kNewSessionMinutes = 10.0f;
    // Focus-in commands wait this long after an inventory delta sync.
    static constexpr float kDeltaSyncGuardSeconds = 5.0f;

    // Start-up: replaces any listener with a new one.
    static void Init();
    static FocusListener* Current() { return s_current.get(); }

    // The mark's offset plus the real time since start-up; MarkTime makes it read 0 now.
    static float RealtimeSinceMark();
    static void MarkTime();

    // A life (and the crown rush stage) is owed after a crash during play while this is set.
    static void SetGamePlayCrash();
    static void ResetGamePlayCrash();
    // Start-up: gives the owed life and crown stage back.
    static void RestoreGamePlayCrash();

    static int32_t FocusCounter() { return s_focusCounter; }
    static float LastTimeFocused() { return s_lastTimeFocused; }

    // Tests: the state as at a fresh start of the process.
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void HandleFocusChange(bool paused);
    static void SendFocusInCommandsIfAllowed();
    static void LoadMark();

    static inline engine::Ref<FocusListener> s_current;
    static inline float s_lastTimeFocused = 0;
    static inline float s_lastPauseRealtime = 0;
    static inline double s_markOffset = 0;
    static inline bool s_markLoaded = false;
    static inline int32_t s_focusCounter = 0;
};

TAMRIK_RESET_STATICS(FocusListener);

}  // namespace tamrik
