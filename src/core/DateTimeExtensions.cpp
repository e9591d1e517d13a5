#include "core/DateTimeExtensions.h"

namespace tamrik {

namespace {
std::string LeadingZero(int n) {
    std::string s = std::to_string(n);
    if (n <= 9) s.insert(s.begin(), '0');
    return s;
}
}  // namespace

int64_t DateTimeExtensions::TotalSeconds(DateTime date) {
    return (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

int64_t DateTimeExtensions::NowInTotalSeconds() { return TotalSeconds(DateTime::UtcNow()); }

DateTime DateTimeExtensions::FromUnixTimeMiliseconds(int64_t milliseconds) {
    return DateTime::UnixEpoch().AddTicks(milliseconds * TimeSpan::TicksPerMillisecond);
}

std::string DateTimeExtensions::FormatTimeLeft(int seconds, const std::string& separator) {
    const int minutes = int(float(seconds) / 60.0f);
    return LeadingZero(minutes) + separator + LeadingZero(seconds % 60);
}

}  // namespace tamrik
