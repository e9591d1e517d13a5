#include "core/DoubleDate.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/Format.h"
#include "engine/Debug.h"

namespace tamrik {

namespace {

int64_t ReadLongOrZero(std::string_view s) {
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return 0;
    return v;
}

const TimeSpan kDeviceBackLimit = TimeSpan::FromSeconds(-30);
const TimeSpan kServerBackLimit = TimeSpan::FromSeconds(-120);

}  // namespace

DoubleDate::DoubleDate(std::string_view text) {
    if (text.empty()) return;
    const size_t space = text.find(' ');
    if (space == std::string_view::npos) throw std::invalid_argument("a date pair needs a space: " + std::string(text));
    const int64_t online = ReadLongOrZero(text.substr(0, space));
    const int64_t offline = ReadLongOrZero(text.substr(space + 1));
    if (online > 0) OnlineDate = FromUnixTimeInSeconds(online);
    OfflineDate = FromUnixTimeInSeconds(offline);
}

DateTime DoubleDate::FromUnixTimeInSeconds(int64_t seconds) {
    try {
        if (seconds > (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond ||
            seconds < -DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond)
            throw std::out_of_range("Unix seconds out of the date range: " + std::to_string(seconds));
        return DateTime::UnixEpoch().AddTicks(seconds * TimeSpan::TicksPerSecond);
    } catch (const std::exception& e) {
        engine::Debug::LogError(e.what());
        return DateTime::Now();
    }
}

int64_t DoubleDate::ToUnixTime(DateTime date) {
    const int64_t ticks = date.Ticks() - DateTime::UnixEpochTicks;
    int64_t q = ticks / TimeSpan::TicksPerSecond;
    int64_t r = ticks % TimeSpan::TicksPerSecond;
    if (r < 0) {
        r += TimeSpan::TicksPerSecond;
        --q;
    }
    const int64_t half = TimeSpan::TicksPerSecond / 2;
    if (r > half || (r == half && (q % 2 != 0))) ++q;
    return q;
}

std::string DoubleDate::AsString() const {
    return std::to_string(IsOnlineDateSet() ? ToUnixTime(OnlineDate) : 0) + " " + std::to_string(ToUnixTime(OfflineDate));
}

std::string DoubleDate::ToString() const {
    return Format("Online: {0}, Offline: {1} with Diff: {2}", OnlineDate.ToString(), OfflineDate.ToString(), Diff());
}

float DoubleDate::Diff() const { return float(std::fabs((OnlineDate - OfflineDate).TotalSeconds())); }

TimeSpan DoubleDate::operator-(const DoubleDate& other) const {
    if (IsOnlineDateSet() && other.IsOnlineDateSet()) return OnlineDate - other.OnlineDate;
    return OfflineDate - other.OfflineDate;
}

void DoubleDate::AddTime(TimeSpan span) {
    OfflineDate = OfflineDate.Add(span);
    if (IsOnlineDateSet()) OnlineDate = OnlineDate.Add(span);
}

void DoubleDate::SubstractTime(TimeSpan span) { AddTime(-span); }

bool DoubleDate::SmallerThan(const DoubleDate& other) const {
    if (IsOnlineDateSet() && other.IsOnlineDateSet()) return other.OnlineDate - OnlineDate > kServerBackLimit;
    return other.OfflineDate - OfflineDate > kDeviceBackLimit;
}

bool DoubleDate::CompareWithDiff(const DoubleDate& other) const {
    if (other.OfflineDate - OfflineDate <= kDeviceBackLimit) return false;
    if (!IsOnlineDateSet() || !other.IsOnlineDateSet()) return true;
    if (other.OnlineDate - OnlineDate < kServerBackLimit) return false;
    return std::fabs(Diff() - other.Diff()) < 900.0f;
}

}  // namespace tamrik
