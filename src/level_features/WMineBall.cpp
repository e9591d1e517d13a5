/*
 * Rolls a mine's texture with the speed of the ball that carries it: OnEnable finds that ball
 * through the parent, and FixedUpdate feeds its speed to RollTexture.
 */
#include "level_features/WMineBall.h"

#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "level/WBall.h"
#include "level/WEndLevel.h"
#include "level/WMain.h"

namespace tamrik {

void WMineBall::RollTexture(WBall* ball, engine::MeshRenderer* back, float rollingSpeed, float amount) {
    if (!ball) return;
    // The offset is kept on the ball and moves on even without a renderer. At speed 20 the amount
    // is 1: with the default rollingSpeed the offset drops by 0.005 and the renderer shows 0.02
    // less.
    ball->textureOffsetX -= rollingSpeed * amount;
    if (back) back->material()->setMainTextureOffset({ball->textureOffsetX * 4.0f, 0.0f});
}

void WMineBall::OnEnable() {
    // The graphic has to sit under its ball before it is enabled, since the parent is looked up
    // here and not again on each tick.
    engine::Transform* up = transform()->parent();
    parent = up ? up->gameObject() : nullptr;
    parentBall = up ? up->gameObject()->GetComponent<WBall>() : nullptr;
}

void WMineBall::OnDisable() { engine::Object::Destroy(gameObject()); }

void WMineBall::FixedUpdate() {
    if (WMain::isGamePaused || WEndLevel::endReached) return;
    WBall* ball = parentBall.get();
    if (!ball) return;
    const float speed = static_cast<float>(ball->GetBallSpeed());
    tempBAllSpeed = speed / 20.0f;
    RollTexture(ball, ballBack.get(), rollingSpeed, speed / 20.0f);
}

}  // namespace tamrik
