// The game's clock pair: the last server time received from the back end and the device
// clock, the server week, and the check that ends an unlimited-life period when the device
// clock was moved back. The previous time lives in the property table under "key_chc", the
// last server time under "ServerPingTime".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/DoubleDate.h"
#include "engine/StaticState.h"

namespace tamrik {

class SondryDateTime {
public:
    static constexpr const char* KeyLastTime = "key_chc";
    static constexpr const char* KeyServerPingTime = "ServerPingTime";

    // Offline: the device's UTC now. Online (once a server time is known): the server time
    // plus the device time passed since it arrived, never less than the server time itself.
    static DoubleDate Now();
    static bool IsSet();
    // The whole Unix seconds stored under "ServerPingTime", 0 when absent or unreadable.
    static int64_t RecordedServerTime();
    // Whole weeks (168 hours) from the week start to Now's effective date.
    static int GetServerWeek();
    // The same for a moment given in device local time.
    static int GetServerWeekTest(DateTime localDate);
    // Stores the previous time when an online part is known; else removes it.
    static void ResetTime();
    // The previous-time check with the server's previous time (none when the ping failed).
    static void RecordTime(const std::optional<std::string>& serverPreviousTime);
    // Forgets the server time: Now has no online part until the next one.
    static void GoOffline();
    // A reply's server time in Unix milliseconds: recorded, then the previous-time check,
    // then the lives earned by waiting are counted afresh.
    static void UpdateServerTimeAndResetEarnedLifeCount(int64_t serverTimeMillis,
                                                        const std::optional<std::string>& serverPreviousTime);

private:
    static void RecordServerTime(DateTime date);
    static bool StorePreviousTime();
};

// A reset forgets the server time, as going offline does.
TAMRIK_RESET_WITH(SondryDateTime, SondryDateTime::GoOffline);

}  // namespace tamrik
