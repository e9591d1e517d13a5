// A calendar date and time with 100-nanosecond ticks from 0001-01-01 00:00:00 up to
// 9999-12-31 23:59:59.9999999, marked as UTC, local or unspecified. "Now" comes from the
// engine's wall clock, so headless runs and tests control it. Texts use the invariant culture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/TimeSpan.h"

namespace tamrik {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : int { Sunday = 0, Monday = 1, Tuesday = 2, Wednesday = 3, Thursday = 4, Friday = 5, Saturday = 6 };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;

    // The smallest date, unspecified.
    constexpr DateTime() = default;
    // Throws std::out_of_range outside the date range.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    // The device clock.
    static DateTime UtcNow();
    static DateTime Now();
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int(m_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return int(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return int(m_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return int(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    tamrik::DayOfWeek DayOfWeek() const { return tamrik::DayOfWeek((m_ticks / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    // The start of the day, same kind.
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind); }
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    // These throw std::out_of_range when the result leaves the date range.
    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
    DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
    DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
    DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
    DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }

    // Local and UTC differ by the device's current offset; an unspecified date counts as
    // local for ToUniversalTime and as UTC for ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    static DateTime SpecifyKind(DateTime d, DateTimeKind kind) { return DateTime(d.m_ticks, kind); }

    // Invariant culture: "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Custom patterns: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s f..fffffff
    // tt K, literals in quotes or after a backslash.
    std::string ToString(std::string_view format) const;
    // ISO 8601 ("2026-01-05T10:00:00[.fffffff][Z|+hh:mm]", "T" or a space), a date alone, or
    // the invariant "MM/dd/yyyy[ HH:mm:ss]". "Z" gives a UTC date; an offset gives local time.
    static bool TryParse(std::string_view text, DateTime& out);
    // The numeric fields of a custom pattern, matched exactly.
    static bool TryParseExact(std::string_view text, std::string_view format, DateTime& out,
                              DateTimeKind kind = DateTimeKind::Unspecified);
    // TryParse, throwing std::invalid_argument on failure.
    static DateTime Parse(std::string_view text);

    // Kinds are not compared or converted, as the runtime does.
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(m_ticks - o.m_ticks); }
    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    bool operator==(const DateTime& o) const { return m_ticks == o.m_ticks; }
    auto operator<=>(const DateTime& o) const { return m_ticks <=> o.m_ticks; }

private:
    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

}  // namespace tamrik
