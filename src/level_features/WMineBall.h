// The rolling look of a mine's graphic: every fixed tick, unless the game is paused or the
// level has ended, the carrying ball's texture offset moves with the ball's speed and the
// graphic's rolling renderer shows it. The graphic removes itself when it is hidden (its ball
// went back to the pool).
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace tamrik {

class WBall;

class WMineBall : public engine::Component {
public:
    engine::Ref<engine::GameObject> parent;
    engine::Ref<WBall> parentBall;
    // The renderer whose framed texture shows the roll (set on the template).
    engine::Ref<engine::MeshRenderer> ballBack;
    float tempBAllSpeed = 0.0f;
    float rollingSpeed = 0.005f;

    // The ball's texture offset moves back by rollingSpeed × amount, and the renderer shows
    // four times that offset (the look of the mine, firework and skull balls).
    static void RollTexture(WBall* ball, engine::MeshRenderer* back, float rollingSpeed, float amount);

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};

}  // namespace tamrik
