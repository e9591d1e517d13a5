// The start of one path: draws the path's lines, plays the shooter's entrance and, once it is
// over, starts the level. One per path, made by the level loop.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace tamrik {

class WLevelPath;

class WStartLevelAnimation : public engine::Component {
public:
    static constexpr const char* kPatternLineName = "PathPattern";
    static constexpr const char* kBackgroundLineName = "PathBackground";

    WLevelPath* pathLevel = nullptr;
    int positionInPath = 0;
    engine::Vector3 positionOfBall{};
    float animTime = 0.0f;
    bool animationStarted = false;
    int linePointCount = 0;

    void Start() override;
    void ShooterAnimation();
    void EndOfAnimation();
    void CheckAreParticlesOnEnd();
    void SetTransformPositionOfBall();
    void SetFieldPositionOfBall();

private:
    void DrawPathLines();
};

}  // namespace tamrik
