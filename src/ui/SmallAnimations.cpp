/*
 * Runs small timed changes to sprites and transforms, either as routines that advance once a frame
 * or as per-frame updates. The two public sprite fades share one alpha loop and differ in easing
 * and in what they switch on or off around it. FadeIn uses a tween instead, restarted by
 * visibility callbacks. The mover takes its start once, then shapes, clamps and applies the
 * progress on each frame until its time is used up.
 */
#include "ui/SmallAnimations.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenEase.h"
#include "engine/tween/Tweens.h"

namespace tamrik {

using engine::Ref;
using engine::Vector3;

namespace {
void SetAlpha(engine::SpriteRenderer* r, float a) {
    engine::Color c = r->color();
    c.a = a;
    r->setColor(c);
}

// Holds a Ref and not a raw pointer, and tests it again after each wait, since the sprite can go
// away between frames.
engine::Routine Fade(Ref<engine::SpriteRenderer> r, float from, float to, float duration, engine::TweenEase ease) {
    if (!r) co_return;
    SetAlpha(r.get(), from);
    float elapsed = 0;
    // A zero or negative duration skips the loop, which avoids dividing by it, and the end alpha
    // is set at once.
    while (elapsed < duration) {
        co_yield engine::WaitNextFrame();
        if (!r) co_return;
        elapsed += engine::Time::deltaTime();
        // The last frame usually overshoots: 0.98 s plus a 0.05 s frame of a 1 s fade gives 1.03,
        // cut to 1.
        const float t = std::min(elapsed / duration, 1.0f);
        SetAlpha(r.get(), from + (to - from) * engine::TweenEasing::Evaluate(ease, t));
    }
    SetAlpha(r.get(), to);
}
}  // namespace

engine::Routine SpriteRendererExtentions::FadeToWithActivating(engine::SpriteRenderer* renderer, float initialAlpha,
                                                               float endAlpha, float duration, bool dismissAtEnd) {
    Ref<engine::SpriteRenderer> r = renderer;
    if (!r) co_return;
    if (!dismissAtEnd && !r->gameObject()->activeSelf()) r->gameObject()->SetActive(true);
    co_yield Fade(r, initialAlpha, endAlpha, duration, engine::TweenEase::InOutSine);
    // The nested fade also returns early when the renderer disappears, so the Ref is tested again
    // before its object is touched.
    if (r && dismissAtEnd) r->gameObject()->SetActive(false);
}

engine::Routine SpriteRendererExtentions::FadeToWithEnabling(engine::SpriteRenderer* renderer, float initialAlpha,
                                                             float endAlpha, float duration, bool dismissAtEnd) {
    Ref<engine::SpriteRenderer> r = renderer;
    if (!r) co_return;
    if (!dismissAtEnd) r->gameObject()->SetActive(true);
    co_yield Fade(r, initialAlpha, endAlpha, duration, engine::TweenEase::Linear);
    if (r && dismissAtEnd) r->setEnabled(false);
}

float SpriteRendererExtentions::GetAlpha(const engine::SpriteRenderer* renderer) {
    return renderer ? renderer->color().a : 0.0f;
}

// ---- fade in when seen ----

void FadeIn::OnBecameVisible() {
    if (isVisible) return;
    auto* r = GetComponent<engine::SpriteRenderer>();
    if (!r) return;
    // Set only once a renderer is found, so an object without one tries again at the next
    // callback.
    isVisible = true;
    SetAlpha(r, 0);
    Ref<engine::SpriteRenderer> ref = r;
    // An earlier fade may still be running if the sprite left view and came back quickly; two
    // tweens would fight over the same alpha.
    if (m_fade) m_fade->Kill();
    // The callbacks capture the Ref, so a tween that is still running after the sprite is gone
    // reads 0 and writes nothing.
    m_fade = engine::Tweens::To([ref] { return ref ? ref->color().a : 0.0f; },
                                [ref](float a) {
                                    if (ref) SetAlpha(ref.get(), a);
                                },
                                target, speed);
    m_fade->SetEase(engine::TweenEase::OutSine)->SetTarget(this);
}

// Only re-arms the fade for the next appearance; a running tween carries on.
void FadeIn::OnBecameInvisible() { isVisible = false; }

// ---- rotation ----

void RotateFrom::Update() {
    if (RotateSource) transform()->setRotation(RotateSource->rotation());
}

void BurstRotater::Update() {
    const Vector3 e = transform()->localEulerAngles();
    // Scaling by frame time keeps the spin independent of frame rate: Speed -40 over a 0.05 s
    // frame turns -2 degrees.
    transform()->setLocalEulerAngles({e.x, e.y, e.z + engine::Time::deltaTime() * float(Speed)});
}

// ---- delayed animation ----

void SimpleAnimationController::PlayNow() {
    m_played = true;
    if (AnimationComponent && !StateName.empty()) AnimationComponent->Play(StateName);
}

void SimpleAnimationController::Awake() {
    // A delay of practically zero plays here, without a routine; a longer one, such as 2 seconds,
    // waits for Start.
    if (std::fabs(Delay) < 0.001f) PlayNow();
}

void SimpleAnimationController::Start() {
    if (std::fabs(Delay) > 0.001f) StartRoutine(StartAnimation());
}

engine::Routine SimpleAnimationController::StartAnimation() {
    co_yield engine::WaitSeconds(Delay);
    PlayNow();
}

// ---- the mover ----

float WItemLerper::Shape(LerpStyle style, float t) {
    switch (style) {
    // The angle sweeps 0.55 of pi, a little past a quarter turn, so this curve passes 1 near the
    // end and reaches about 1.156 at t = 1. Move clamps it.
    case LerpStyle::EaseIn: return 1 - std::cos(t * engine::Mathf::PI * 0.55f);
    case LerpStyle::EaseOut: return std::sin(t * engine::Mathf::PI * 0.55f);
    case LerpStyle::SmoothEase: return t * t * (3 - 2 * t);
    case LerpStyle::SmootherEase: return t * t * t * (t * (6 * t - 15) + 10);
    case LerpStyle::Linear: break;
    }
    return t;
}

void WItemLerper::OnEnable() {
    if (engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera")) mainCamera = cam->GetComponent<engine::Camera>();
    if (!startPosition) startPosition = transform();
    if (test) ItemLerp();
}

void WItemLerper::ItemLerp() {
    // An inactive object ignores the call; nothing is queued for when it becomes active.
    if (gameObject()->activeInHierarchy()) StartRoutine(Move());
}

// Gives the end in the same space as the start: a screen-space end is converted to world, and a
// world end is converted to screen when the start is in screen space. Without a camera the raw
// position is used, and a null endPosition counts as the origin.
Vector3 WItemLerper::EndPoint() const {
    const Vector3 p = endPosition ? endPosition->position() : Vector3{};
    if (!mainCamera) return p;
    if (transformOption == TransformOption::EndIsInScreenSpace) return mainCamera->ScreenToWorldPoint(p);
    if (transformOption == TransformOption::StartIsInScreenSpace) return mainCamera->WorldToScreenPoint(p);
    return p;
}

engine::Routine WItemLerper::Move() {
    if (!startPosition) co_return;
    // Taken before the delay, so a start object that moves during the wait still departs from
    // here.
    from = startPosition->position();
    to = EndPoint();
    elapsed = 0;
    distance = (from - to).magnitude();
    lerping = true;
    if (delay) co_yield engine::WaitSeconds(delayAmmount);
    while (elapsed < _time) {
        const float t = elapsed / _time;
        float s = Shape(lerpStyle, t);
        // Only the end is followed; the start point stays fixed, so the path bends towards a
        // moving target.
        if (endIsMoving) to = EndPoint();
        s = std::clamp(s, 0.0f, 1.0f);
        if (!startPosition) co_return;
        // z keeps its starting value, so the move never changes the object's depth, whatever the
        // end's z is.
        startPosition->setPosition({from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s, from.z});
        if (lerpScale) startPosition->setLocalScale(startScale + (endScale - startScale) * s);
        elapsed += engine::Time::deltaTime();
        co_yield engine::WaitNextFrame();
    }
    // Cleared before the event, so a listener sees the move as finished and can start another
    // without its flag being overwritten here.
    lerping = false;
    OnLerpEnd.Invoke();
}

}  // namespace tamrik
