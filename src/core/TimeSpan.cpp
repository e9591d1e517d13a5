/*
 * Builds spans from fractional units and prints them. The From functions share FromScaled, which
 * turns a value into ticks and throws when they do not fit.
 */
#include "core/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace tamrik {

namespace {
TimeSpan FromScaled(double value, int64_t scale) {
    const double ticks = std::round(value * double(scale));
    // The limit lies just inside the int64_t range, because converting a larger double would be
    // undefined. The test is written as a negation so that NaN, which fails both comparisons,
    // throws as well.
    if (!(ticks >= -9.2e18 && ticks <= 9.2e18)) throw std::overflow_error("TimeSpan too long");
    return TimeSpan(int64_t(ticks));
}
}  // namespace

TimeSpan TimeSpan::FromDays(double v) { return FromScaled(v, TicksPerDay); }
TimeSpan TimeSpan::FromHours(double v) { return FromScaled(v, TicksPerHour); }
TimeSpan TimeSpan::FromMinutes(double v) { return FromScaled(v, TicksPerMinute); }
TimeSpan TimeSpan::FromSeconds(double v) { return FromScaled(v, TicksPerSecond); }
TimeSpan TimeSpan::FromMilliseconds(double v) { return FromScaled(v, TicksPerMillisecond); }

std::string TimeSpan::ToString() const {
    const bool neg = m_ticks < 0;
    // Negated as unsigned, since the lowest int64_t has no positive counterpart.
    const uint64_t t = neg ? uint64_t(0) - uint64_t(m_ticks) : uint64_t(m_ticks);
    const uint64_t days = t / uint64_t(TicksPerDay);
    const uint64_t rest = t % uint64_t(TicksPerDay);
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "%s", neg ? "-" : "");
    if (days) n += std::snprintf(buf + n, sizeof buf - size_t(n), "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buf + n, sizeof buf - size_t(n), "%02u:%02u:%02u", unsigned(rest / uint64_t(TicksPerHour)),
                       unsigned(rest / uint64_t(TicksPerMinute) % 60), unsigned(rest / uint64_t(TicksPerSecond) % 60));
    // A tick is a ten-millionth of a second, hence seven digits: 15000000 ticks print as
    // "00:00:01.5000000".
    if (const uint64_t frac = rest % uint64_t(TicksPerSecond))
        std::snprintf(buf + n, sizeof buf - size_t(n), ".%07llu", static_cast<unsigned long long>(frac));
    return buf;
}

}  // namespace tamrik
