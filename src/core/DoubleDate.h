// A pair of dates taken at one moment: one from the server's clock (online) and one from the
// device (offline), with the rules that tell whether time ran consistently between two pairs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace tamrik {

struct DoubleDate {
    DateTime OnlineDate;   // UTC; unset while it is the smallest date
    DateTime OfflineDate;  // UTC; unset while it is the smallest date

    DoubleDate() = default;
    explicit DoubleDate(DateTime offline) : OfflineDate(offline) {}
    DoubleDate(DateTime offline, DateTime online) : OnlineDate(online), OfflineDate(offline) {}
    // The stored text "online offline" in whole Unix seconds (online 0 when unset). An empty
    // text leaves both parts unset; a side that is no 64-bit number counts as 0. A text
    // without a space throws std::invalid_argument.
    explicit DoubleDate(std::string_view text);

    // 1970-01-01 UTC plus the seconds; out of the date range the error goes to the engine
    // console and the device's local time now is returned.
    static DateTime FromUnixTimeInSeconds(int64_t seconds);
    // Unix seconds, rounded to the nearest second (halves to the even neighbour).
    static int64_t ToUnixTime(DateTime date);

    std::string AsString() const;
    // "Online: {0}, Offline: {1} with Diff: {2}".
    std::string ToString() const;

    bool IsOnlineDateSet() const { return OnlineDate > DateTime::MinValue(); }
    bool IsOfflineDateSet() const { return OfflineDate > DateTime::MinValue(); }
    bool IsNotSet() const { return !IsOnlineDateSet() && !IsOfflineDateSet(); }
    DateTime EffectiveDate() const { return IsOnlineDateSet() ? OnlineDate : OfflineDate; }
    // Seconds between the two parts.
    float Diff() const;

    // Online parts when both are set, else offline parts.
    TimeSpan operator-(const DoubleDate& other) const;
    void AddTime(TimeSpan span);
    void SubstractTime(TimeSpan span);

    // With both online parts: other.online - online > -120 s; else offline parts > -30 s.
    bool SmallerThan(const DoubleDate& other) const;
    // This is the earlier stored pair, other the pair now; true when time ran consistently:
    // the device clock went back less than 30 s, the server clock less than 120 s, and the
    // gap between server and device changed by less than 900 s.
    bool CompareWithDiff(const DoubleDate& other) const;
};

}  // namespace tamrik
