// A snow flake thrown by the snow-ball hole. Each frame it flies toward its target ball, at most
// 0.15 world units; a target pooled meanwhile is swapped for another plain ball. On arrival the
// ball gets the flake's ice levels (4 at most) with a hit effect, and the flake fades out.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

namespace tamrik {

class WBall;

class WFlyingSnow : public engine::Component {
public:
    engine::Ref<WBall> FlyToBall;
    int levelToAdd = 1;
    // The hit effect made on the ball.
    const engine::Template* snowHIT = nullptr;
    bool hit = false;

    void Update() override;

private:
    void Arrive(WBall* target);
};

}  // namespace tamrik
