/*
 * Gives the time from the host's clock or from an instant and offset set by hand, with one flag
 * checked at each read, and turns ISO 8601 text into epoch microseconds.
 */
#include "engine/WallClock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {

namespace {
std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualUtc{0};
std::atomic<int32_t> g_manualOffset{0};

// Days since the epoch of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years run from March, so January and February count to the year before and a leap day comes
    // last.
    y -= m <= 2;
    // A 400-year era has 146097 days; subtracting 399 makes the division round down for negative
    // years.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01: that date gives era 4 and
    // doe 135080, and 4 * 146097 + 135080 - 719468 is 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t WallClock::UtcNowMicros() {
    if (g_manual.load()) return g_manualUtc.load();
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int32_t WallClock::LocalOffsetSeconds() {
    if (g_manual.load()) return g_manualOffset.load();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

void WallClock::SetManual(int64_t utcMicros) {
    // The instant is stored before the flag, so a reader that sees manual mode never gets the
    // instant from before this call.
    g_manualUtc = utcMicros;
    g_manual = true;
}
void WallClock::SetManualLocalOffset(int32_t seconds) { g_manualOffset = seconds; }
void WallClock::Advance(int64_t micros) {
    if (g_manual.load()) g_manualUtc += micros;
}
bool WallClock::IsManual() { return g_manual.load(); }
void WallClock::UseSystem() { g_manual = false; }

bool WallClock::ParseIso(const char* text, int64_t& out, int32_t* outOffset) {
    if (!text) return false;
    int y, mo, d, h = 0, mi = 0, s = 0;
    int n = 0;
    // %n stores how many characters were read and is not counted in the result, so 3 means a whole
    // date.
    if (std::sscanf(text, "%4d-%2d-%2d%n", &y, &mo, &d, &n) != 3) return false;
    const char* p = text + n;
    if (*p == 'T' || *p == ' ') {
        int m2 = 0;
        if (std::sscanf(p + 1, "%2d:%2d:%2d%n", &h, &mi, &s, &m2) != 3) return false;
        p += 1 + m2;
    }
    int64_t frac = 0;
    if (*p == '.') {
        ++p;
        int digits = 0;
        while (*p >= '0' && *p <= '9') {
            // Digits past the sixth are dropped, not rounded; shorter fractions are padded below,
            // so ".5" becomes 500000.
            if (digits < 6) { frac = frac * 10 + (*p - '0'); ++digits; }
            ++p;
        }
        while (digits++ < 6) frac *= 10;
    }
    int32_t offset = 0;
    if (*p == 'Z') {
        ++p;
    } else if (*p == '+' || *p == '-') {
        int oh, om;
        if (std::sscanf(p + 1, "%2d:%2d", &oh, &om) != 2) return false;
        // The sign covers hours and minutes together: "-05:30" gives -19800.
        offset = (oh * 3600 + om * 60) * (*p == '-' ? -1 : 1);
        p += 6;
    }
    if (*p != '\0') return false;
    // Only a day the calendar has: no 30 February, no 31 April, 29 February in leap years.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d < 1 || d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    // The offset is local minus UTC, so it is subtracted: 12:00:00+02:00 is 10:00:00 UTC. Text
    // without a zone counts as UTC, and second 60 rolls into the next minute.
    int64_t secs = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s - offset;
    out = secs * 1000000 + frac;
    if (outOffset) *outOffset = offset;
    return true;
}

}  // namespace engine
