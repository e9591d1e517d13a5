#include "engine/Time.h"

#include "engine/World.h"

namespace engine {

namespace {
// The world lives for the whole process and keeps its clock in place: the clock's address is
// looked up once, not on each of the many reads a frame makes.
inline TimeState& T() {
    static TimeState& clock = World::Get().time();
    return clock;
}
inline float Sec(int64_t us) { return static_cast<float>(static_cast<double>(us) / 1e6); }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? Sec(T().fixedDelta) : Sec(T().delta); }
float Time::unscaledDeltaTime() { return T().inFixedStep ? Sec(T().fixedDelta) : Sec(T().unscaledDelta); }
float Time::time() { return T().inFixedStep ? Sec(T().fixedTime) : Sec(T().time); }
double Time::timeAsDouble() { return static_cast<double>(T().inFixedStep ? T().fixedTime : T().time) / 1e6; }
float Time::unscaledTime() { return Sec(T().unscaledTime); }
float Time::fixedTime() { return Sec(T().fixedTime); }
float Time::fixedDeltaTime() { return Sec(T().fixedDelta); }
void Time::setFixedDeltaTime(float seconds) {
    int64_t us = static_cast<int64_t>(static_cast<double>(seconds) * 1e6 + 0.5);
    T().fixedDelta = us < 100 ? 100 : us;
}
float Time::realtimeSinceStartup() { return Sec(T().realtime); }
double Time::realtimeSinceStartupAsDouble() { return static_cast<double>(T().realtime) / 1e6; }
float Time::timeScale() { return T().timeScale; }
void Time::setTimeScale(float s) { T().timeScale = s < 0 ? 0 : s; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
int64_t Time::timeMicros() { return T().inFixedStep ? T().fixedTime : T().time; }
int64_t Time::realtimeMicros() { return T().realtime; }

}  // namespace engine
