/*
 * Ties the colour change of a swap ball to its overlay's animation: PlaySwap remembers the ball
 * and starts the state, and the event handler registered in Awake passes the ball to
 * WSwapColor::SwapBallColour.
 */
#include "level_features/WSwapColorFromAnimation.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "level/WBall.h"
#include "level_features/WSwapColor.h"

namespace tamrik {

void WSwapColorFromAnimation::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.get())
        m_handler = a->AddEventHandler(kSwapEvent, std::function<void()>([this] { SwapColorFromAnim(); }));
}

void WSwapColorFromAnimation::OnDestroy() {
    // The handler holds a raw this, so it must not stay with an animator that outlives this
    // component.
    if (engine::Animator* a = animator.get()) a->RemoveEventHandler(m_handler);
}

void WSwapColorFromAnimation::PlaySwap(WBall* target) {
    ball = target;
    engine::Animator* a = animator.get();
    // A disabled animator would not reach the event, so the ball then swaps directly.
    if (a && a->isActiveAndEnabled()) a->Play(WSwapColor::kSwapState, -1, 0.0f);
    else SwapColorFromAnim();
}

void WSwapColorFromAnimation::SwapColorFromAnim() { WSwapColor::SwapBallColour(ball.get()); }

void WSwapColorFromAnimation::Update() { transform()->setRotation(engine::Quaternion::identity()); }

}  // namespace tamrik
