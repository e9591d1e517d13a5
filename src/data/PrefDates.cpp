/*
 * Converts between three forms of a date: microseconds since 1970 on the local clock, packed
 * ticks, and text. Microseconds are the common form, and Pack, DayOf and DateText start from them.
 * DayOf and StartOf split a time into its calendar day and midnight, and the text functions build
 * on that pair.
 */
#include "data/PrefDates.h"

#include <cstdio>

#include "core/CivilDate.h"
#include "core/DateTime.h"
#include "engine/WallClock.h"

namespace tamrik {

namespace {
constexpr int64_t kMicrosPerDay = 86400LL * 1000000;
// The top two bits hold the kind of time and the low 62 bits the ticks.
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kUtcMask = 0x4000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;

// Moves the origin from 1970 to year 1 and scales by 10: 0 microseconds becomes 621355968000000000
// ticks. The way back drops the last tick digit.
int64_t MicrosToTicks(int64_t micros) { return (micros - PrefDates::kMinMicros) * 10; }
int64_t TicksToMicros(int64_t ticks) { return ticks / 10 + PrefDates::kMinMicros; }
int64_t OffsetMicros() { return int64_t(engine::WallClock::LocalOffsetSeconds()) * 1000000; }
}  // namespace

int64_t PrefDates::LocalNowMicros() { return engine::WallClock::LocalNowMicros(); }

// Clamps before setting the top bit, because a negative tick count would already have the kind
// bits set. At UTC+2, local midnight of 0001-01-01 falls two hours below the range and is stored
// as 0 ticks.
int64_t PrefDates::Pack(int64_t localMicros) {
    int64_t ticks = MicrosToTicks(localMicros - OffsetMicros());
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::MaxTicks) ticks = DateTime::MaxTicks;
    return static_cast<int64_t>(uint64_t(ticks) | kLocalMask);
}

std::optional<int64_t> PrefDates::Unpack(int64_t packed) {
    uint64_t bits = static_cast<uint64_t>(packed);
    int64_t ticks = int64_t(bits & kTicksMask);
    // 62 bits can hold more than the last valid date, so the range is checked before converting.
    if (ticks > DateTime::MaxTicks) return std::nullopt;
    int64_t micros = TicksToMicros(ticks);
    if (bits & kLocalMask) return micros + OffsetMicros();  // kept in UTC, read in local time
    if (bits & kUtcMask) return micros + OffsetMicros();
    // With neither kind bit set the ticks are taken as local time already, with no offset added.
    return micros;
}

LocalDay PrefDates::DayOf(int64_t localMicros) {
    // Rounds down rather than toward zero, so one microsecond before 1970 falls on 1969-12-31 and
    // not on 1970-01-01.
    const CivilDate d = CivilFromDays(FloorDiv(localMicros, kMicrosPerDay));
    return LocalDay{int(d.year), int(d.month), int(d.day)};
}

int64_t PrefDates::StartOf(const LocalDay& day) { return DaysFromCivil(day.year, unsigned(day.month), unsigned(day.day)) * kMicrosPerDay; }

int PrefDates::DaysInMonth(int year, int month) { return DateTime::DaysInMonth(year, month); }

std::string PrefDates::DayKey(const LocalDay& day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", day.year, day.month, day.day);
    return buf;
}

std::string PrefDates::MonthKey(const LocalDay& day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d", day.year, day.month);
    return buf;
}

std::string PrefDates::DateText(int64_t localMicros) {
    LocalDay d = DayOf(localMicros);
    int64_t secondsOfDay = (localMicros - StartOf(d)) / 1000000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", d.month, d.day, d.year, int(secondsOfDay / 3600),
                  int(secondsOfDay / 60 % 60), int(secondsOfDay % 60));
    return buf;
}

std::optional<int64_t> PrefDates::ParseDateText(const std::string& text) {
    int mo = 0, d = 0, y = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The extra %c catches trailing text: a match of 7 fields is refused, as is one of fewer than
    // 6.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &mo, &d, &y, &h, &mi, &s, &tail) != 6) return std::nullopt;
    // The month is checked before DaysInMonth, which throws for a bad one. %2d accepts a sign,
    // hence the tests below zero.
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0)
        return std::nullopt;
    return StartOf(LocalDay{y, mo, d}) + (int64_t(h) * 3600 + mi * 60 + s) * 1000000;
}

}  // namespace tamrik
