// Small components that animate interface objects without a dialog of their own: sprite fades
// that switch their object on or off, a fade-in whenever a sprite comes into view, rotation
// copying and constant spinning, a delayed start of an animator state, and a mover that
// carries an object from one place to another (also between screen and world space).
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace tamrik {

class SpriteRendererExtentions {
public:
    // Fades the renderer's alpha (sine in-out). Unless dismissing, an inactive object is
    // switched on first; when dismissing, the object is switched off at the end.
    static engine::Routine FadeToWithActivating(engine::SpriteRenderer* renderer, float initialAlpha, float endAlpha,
                                                float duration, bool dismissAtEnd);
    // The same with linear easing; dismissing disables the renderer and keeps the object on.
    static engine::Routine FadeToWithEnabling(engine::SpriteRenderer* renderer, float initialAlpha, float endAlpha,
                                              float duration, bool dismissAtEnd);
    static float GetAlpha(const engine::SpriteRenderer* renderer);
};

// Fades its sprite in from 0 to `target` each time it comes into view.
class FadeIn : public engine::Component {
public:
    float target = 0.72f;
    float speed = 1;  // seconds
    bool isVisible = false;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    engine::Tween::Ptr m_fade;
};

// Copies another object's world rotation every frame.
class RotateFrom : public engine::Component {
public:
    engine::Transform* RotateSource = nullptr;
    void Update() override;
};

// Spins about z at `Speed` degrees a second.
class BurstRotater : public engine::Component {
public:
    int Speed = -40;
    void Update() override;
};

// Plays an animator state when created, or `Delay` seconds after its first frame.
class SimpleAnimationController : public engine::Component {
public:
    engine::Ref<engine::Animator> AnimationComponent;
    std::string StateName;
    float Delay = 0;
    void Awake() override;
    void Start() override;
    engine::Routine StartAnimation();
    bool Played() const { return m_played; }

private:
    void PlayNow();
    bool m_played = false;
};

// Moves `startPosition` to `endPosition` over `_time` seconds with a chosen easing.
class WItemLerper : public engine::Component {
public:
    enum class TransformOption { StartIsInScreenSpace = 0, EndIsInScreenSpace = 1, BothAreInSameSpace = 2 };
    enum class LerpStyle { Linear = 0, EaseIn = 1, EaseOut = 2, SmoothEase = 3, SmootherEase = 4 };

    bool lerping = false;
    bool test = false;
    bool delay = false;
    float delayAmmount = 0;
    float _time = 1;
    bool endIsMoving = false;
    TransformOption transformOption = TransformOption::BothAreInSameSpace;
    engine::Transform* startPosition = nullptr;
    engine::Transform* endPosition = nullptr;
    LerpStyle lerpStyle = LerpStyle::Linear;
    float distance = 0;
    bool lerpScale = false;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1, 1, 1};
    engine::Event<> OnLerpEnd;

    // The shaped time of a style.
    static float Shape(LerpStyle style, float t);
    void OnEnable() override;
    void ItemLerp();

private:
    engine::Routine Move();
    engine::Vector3 EndPoint() const;
    float elapsed = 0;
    engine::Vector3 from, to;
    engine::Ref<engine::Camera> mainCamera;
};

}  // namespace tamrik
