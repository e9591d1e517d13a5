/*
 * Carries the last server time forward by device time, and checks each new reading against a
 * stored earlier one. A server reply enters through UpdateServerTimeAndResetEarnedLifeCount, which
 * records the time, runs the previous-time check and then resets the earned-life count. Now and
 * the week numbers work from three file-level variables, which hold for this run only, while the
 * property table keeps the previous pair and the last server seconds.
 */
#include "core/SondryDateTime.h"

#include <charconv>
#include <stdexcept>

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/LogManager.h"

namespace tamrik {

namespace {

// These three change together, in RecordServerTime and GoOffline. The two dates mean something
// only while the flag is set.
DateTime g_receivedAtUtc;
DateTime g_serverTime;
bool g_serverTimeSet = false;

}  // namespace

DoubleDate SondryDateTime::Now() {
    const DateTime utcNow = DateTime::UtcNow();
    if (!g_serverTimeSet) return DoubleDate(utcNow);
    const TimeSpan elapsed = utcNow - g_receivedAtUtc;
    DateTime online = g_serverTime;
    // With server time 12:00 received at device time 10:00, a device clock of 10:05 gives 12:05.
    // One moved back to 09:50 gives 12:00, because a negative elapsed time is ignored.
    if (elapsed > TimeSpan::Zero()) {
        try {
            online = g_serverTime.Add(elapsed);
        } catch (const std::out_of_range&) {
            // A device clock set far ahead can push the sum past the date range, so it is held at
            // the maximum.
            online = DateTime::MaxValue();
        }
    }
    return DoubleDate(utcNow, online);
}

bool SondryDateTime::IsSet() { return g_serverTimeSet; }

void SondryDateTime::RecordServerTime(DateTime date) {
    // The division drops the fraction of a second in the stored value; g_serverTime keeps the full
    // precision.
    const int64_t seconds = (date.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    CoreLinks::Properties().UpdateOrCreateValueByKey(KeyServerPingTime, std::to_string(seconds));
    LogManager::Debug(LogTags::SondryDateTime, "Time from server is updated as:{0}", date.ToString());
    g_receivedAtUtc = DateTime::UtcNow();
    g_serverTime = date;
    g_serverTimeSet = true;
}

int64_t SondryDateTime::RecordedServerTime() {
    const auto stored = CoreLinks::Properties().FindValueByKey(KeyServerPingTime);
    if (!stored) return 0;
    int64_t v = 0;
    auto [ptr, ec] = std::from_chars(stored->data(), stored->data() + stored->size(), v);
    // The number must fill the whole text: "12x" parses as 12 but stops early, so it counts as
    // unreadable.
    if (ec != std::errc() || ptr != stored->data() + stored->size()) {
        LogManager::Error(LogTags::SondryDateTime, "Stored server time is unreadable: {0}", *stored);
        return 0;
    }
    return v;
}

int SondryDateTime::GetServerWeek() {
    // Integer division drops the part week: 167 hours after the start is week 0, 168 hours is week
    // 1.
    return int((Now().EffectiveDate() - Constants::WeekStartDate).Ticks() / (TimeSpan::TicksPerHour * 168));
}

int SondryDateTime::GetServerWeekTest(DateTime localDate) {
    DoubleDate now = Now();
    // Shifts the whole pair by the distance from the device's local now to localDate, so the
    // server's offset from the device stays in the result.
    now.AddTime(localDate - DateTime::Now());
    return int((now.EffectiveDate() - Constants::WeekStartDate).Ticks() / (TimeSpan::TicksPerHour * 168));
}

// Without an online date nothing is written and the earlier stored value stays; ResetTime uses the
// false result to remove the key.
bool SondryDateTime::StorePreviousTime() {
    const DoubleDate now = Now();
    if (!now.IsOnlineDateSet()) return false;
    CoreLinks::Properties().UpdateOrCreateValueByKey(KeyLastTime, now.AsString());
    LogManager::Debug(LogTags::SondryDateTime, "Previous time is set:{0}", now.ToString());
    return true;
}

void SondryDateTime::ResetTime() {
    if (StorePreviousTime()) return;
    LogManager::Debug(LogTags::SondryDateTime, "Resetting previous time since online date is not available.");
    CoreLinks::Properties().RemoveKey(KeyLastTime);
}

// The client's stored value wins over the server's, which is used only when the key is absent.
// With neither, or with unreadable text, there is nothing to compare, so the current time is
// stored as a new start and unlimited life is left alone.
void SondryDateTime::RecordTime(const std::optional<std::string>& serverPreviousTime) {
    IPropertyTable& table = CoreLinks::Properties();
    std::optional<std::string> stored = table.FindValueByKey(KeyLastTime);
    std::string previousText;
    if (!stored) {
        if (!serverPreviousTime) {
            LogManager::Debug(LogTags::SondryDateTime, "Saving previous time for the first time.");
            StorePreviousTime();
            return;
        }
        LogManager::Debug(LogTags::SondryDateTime, "No previous time in client, use from server.");
        try {
            const DoubleDate fromServer(*serverPreviousTime);
            if (!fromServer.IsOfflineDateSet()) {
                LogManager::Debug(LogTags::SondryDateTime, "Saving previous time for the first time.");
                StorePreviousTime();
                return;
            }
            // Stored in our own form: the same pair, without whatever else the text held.
            previousText = fromServer.AsString();
            table.UpdateOrCreateValueByKey(KeyLastTime, previousText);
        } catch (const std::exception& e) {
            LogManager::Warning(LogTags::SondryDateTime, "Server previous time {0} cannot be read: {1}", *serverPreviousTime,
                                e.what());
            LogManager::Debug(LogTags::SondryDateTime, "Saving previous time for the first time.");
            StorePreviousTime();
            return;
        }
    } else {
        previousText = *stored;
    }

    DoubleDate previous;
    try {
        previous = DoubleDate(previousText);
    } catch (const std::exception& e) {
        // A damaged stored value cannot be checked against: start again from now.
        LogManager::Error(LogTags::SondryDateTime, "Stored previous time {0} cannot be read: {1}", previousText, e.what());
        StorePreviousTime();
        return;
    }
    // Read after the new server time was recorded, so on a server reply the comparison uses the
    // fresh online date.
    const DoubleDate now = Now();
    if (previous.CompareWithDiff(now)) {
        LogManager::Debug(LogTags::SondryDateTime, "Previous stored time was {0}", previous.ToString());
        StorePreviousTime();
    } else {
        // The stored previous time is not replaced on this path, so the next check compares
        // against the same value.
        CoreLinks::Lives().ResetUnlimitedLife();
    }
}

void SondryDateTime::GoOffline() {
    g_receivedAtUtc = DateTime::MinValue();
    g_serverTime = DateTime::MinValue();
    g_serverTimeSet = false;
}

void SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(int64_t serverTimeMillis,
                                                            const std::optional<std::string>& serverPreviousTime) {
    // Both bounds are checked before the multiplication by TicksPerMillisecond below, which could
    // otherwise overflow. A value out of range changes nothing, and no lives are reset.
    const int64_t maxMillis = (DateTime::MaxTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    const int64_t minMillis = -DateTime::UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    if (serverTimeMillis > maxMillis || serverTimeMillis < minMillis) {
        LogManager::Error(LogTags::SondryDateTime, "Server time {0} ms is out of the date range", serverTimeMillis);
        return;
    }
    RecordServerTime(DateTime::UnixEpoch().AddTicks(serverTimeMillis * TimeSpan::TicksPerMillisecond));
    // Has to follow RecordServerTime: StorePreviousTime writes only when an online date is known.
    RecordTime(serverPreviousTime);
    CoreLinks::Lives().ResetEarnedLifeCount();
}

}  // namespace tamrik
