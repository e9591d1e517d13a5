// The snow-ball hole: on levels whose holes throw snow, each path's end hole throws a snow flake
// at a random plain ball, 0 to twice the level's mean interval (seconds of level time) after
// the last, and the flake adds the level's ice to the ball it lands on (WFlyingSnow). The holes
// are quiet during a rewind and in the speed-up mode.
#pragma once

#include <memory>

#include "core/Random.h"
#include "engine/Component.h"

namespace tamrik {

class WBall;
class WFlyingSnow;

class WSnowBallHole : public engine::Component {
public:
    // Mean seconds between two throws, and the ice levels a flake adds.
    float snowAverage = 0.0f;
    int snowLevel = 0;
    // When the next throw is due, in seconds of WLevelTimer::Time.
    float nextCreationTime = 0.0f;
    static inline std::unique_ptr<RandomSource> random;
    static RandomSource& Random();

    // A flake from the hole to the ball.
    WFlyingSnow* Throw(WBall* target);

    // Switched off on levels whose holes do not throw snow.
    void Start() override;
    void FixedUpdate() override;

private:
    void ScheduleNext();
};

}  // namespace tamrik
