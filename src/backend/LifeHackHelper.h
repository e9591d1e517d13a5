// The lives check: the server's time tells how many lives could have refilled since the last
// server contact, and a player who earned more is held as a cheat until a full synchronisation
// restores the server's state. The state lives in memory only and starts empty every launch.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/StaticState.h"

namespace tamrik {

struct LifeHackData {
    int32_t Level = 0;  // highest won level + 1 when the cheat was found
    int32_t Stage = 0;  // the champions-league level number, 0 outside the league
};

class LifeHackHelper {
public:
    static bool IsHacked() { return s_hackReport.has_value(); }
    static bool IsRestored() { return s_restored; }
    static bool FeatureFlagLifeHack() { return s_featureFlag; }
    static void SetFeatureFlagLifeHack(bool on) { s_featureFlag = on; }
    // The check is on, a server time is recorded and the last ping has not passed it.
    static bool WaitHackCheck();
    static void PingSent() { s_pingAnswered = false; }
    static void Hacked(bool hacked);
    static void ClearHackReport();
    static void Restored() { s_restored = true; }
    // Counts a failed ping; true while another ping should follow (at most two in a row).
    static bool PingFailed();
    static const std::optional<LifeHackData>& Report() { return s_hackReport; }
    static int32_t FailedPingCount() { return s_failedPingCount; }
    static void ResetStatics();

    // Forces the lives check while a report is held; nothing in the game sets it.
    static inline bool NeedHackCheck = false;

private:
    static inline std::optional<LifeHackData> s_hackReport;
    static inline bool s_pingAnswered = false;
    static inline int32_t s_failedPingCount = 0;
    static inline bool s_featureFlag = false;
    static inline bool s_restored = false;
};

TAMRIK_RESET_STATICS(LifeHackHelper);

}  // namespace tamrik
