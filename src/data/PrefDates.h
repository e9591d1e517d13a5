// Local dates and times as the settings-store values keep them: timestamps packed into a
// 64-bit integer (100-ns ticks since year 1, taken in UTC, the top bit marking a local time),
// day keys "yyyyMMdd", and an invariant date text "MM/dd/yyyy HH:mm:ss".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tamrik {

struct LocalDay {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

class PrefDates {
public:
    // The smallest date, 0001-01-01 00:00:00, in microseconds since 1970-01-01.
    static constexpr int64_t kMinMicros = -62135596800LL * 1000000;
    static constexpr int64_t kMaxMicros = 253402300799999999LL;

    // Device local time now, in microseconds since 1970-01-01 as read on the local clock.
    static int64_t LocalNowMicros();
    // The packed form of a local time; always negative (top bit set).
    static int64_t Pack(int64_t localMicros);
    // The local time a packed value names; none for a value outside the date range.
    static std::optional<int64_t> Unpack(int64_t packed);

    static LocalDay DayOf(int64_t localMicros);
    // The same calendar date: year, month and day all equal.
    static bool SameDay(const LocalDay& a, const LocalDay& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
    // Microseconds of midnight starting the given day.
    static int64_t StartOf(const LocalDay& day);
    // Throws std::out_of_range for a month outside 1..12.
    static int DaysInMonth(int year, int month);
    static std::string DayKey(const LocalDay& day);    // "yyyyMMdd"
    static std::string MonthKey(const LocalDay& day);  // "yyyyMM"

    static std::string DateText(int64_t localMicros);
    static std::optional<int64_t> ParseDateText(const std::string& text);
};

}  // namespace tamrik
