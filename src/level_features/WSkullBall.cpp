/*
 * Scrolls the skull's texture in step with its ball's speed. OnEnable looks up the parent ball
 * each time the look is shown, FixedUpdate turns the speed into an amount and RollTexture applies
 * it to the running offset, which is kept on the ball.
 */
#include "level_features/WSkullBall.h"

#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/WBall.h"
#include "level/WEndLevel.h"
#include "level/WMain.h"

namespace tamrik {

void WSkullBall::OnEnable() {
    engine::Transform* p = transform()->parent();
    parent = p ? p->gameObject() : nullptr;
    parentBall = p ? p->gameObject()->GetComponent<WBall>() : nullptr;
}

void WSkullBall::OnDisable() {
    // Being disabled can be part of being destroyed; the check avoids asking for it twice.
    if (gameObject()->alive()) engine::Object::Destroy(gameObject());
}

void WSkullBall::FixedUpdate() {
    if (WMain::isGamePaused || WEndLevel::endReached) return;
    WBall* ball = parentBall.get();
    if (!ball) return;
    const float speed = static_cast<float>(ball->GetBallSpeed());
    tempBAllSpeed = speed / 20.0f;
    RollTexture(speed / 20.0f);
}

void WSkullBall::RollTexture(float amount) {
    WBall* ball = parentBall.get();
    // At speed 20 the amount is 1, so with the default rollingSpeed the offset falls by 0.005 and
    // the texture shifts by 0.02 in one tick.
    ball->textureOffsetX -= rollingSpeed * amount;
    const engine::Vector2 offset{ball->textureOffsetX * 4.0f, 0.0f};
    engine::Renderer* back = ballBack.get();
    if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(back)) mesh->material()->setMainTextureOffset(offset);
    else if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(back)) sprite->material()->setMainTextureOffset(offset);
}

}  // namespace tamrik
