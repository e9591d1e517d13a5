// Game time, as the frame loop keeps it. Kept internally in integer microseconds; read as
// seconds. Inside a fixed tick, deltaTime is the fixed step and time is the fixed time.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();              // scaled seconds since start (fixed time inside a tick)
    static double timeAsDouble();
    static float unscaledTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float fixedUnscaledDeltaTime() { return fixedDeltaTime(); }
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static float timeScale();
    static void setTimeScale(float scale);
    static int frameCount();
    static bool inFixedTimeStep();
    static float maximumDeltaTime() { return 1.0f / 3.0f; }

    // Microsecond views, for code that must not drift.
    static int64_t timeMicros();
    static int64_t realtimeMicros();
};

}  // namespace engine
