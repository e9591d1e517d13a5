// A signed length of time in 100-nanosecond ticks.
#pragma once

#include <cstdint>
#include <string>

namespace tamrik {

// A plain value around one tick count: the parts and totals are worked out from it on each call,
// so they cannot disagree.
class TimeSpan {
public:
    // The base of the constants below: 10000 ticks of 100 ns make 1 ms, and each larger unit is a
    // multiple of the one before.
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    // Explicit, so a bare integer is not silently taken as ticks.
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    // Parts may exceed their usual range and carry over: (0, 90, 0) equals (1, 30, 0). The int64_t
    // constants make the products 64-bit, so large int arguments do not overflow in them.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : m_ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    // A fourth argument shifts the meaning of the first: (1, 2, 3) starts with an hour, (1, 2, 3,
    // 4) with a day.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : m_ticks(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest tick.
    static TimeSpan FromDays(double value);
    // Like the other From functions that take a double, throws std::overflow_error for NaN or a
    // value too large for the tick count.
    static TimeSpan FromHours(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMilliseconds(double value);

    constexpr int64_t Ticks() const { return m_ticks; }
    // Components, each with the sign of the span.
    constexpr int Days() const { return int(m_ticks / TicksPerDay); }
    // Division truncates toward zero: minus 90 minutes gives Hours() -1 and Minutes() -30.
    constexpr int Hours() const { return int(m_ticks / TicksPerHour % 24); }
    constexpr int Minutes() const { return int(m_ticks / TicksPerMinute % 60); }
    constexpr int Seconds() const { return int(m_ticks / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return int(m_ticks / TicksPerMillisecond % 1000); }
    // The Total functions give the whole span in one unit with its fraction: for 90 minutes
    // TotalHours() is 1.5, while Hours() is 1.
    constexpr double TotalDays() const { return double(m_ticks) / double(TicksPerDay); }
    constexpr double TotalHours() const { return double(m_ticks) / double(TicksPerHour); }
    constexpr double TotalMinutes() const { return double(m_ticks) / double(TicksPerMinute); }
    constexpr double TotalSeconds() const { return double(m_ticks) / double(TicksPerSecond); }
    constexpr double TotalMilliseconds() const { return double(m_ticks) / double(TicksPerMillisecond); }
    constexpr TimeSpan Duration() const { return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks); }

    // "[-][d.]hh:mm:ss[.fffffff]".
    std::string ToString() const;

    constexpr TimeSpan operator-() const { return TimeSpan(-m_ticks); }
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ticks + o.m_ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ticks - o.m_ticks); }
    constexpr TimeSpan& operator+=(TimeSpan o) { m_ticks += o.m_ticks; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { m_ticks -= o.m_ticks; return *this; }
    // Compares the ticks, sign included, and also supplies ==, so a negative span sorts before
    // zero.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_ticks = 0;
};

}  // namespace tamrik
