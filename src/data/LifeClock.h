// The clocks the lives rule counts against: a moment read from the server-based clock
// (unset until the server's time is known) and from the device's UTC clock, and the check
// that notices a device clock moved back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tamrik {

// A pair of UTC moments in microseconds since 1970-01-01: the server-based one (online) and
// the device's (offline). An unset part holds the smallest date (0001-01-01).
struct ClockPair {
    static constexpr int64_t kUnset = -62135596800LL * 1000000;

    int64_t OnlineMicros = kUnset;
    int64_t OfflineMicros = kUnset;

    ClockPair() = default;
    ClockPair(int64_t offline, int64_t online = kUnset) : OnlineMicros(online), OfflineMicros(offline) {}

    bool IsOnlineDateSet() const { return OnlineMicros > kUnset; }
    bool IsOfflineDateSet() const { return OfflineMicros > kUnset; }
    bool IsNotSet() const { return !IsOnlineDateSet() && !IsOfflineDateSet(); }

    // "online offline" in whole Unix seconds, the online part 0 when unset.
    std::string AsString() const;
    // Reads the text form: empty gives both parts unset; the online part is taken only when
    // above 0; none when the text has no blank.
    static std::optional<ClockPair> Parse(const std::string& text);

    // this - other in seconds: the online parts when both are set, else the offline parts.
    double SecondsSince(const ClockPair& other) const;
    // Moves the offline part, and the online part when it is set.
    ClockPair Plus(double seconds) const;
    // Whether this lies before other, with a tolerance of 120 s on online parts (both set)
    // or 30 s on offline parts.
    bool SmallerThan(const ClockPair& other) const;
    // Whether time ran consistently from this (earlier) reading to other (now).
    bool CompareWithDiff(const ClockPair& other) const;
};

// The clock source of the lives rule. The plain implementation reads the device clock and,
// with no server time known, keeps the previous-time check on the property table as the
// game does while offline.
class ILifeClock {
public:
    virtual ~ILifeClock() = default;
    // Now: the device's UTC time, and the server-based time when one is known.
    virtual ClockPair Now();
    // The device-clock check against the previous time kept under "key_chc" (or the given
    // server text when none is kept); a clock found moved back ends unlimited lives.
    virtual void RecordTime(const std::optional<std::string>& serverPreviousTime);
    // Keeps now as the previous time when it has a server part, else forgets it.
    virtual void ResetTime();
    // The last server time in Unix seconds, as stored under "ServerPingTime"; 0 when none.
    virtual int64_t RecordedServerTime();

protected:
    bool StorePreviousTime();
};

}  // namespace tamrik
