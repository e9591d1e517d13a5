// A simple server clock kept with the real time since start-up, remaining-time texts, day
// names and Unix conversions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/DateTime.h"
#include "core/Task.h"
#include "core/TimeSpan.h"
#include "engine/Event.h"
#include "engine/StaticState.h"

namespace tamrik {

class TimeHelper {
public:
    static constexpr const char* MondayStr = "monday";
    static constexpr const char* TuesdayStr = "tuesday";
    static constexpr const char* WednesdayStr = "wednesday";
    static constexpr const char* ThursdayStr = "thursday";
    static constexpr const char* FridayStr = "friday";
    static constexpr const char* SaturdayStr = "saturday";
    static constexpr const char* SundayStr = "sunday";

    static DateTime LocalTimeNow() { return DateTime::Now(); }
    static DateTime GetLocalTimeWithServerDiff() { return DateTime::Now(); }

    // Starts, once, the app-lifetime task that keeps the clock's host busy (it waits a second
    // of game time for ever).
    static void Init();
    static bool initialized() { return s_initTask.has_value(); }
    // The server's time in Unix seconds, received now.
    static void SetServerTime(int unixSeconds);
    static void AskServerTime() {}
    // The server time plus the real time passed since it was set; until then the device's
    // UTC time when the clock was first used, running on with the real time.
    static DateTime GetServerTimeUTC();
    static DateTime GetServerTimeLocal() { return GetServerTimeUTC().ToLocalTime(); }

    // The next whole multiple of n minutes after the date's minute: 10:07:30 with 5 gives
    // 10:10:00 (the sub-second part stays).
    static DateTime GetNextNthMinute(DateTime date, float n);
    static DateTime GetNextDay(DateTime date) { return date.Date().AddDays(1); }
    static int64_t UnixTimeUtcNow();
    // Whole seconds (toward zero) from 1970-01-01, the date's kind ignored.
    static int ToTimeStamp(DateTime date);
    static int AsTimeStamp(DateTime date) { return ToTimeStamp(date); }
    static DateTime FromTimestamp(double seconds);
    static DateTime AsDateTime(double seconds) { return FromTimestamp(seconds); }

    // "hh:mm:ss" (in the "TimeLeft" text when withLabel) below a day; else the "DaysLeft" or
    // "Days" text with the whole days + 1.
    static std::string GetPrettyTime(TimeSpan span, bool withLabel);
    static std::string GetPrettyTimeOnlyDigits(TimeSpan span);
    // A lower-cased English day name; anything else gives Monday.
    static DayOfWeek GetDayEnum(const std::string& dayName);

    static engine::Event<> ServerTimeReceived;
    // No handlers and no clock task: the next Init starts one in the new run.
    static void ResetStatics() {
        ServerTimeReceived.Clear();
        s_initTask.reset();
    }

private:
    static std::string TwoDigits(int n);
    static inline std::optional<Task> s_initTask;
};

TAMRIK_RESET_STATICS(TimeHelper);

}  // namespace tamrik
