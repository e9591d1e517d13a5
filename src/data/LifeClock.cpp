/*
 * Measures and compares moments by two clocks, preferring the server-based parts when both
 * readings have them and falling back to the device's. RecordTime loads the previous reading from
 * the property table, checks it against now, and then either replaces it or ends unlimited lives.
 * Readings travel as text in whole seconds, so fractions are lost between runs. A reading is
 * stored only when it has a server part.
 */
#include "data/LifeClock.h"

#include <cmath>

#include "core/LogManager.h"
#include "core/PropertyTable.h"
#include "data/DataText.h"
#include "data/LifeStatusHelper.h"
#include "engine/WallClock.h"

namespace tamrik {

namespace {
constexpr int64_t kMicros = 1000000;
constexpr const char* kKeyLastTime = "key_chc";
constexpr const char* kKeyServerPingTime = "ServerPingTime";

// Whole Unix seconds, to the nearest second with halves to the even neighbour.
int64_t UnixSeconds(int64_t micros) {
    int64_t q = micros / kMicros;
    int64_t r = micros % kMicros;
    // Division truncates toward zero, so moments before 1970 are moved to the second below to keep
    // the remainder positive: -1.3 s becomes -2 with 0.7 left, which then rounds to -1.
    if (r < 0) {
        r += kMicros;
        --q;
    }
    // The odd test settles exact halves: 2.5 s stays 2 and 3.5 s becomes 4.
    if (r > kMicros / 2 || (r == kMicros / 2 && (q & 1))) ++q;
    return q;
}

double Seconds(int64_t micros) { return double(micros) / double(kMicros); }
}  // namespace

std::string ClockPair::AsString() const {
    int64_t online = IsOnlineDateSet() ? UnixSeconds(OnlineMicros) : 0;
    return std::to_string(online) + " " + std::to_string(UnixSeconds(OfflineMicros));
}

std::optional<ClockPair> ClockPair::Parse(const std::string& text) {
    if (text.empty()) return ClockPair();
    size_t blank = text.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    int64_t online = ParseInt64(text.substr(0, blank)).value_or(0);
    int64_t offline = ParseInt64(text.substr(blank + 1)).value_or(0);
    ClockPair p;
    // AsString writes an unset online part as 0, so 0 has to stay unset here rather than become
    // 1970.
    if (online > 0) p.OnlineMicros = online * kMicros;
    p.OfflineMicros = offline * kMicros;
    return p;
}

double ClockPair::SecondsSince(const ClockPair& other) const {
    if (IsOnlineDateSet() && other.IsOnlineDateSet()) return Seconds(OnlineMicros - other.OnlineMicros);
    return Seconds(OfflineMicros - other.OfflineMicros);
}

ClockPair ClockPair::Plus(double seconds) const {
    ClockPair p = *this;
    int64_t delta = int64_t(std::llround(seconds * double(kMicros)));
    p.OfflineMicros += delta;
    // An unset part must keep its exact marker value; adding a positive shift would make it count
    // as set.
    if (IsOnlineDateSet()) p.OnlineMicros += delta;
    return p;
}

bool ClockPair::SmallerThan(const ClockPair& other) const {
    // Readings slightly out of order still pass: other may lie 119 s earlier, but not 120.
    if (IsOnlineDateSet() && other.IsOnlineDateSet()) return Seconds(other.OnlineMicros - OnlineMicros) > -120.0;
    return Seconds(other.OfflineMicros - OfflineMicros) > -30.0;
}

bool ClockPair::CompareWithDiff(const ClockPair& other) const {
    // The device clock is checked first and alone decides when either server part is unset.
    // Exactly 30 s back already fails, whereas exactly 120 s back on the server-based clock still
    // passes.
    if (Seconds(other.OfflineMicros - OfflineMicros) <= -30.0) return false;
    if (!IsOnlineDateSet() || !other.IsOnlineDateSet()) return true;
    if (Seconds(other.OnlineMicros - OnlineMicros) < -120.0) return false;
    double diffThis = std::fabs(Seconds(OnlineMicros - OfflineMicros));
    double diffOther = std::fabs(Seconds(other.OnlineMicros - other.OfflineMicros));
    // Also notices a device clock that moved against the server's: a gap of 10 s that has grown to
    // 1000 s differs by 990 and fails.
    return std::fabs(diffThis - diffOther) < 900.0;
}

// Sets the device part only, so with this implementation StorePreviousTime returns false and
// writes nothing; an override has to supply the server part.
ClockPair ILifeClock::Now() { return ClockPair(engine::WallClock::UtcNowMicros()); }

bool ILifeClock::StorePreviousTime() {
    ClockPair now = Now();
    if (!now.IsOnlineDateSet()) return false;
    PropertyTable::Instance().UpdateOrCreateValueByKey(kKeyLastTime, now.AsString());
    LogManager::Debug(LogTags::SondryDateTime, "Previous time is set:{0}", now.AsString());
    return true;
}

void ILifeClock::RecordTime(const std::optional<std::string>& serverPreviousTime) {
    auto& table = PropertyTable::Instance();
    std::optional<std::string> previousText = table.FindValueByKey(kKeyLastTime);
    if (!previousText) {
        if (serverPreviousTime) {
            LogManager::Debug(LogTags::SondryDateTime, "No previous time in client, use from server.");
            auto server = ClockPair::Parse(*serverPreviousTime);
            if (server && server->IsOfflineDateSet()) {
                table.UpdateOrCreateValueByKey(kKeyLastTime, *serverPreviousTime);
                // The adopted server text goes through the same check below as a locally kept one.
                previousText = serverPreviousTime;
            } else if (!server) {
                LogManager::Warning(LogTags::SondryDateTime, "Server previous time {0} cannot be read: {1}", *serverPreviousTime, "no blank");
            }
        }
        if (!previousText) {
            LogManager::Debug(LogTags::SondryDateTime, "Saving previous time for the first time.");
            StorePreviousTime();
            return;
        }
    }
    auto previous = ClockPair::Parse(*previousText);
    if (!previous) {
        LogManager::Warning(LogTags::SondryDateTime, "Stored previous time {0} cannot be read.", *previousText);
        StorePreviousTime();
        return;
    }
    if (previous->CompareWithDiff(Now())) {
        LogManager::Debug(LogTags::SondryDateTime, "Previous stored time was {0}", previous->AsString());
        StorePreviousTime();
    } else {
        // The previous time is left as it was, so the next call compares against the same reading.
        LifeStatusHelper::Instance().ResetUnlimitedLife();
    }
}

void ILifeClock::ResetTime() {
    if (StorePreviousTime()) return;
    LogManager::Debug(LogTags::SondryDateTime, "Resetting previous time since online date is not available.");
    // Without a server part the old reading must go, or the next RecordTime would still judge the
    // clock by it.
    PropertyTable::Instance().RemoveKey(kKeyLastTime);
}

// Text that is not a number gives 0, just as a missing key does.
int64_t ILifeClock::RecordedServerTime() { return ParseInt64(PropertyTable::Instance().FindValueByKey(kKeyServerPingTime)).value_or(0); }

}  // namespace tamrik
