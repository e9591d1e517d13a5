/*
 * Keeps a server clock as a stored time plus the start-up reading taken with it, so a change to
 * the device's clock does not move it once it is set. SetServerTime replaces both values and then
 * tells the listeners. The remaining functions convert to and from Unix seconds by tick
 * arithmetic, build countdown texts, partly through the text tables, and look up day names.
 */
#include "core/TimeHelper.h"

#include <cmath>
#include <stdexcept>

#include "core/Format.h"
#include "core/LogManager.h"
#include "core/TextKeys.h"
#include "core/WLocalization.h"
#include "engine/Time.h"

namespace tamrik {

engine::Event<> TimeHelper::ServerTimeReceived;

namespace {

struct ServerClock {
    DateTime serverTime;
    float receivedAt;
};

// Made when the clock is first used: the device's UTC time, counted from that moment.
ServerClock& Clock() {
    // Initialised on the first call only; later calls return the same object, which SetServerTime
    // changes through the reference.
    static ServerClock clock{DateTime::UtcNow(), engine::Time::realtimeSinceStartup()};
    return clock;
}

engine::Routine WaitForEver() {
    for (;;) co_yield engine::WaitSeconds(1.0);
}

std::string Lower(const std::string& s) {
    std::string out = s;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative for a non-ASCII byte, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A table text used as a format; a text that does not fit its argument is logged and the
// bare value shown instead.
std::string FillText(const char* key, const FormatArg& value, const std::string& bare) {
    const std::string text = WLocalization::Get(key, false);
    try {
        return FormatWith(text, {value});
    } catch (const std::invalid_argument& e) {
        LogManager::Error(LogTags::TIME, "Text {0} does not fit its value: {1}", key, e.what());
        return bare;
    }
}

}  // namespace

void TimeHelper::Init() {
    if (s_initTask) return;
    s_initTask.emplace(WaitForEver(), true, LifeTime::App, 0.0f);
}

void TimeHelper::SetServerTime(int unixSeconds) {
    Clock().serverTime = DateTime::UnixEpoch().AddSeconds(unixSeconds);
    Clock().receivedAt = engine::Time::realtimeSinceStartup();
    // Raised after both fields are set, so a handler that reads the clock gets the new time.
    ServerTimeReceived.Invoke();
}

DateTime TimeHelper::GetServerTimeUTC() {
    const ServerClock& c = Clock();
    return c.serverTime.AddSeconds(double(engine::Time::realtimeSinceStartup() - c.receivedAt));
}

DateTime TimeHelper::GetNextNthMinute(DateTime date, float n) {
    const int m = date.Minute();
    const int s = date.Second();
    // For 10:07:30 and n = 5: back to 10:00:30, then floor(7 / 5) + 1 = 2 steps of 5 to 10:10:30,
    // then the seconds come off. A date already on a multiple moves on, 10:10 to 10:15. Steps
    // count from the start of the date's hour, so 10:55 with 25 gives 11:15.
    return date.AddMinutes(-m).AddMinutes((std::floor(float(m) / n) + 1) * n).AddSeconds(-s);
}

int64_t TimeHelper::UnixTimeUtcNow() {
    return (DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

int TimeHelper::ToTimeStamp(DateTime date) {
    return static_cast<int>((date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
}

DateTime TimeHelper::FromTimestamp(double seconds) { return DateTime(DateTime::UnixEpochTicks).AddSeconds(seconds); }

std::string TimeHelper::TwoDigits(int n) {
    std::string s = std::to_string(n);
    if (n <= 9) s.insert(s.begin(), '0');
    return s;
}

std::string TimeHelper::GetPrettyTime(TimeSpan span, bool withLabel) {
    if (span.Days() <= 0) {
        const std::string text = TwoDigits(span.Hours()) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
        return withLabel ? FillText(TextKeys::TimeLeft, text, text) : text;
    }
    // A started day counts in full: 1 day 5 hours shows as 2.
    const int days = span.Days() + 1;
    return FillText(withLabel ? TextKeys::DaysLeft : TextKeys::Days, days, std::to_string(days));
}

std::string TimeHelper::GetPrettyTimeOnlyDigits(TimeSpan span) {
    // Whole days are folded into the hours, so 1 day 2 hours 3 minutes reads "26:03:00".
    return TwoDigits(span.Days() * 24 + span.Hours()) + ":" + TwoDigits(span.Minutes()) + ":" + TwoDigits(span.Seconds());
}

DayOfWeek TimeHelper::GetDayEnum(const std::string& dayName) {
    // Lets "Friday" and "FRIDAY" match the lower-case constants too.
    const std::string d = Lower(dayName);
    if (d == SundayStr) return DayOfWeek::Sunday;
    if (d == MondayStr) return DayOfWeek::Monday;
    if (d == TuesdayStr) return DayOfWeek::Tuesday;
    if (d == WednesdayStr) return DayOfWeek::Wednesday;
    if (d == ThursdayStr) return DayOfWeek::Thursday;
    if (d == FridayStr) return DayOfWeek::Friday;
    if (d == SaturdayStr) return DayOfWeek::Saturday;
    return DayOfWeek::Monday;
}

}  // namespace tamrik
