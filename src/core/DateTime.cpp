/*
 * Keeps a date as a count of ticks, ten to a microsecond, from 0001-01-01, together with a kind
 * that says UTC, local or unspecified. Calendar fields are not stored; they are worked out from
 * the ticks through CivilOf when asked for. Constructors check their input and throw, and the Try
 * methods turn that into false. TryParse recognises the layout and leaves the reading of its parts
 * to TryParseExact, while Parse wraps it for callers that want an exception.
 */
#include "core/DateTime.h"

#include <cstdio>
#include <stdexcept>

#include "core/CivilDate.h"
#include "engine/WallClock.h"

namespace tamrik {

namespace {

constexpr int64_t kDaysTo1970 = 719162;  // days from 0001-01-01 to 1970-01-01
// Indexed by DayOfWeek(), so Sunday has to stay first.
const char* const kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Ticks are never negative after CheckRange, so plain division already rounds down to the day.
CivilDate CivilOf(int64_t ticks) { return CivilFromDays(ticks / TimeSpan::TicksPerDay - kDaysTo1970); }

void CheckRange(int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("date out of range");
}

// The offset is asked for without a date, so conversions use the same one whichever date is being
// converted.
int64_t LocalOffsetTicks() { return int64_t(engine::WallClock::LocalOffsetSeconds()) * TimeSpan::TicksPerSecond; }

// The width is a minimum, filled with leading zeros: 7 with width 2 gives "07", while a longer
// number is written in full.
void AppendNumber(std::string& out, int64_t v, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", width, static_cast<long long>(v));
    out += buf;
}

// Reads exactly `digits` decimal digits (or 1..`digits` when `exact` is false).
bool ReadNumber(std::string_view s, size_t& i, int digits, bool exact, int& value) {
    // The position moves past the digits that were read even when the result is false, so a caller
    // has to give up then.
    value = 0;
    int n = 0;
    while (n < digits && i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++n;
    }
    return exact ? n == digits : n > 0;
}

size_t RunLength(std::string_view f, size_t i) {
    size_t n = 1;
    while (i + n < f.size() && f[i + n] == f[i]) ++n;
    return n;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) { CheckRange(ticks); }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_kind(kind) {
    // The month is tested before DaysInMonth is called, and the short-circuit keeps a bad month
    // from reaching it. A second of 60 is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        throw std::out_of_range("no such date or time");
    const int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day)) + kDaysTo1970;
    m_ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
              second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    return DateTime(UnixEpochTicks + engine::WallClock::UtcNowMicros() * 10, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return DateTime(UnixEpochTicks + engine::WallClock::LocalNowMicros() * 10, DateTimeKind::Local);
}

// 2016 and 2000 are leap years, 1900 is not.
bool DateTime::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DateTime::DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("no such month");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::Year() const { return int(CivilOf(m_ticks).year); }
int DateTime::Month() const { return int(CivilOf(m_ticks).month); }
int DateTime::Day() const { return int(CivilOf(m_ticks).day); }

int DateTime::DayOfYear() const {
    const CivilDate c = CivilOf(m_ticks);
    // The first of January counts as 1, so 2016-03-01 is day 61.
    return int(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::Add(TimeSpan span) const {
    const int64_t t = m_ticks + span.Ticks();
    if ((span.Ticks() > 0 && t < m_ticks) || (span.Ticks() < 0 && t > m_ticks)) throw std::out_of_range("date out of range");
    // The kind is carried over, and the constructor refuses a result outside the supported range.
    return DateTime(t, m_kind);
}

DateTime DateTime::ToUniversalTime() const {
    // An unspecified kind is treated as local here, whereas ToLocalTime treats it as UTC.
    if (m_kind == DateTimeKind::Utc) return *this;
    int64_t t = m_ticks - LocalOffsetTicks();
    // Dates within one offset of either end are held at the limit instead of throwing.
    if (t < 0) t = 0;
    if (t > MaxTicks) t = MaxTicks;
    return DateTime(t, DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) return *this;
    int64_t t = m_ticks + LocalOffsetTicks();
    if (t < 0) t = 0;
    if (t > MaxTicks) t = MaxTicks;
    return DateTime(t, DateTimeKind::Local);
}

std::string DateTime::ToString() const { return ToString("MM/dd/yyyy HH:mm:ss"); }

// Walks the format in runs of one repeated letter, where the run's length selects the form: for
// January, "M" gives 1, "MM" 01, "MMM" Jan and "MMMM" January. Letters without a meaning are
// copied.
std::string DateTime::ToString(std::string_view f) const {
    const CivilDate c = CivilOf(m_ticks);
    std::string out;
    for (size_t i = 0; i < f.size();) {
        const char ch = f[i];
        const size_t n = RunLength(f, i);
        switch (ch) {
            case 'y':
                if (n <= 2) AppendNumber(out, c.year % 100, int(n));
                else AppendNumber(out, c.year, int(n));
                break;
            case 'M':
                if (n <= 2) AppendNumber(out, c.month, int(n));
                else if (n == 3) out.append(kMonthNames[c.month - 1], 3);
                else out += kMonthNames[c.month - 1];
                break;
            case 'd':
                if (n <= 2) AppendNumber(out, c.day, int(n));
                else if (n == 3) out.append(kDayNames[int(DayOfWeek())], 3);
                else out += kDayNames[int(DayOfWeek())];
                break;
            case 'H': AppendNumber(out, Hour(), int(std::min<size_t>(n, 2))); break;
            // Midnight and noon both show as 12, and 13 shows as 1.
            case 'h': AppendNumber(out, Hour() % 12 == 0 ? 12 : Hour() % 12, int(std::min<size_t>(n, 2))); break;
            case 'm': AppendNumber(out, Minute(), int(std::min<size_t>(n, 2))); break;
            case 's': AppendNumber(out, Second(), int(std::min<size_t>(n, 2))); break;
            case 'f': {
                const size_t digits = std::min<size_t>(n, 7);
                // A second has seven fractional digits. Surplus ones are cut off, not rounded:
                // with "fff", 1234567 loses four digits and prints 123.
                int64_t frac = m_ticks % TimeSpan::TicksPerSecond;
                for (size_t k = digits; k < 7; ++k) frac /= 10;
                AppendNumber(out, frac, int(digits));
                break;
            }
            case 't': out += n == 1 ? (Hour() < 12 ? "A" : "P") : (Hour() < 12 ? "AM" : "PM"); break;
            case 'K':
                // UTC writes "Z", local writes its offset, and an unspecified kind writes nothing.
                if (m_kind == DateTimeKind::Utc) out += 'Z';
                else if (m_kind == DateTimeKind::Local) {
                    const int off = engine::WallClock::LocalOffsetSeconds() / 60;
                    char buf[16];
                    // The sign is written separately because the hour part alone would lose it:
                    // -30 minutes gives "-00:30".
                    std::snprintf(buf, sizeof buf, "%c%02d:%02d", off < 0 ? '-' : '+', std::abs(off) / 60, std::abs(off) % 60);
                    out += buf;
                }
                break;
            case '\'':
            case '"': {
                // Quoted text is copied as it stands. Without a closing quote it reaches to the
                // end of the format.
                size_t j = f.find(ch, i + 1);
                if (j == std::string_view::npos) j = f.size();
                out.append(f.substr(i + 1, j - i - 1));
                i = j + 1;
                // The position is already past the quote, so the common step after the switch must
                // be skipped.
                continue;
            }
            case '\\':
                if (i + 1 < f.size()) out += f[i + 1];
                i += 2;
                continue;
            default: out.append(n, ch); break;
        }
        i += n;
    }
    return out;
}

// Format and text advance side by side, and the first mismatch returns false. Fields the format
// lacks keep their defaults, so a time alone lands on 0001-01-01. The output is written just on
// success. Of the letters ToString knows, h, t and K are not fields here and must match literally.
bool DateTime::TryParseExact(std::string_view s, std::string_view f, DateTime& out, DateTimeKind kind) {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;
    size_t i = 0;
    for (size_t k = 0; k < f.size();) {
        const char ch = f[k];
        const size_t n = RunLength(f, k);
        int v = 0;
        bool ok = true;
        switch (ch) {
            // Two-digit years belong to the 2000s: "16" is 2016 and "99" is 2099.
            case 'y': ok = ReadNumber(s, i, n <= 2 ? 2 : int(n), true, v); year = n <= 2 ? 2000 + v : v; break;
            // One letter accepts one or two digits, two letters require both; month names are not
            // read.
            case 'M': ok = n <= 2 && ReadNumber(s, i, 2, n == 2, v); month = v; break;
            case 'd': ok = n <= 2 && ReadNumber(s, i, 2, n == 2, v); day = v; break;
            case 'H': ok = n <= 2 && ReadNumber(s, i, 2, n == 2, v); hour = v; break;
            case 'm': ok = n <= 2 && ReadNumber(s, i, 2, n == 2, v); minute = v; break;
            case 's': ok = n <= 2 && ReadNumber(s, i, 2, n == 2, v); second = v; break;
            case 'f': {
                ok = n <= 7 && ReadNumber(s, i, int(n), true, v);
                fraction = v;
                // Scales the digits to ticks: "123" for "fff" becomes 1230000.
                for (size_t z = n; z < 7; ++z) fraction *= 10;
                break;
            }
            case '\'':
            case '"': {
                size_t j = f.find(ch, k + 1);
                if (j == std::string_view::npos) j = f.size();
                std::string_view lit = f.substr(k + 1, j - k - 1);
                if (s.substr(i, lit.size()) != lit) return false;
                i += lit.size();
                k = j + 1;
                continue;
            }
            default:
                for (size_t z = 0; z < n; ++z, ++i)
                    if (i >= s.size() || s[i] != ch) return false;
                break;
        }
        if (!ok) return false;
        k += n;
    }
    // Leftover text after the format's end is a failure.
    if (i != s.size()) return false;
    try {
        // Impossible dates such as 30 February get this far and are refused by the constructor.
        DateTime d(year, month, day, hour, minute, second, 0, kind);
        out = DateTime(d.Ticks() + fraction, kind);
        return true;
    } catch (const std::out_of_range&) {
        return false;
    }
}

bool DateTime::TryParse(std::string_view s, DateTime& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // A dash at the fifth place selects the year-first layout; other text goes to the month-first
    // forms at the end.
    if (s.size() >= 10 && s[4] == '-') {
        DateTime date;
        if (!TryParseExact(s.substr(0, 10), "yyyy-MM-dd", date)) return false;
        if (s.size() == 10) {
            out = date;
            return true;
        }
        if (s[10] != 'T' && s[10] != ' ') return false;
        std::string_view rest = s.substr(11);
        // Zone: "Z" or "+hh:mm" / "-hh:mm" at the end.
        DateTimeKind kind = DateTimeKind::Unspecified;
        int64_t offsetTicks = 0;
        bool hasOffset = false;
        if (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) {
            kind = DateTimeKind::Utc;
            rest.remove_suffix(1);
        } else if (rest.size() > 6 && (rest[rest.size() - 6] == '+' || rest[rest.size() - 6] == '-')) {
            DateTime off;
            // The offset is read as if it were a time of day, which limits its hours to 0..23.
            if (!TryParseExact(rest.substr(rest.size() - 5), "HH:mm", off)) return false;
            // The sign must be read before the suffix is removed below.
            offsetTicks = off.TimeOfDay().Ticks() * (rest[rest.size() - 6] == '-' ? -1 : 1);
            hasOffset = true;
            rest.remove_suffix(6);
        }
        std::string_view whole = rest.substr(0, 8);
        DateTime t;
        // Seconds are optional. "10:30" fails the eight-character attempt and is read from its
        // first five characters.
        if (!TryParseExact(whole, "HH:mm:ss", t) && !(whole = rest.substr(0, 5), TryParseExact(whole, "HH:mm", t)))
            return false;
        int64_t fraction = 0;
        std::string_view frac = rest.substr(whole.size());
        if (!frac.empty()) {
            if (frac[0] != '.' || frac.size() < 2 || frac.size() > 8) return false;
            for (size_t k = 1; k < 8; ++k) {
                if (k < frac.size() && !(frac[k] >= '0' && frac[k] <= '9')) return false;
                // Missing digits count as zeros up to seven, so ".5" gives 5000000 ticks, half a
                // second.
                fraction = fraction * 10 + (k < frac.size() ? frac[k] - '0' : 0);
            }
        }
        int64_t ticks = date.Ticks() + t.TimeOfDay().Ticks() + fraction;
        try {
            if (hasOffset) {
                // Subtracting the offset gives UTC: 10:00 at +02:00 is 08:00 UTC, which is then
                // returned as local time. A "Z" text stays UTC, and one without a zone stays
                // unspecified.
                out = DateTime(ticks - offsetTicks, DateTimeKind::Utc).ToLocalTime();
            } else {
                out = DateTime(ticks, kind);
            }
        } catch (const std::out_of_range&) {
            return false;
        }
        return true;
    }
    return TryParseExact(s, "MM/dd/yyyy HH:mm:ss", out) || TryParseExact(s, "MM/dd/yyyy", out);
}

DateTime DateTime::Parse(std::string_view text) {
    DateTime d;
    if (!TryParse(text, d)) throw std::invalid_argument("not a date: " + std::string(text));
    return d;
}

}  // namespace tamrik
