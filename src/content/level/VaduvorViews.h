// What the boss and its stands look like from frame to frame. The character's view follows the
// clip its animator and skeleton play (a pose per clip, moved, scaled and faded through the
// clip: a spin into nothing on the teleport out, a bounce back in, a hop for the jump, a shake
// on a hit, a dizzy wobble on its defeat); the stand's view cracks the rock once half its health
// is gone, lights its rune while the boss stands on it and crumbles it when it is destroyed.
#pragma once

#include <string>

#include "engine/Component.h"

namespace engine {
class Animator;
class GameObject;
class SkeletonPlayer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace tamrik {

class WVaduvorStand;

class VaduvorCharacterView : public engine::Component {
public:
    // The character's animator (on the character's root) and the skeleton beside this view.
    engine::Animator* animator = nullptr;
    engine::SkeletonPlayer* skeleton = nullptr;
    engine::SpriteRenderer* body = nullptr;
    engine::SpriteRenderer* shadow = nullptr;

    // The pose sprite for an animator state and a skeleton animation.
    static std::string PoseFor(const std::string& state, const std::string& skeletonAnimation, bool blinking);

    void LateUpdate() override;

private:
    float m_clock = 0.0f;
};

class VaduvorStandView : public engine::Component {
public:
    engine::Animator* animator = nullptr;
    WVaduvorStand* stand = nullptr;
    engine::SpriteRenderer* rock = nullptr;
    engine::SpriteRenderer* glow = nullptr;
    engine::GameObject* healthBar = nullptr;

    void LateUpdate() override;

private:
    float m_clock = 0.0f;
};

}  // namespace tamrik
