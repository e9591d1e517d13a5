// The gummy hole: on levels whose holes throw gum (and not snow), each path's end hole throws gum
// at a random plain ball, 0 to twice the level's mean interval (seconds of level time) after the
// last, and the ball it lands on turns gummy (WFlyingGummy). The holes are quiet during a rewind
// and in the speed-up mode.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/Component.h"

namespace tamrik {

class WBall;
class WFlyingGummy;

class WGummyHole : public engine::Component {
public:
    // Mean seconds between two throws.
    float gummyAverage = 0.0f;
    // When the next throw is due, in seconds of WLevelTimer::Time.
    float nextCreationTime = 0.0f;
    static inline std::unique_ptr<RandomSource> random;
    static RandomSource& Random();

    // Gum from the hole to the ball.
    WFlyingGummy* Throw(WBall* target);

    // Switched off on levels whose holes do not throw gum.
    void Start() override;
    void FixedUpdate() override;

private:
    void ScheduleNext();
};

}  // namespace tamrik
