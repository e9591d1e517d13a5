// The rolling look of a skull ball: a child of the skull ball that scrolls its texture by the
// speed of the ball's chain each fixed tick (not while paused or once the level has ended), and
// removes itself when it is hidden (its ball went back to the pool or out of sight).
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Renderer;
}

namespace tamrik {

class WBall;

class WSkullBall : public engine::Component {
public:
    engine::Ref<engine::GameObject> parent;
    engine::Ref<WBall> parentBall;
    // The renderer whose texture scrolls.
    engine::Ref<engine::Renderer> ballBack;
    float tempBAllSpeed = 0.0f;
    // Texture scroll per unit of speed.
    float rollingSpeed = 0.005f;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void RollTexture(float amount);
};

}  // namespace tamrik
