// The level's clocks, stepped once per frame while play runs: total play time, the time spent
// in the forward flow, half the time spent in the slow flow, and the time not held by a booster
// (the power-ups run on that one).
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WLevelTimer : public engine::Component {
public:
    float Time() const { return m_time; }
    float TimeFORWARD() const { return m_timeForward; }
    float TimeSLOW() const { return m_timeSlow; }
    float TimeNoBoosterBlocking() const { return m_timeNoBoosterBlocking; }
    // Set while a shot, a booster or the chakra meter holds the game.
    bool SpecialBlock = false;

    void ResetTimer();
    // One frame of `delta` seconds (the frame step calls it with the frame time).
    void Step(float delta);

    void Start() override { ResetTimer(); }
    void Update() override;

private:
    float m_time = 0.0f;
    float m_timeForward = 0.0f;
    float m_timeSlow = 0.0f;
    float m_timeNoBoosterBlocking = 0.0f;
};

}  // namespace tamrik
