// The overlay of a swap-colour ball: kept upright every frame while the ball turns along its
// path; its animator's "SwapBall" state calls SwapColorFromAnim at the moment the ball's colour
// changes.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class SpriteRenderer;
}

namespace tamrik {

class WBall;

class WSwapColorFromAnimation : public engine::Component {
public:
    static constexpr const char* kSwapEvent = "SwapColorFromAnim";

    // The ball to swap, set before each swap.
    engine::Ref<WBall> ball;
    engine::Ref<engine::SpriteRenderer> swapColorOverlay;
    engine::Ref<engine::Animator> animator;

    // Animation event: the ball takes its partner colour.
    void SwapColorFromAnim();
    // Plays the swap on the overlay's animator; without one the ball swaps at once.
    void PlaySwap(WBall* target);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    int m_handler = 0;
};

}  // namespace tamrik
