// The device's calendar clock, in UTC and local time. Headless runs and tests drive it by hand
// (the engine advances it with the simulated frame time), and it may be set backwards.
#pragma once

#include <cstdint>

namespace engine {

class WallClock {
public:
    // Microseconds since 1970-01-01T00:00:00Z.
    static int64_t UtcNowMicros();
    // Local time minus UTC, in seconds, at the current instant.
    static int32_t LocalOffsetSeconds();
    static int64_t LocalNowMicros() { return UtcNowMicros() + int64_t(LocalOffsetSeconds()) * 1000000; }

    // Manual mode: the clock stands at the given instant until moved.
    static void SetManual(int64_t utcMicros);
    static void SetManualLocalOffset(int32_t seconds);
    static void Advance(int64_t micros);  // only in manual mode
    static bool IsManual();
    // Back to the host's clock and time zone.
    static void UseSystem();

    // Parses "YYYY-MM-DDTHH:MM:SS[.fff][Z|+HH:MM]" into microseconds since the epoch.
    // Returns false on a malformed text.
    static bool ParseIso(const char* text, int64_t& outMicros, int32_t* outOffsetSeconds = nullptr);
};

}  // namespace engine
