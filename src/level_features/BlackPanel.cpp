/*
 * Dims the level by tweening the colour of a black sprite and switching a touch collider with it.
 * Showing and hiding both go through FadeTo, which stores its tween in m_tween; a running fade is
 * killed before the next one replaces it. The collider changes at once, without waiting for the
 * fade.
 */
#include "level_features/BlackPanel.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace tamrik {

void BlackPanel::Awake() { s_instance = this; }

// A newer panel may already have taken s_instance in its Awake, so only the panel still registered
// clears it.
void BlackPanel::OnDestroy() {
    KillFade();
    if (s_instance.get() == this) s_instance = nullptr;
}

void BlackPanel::Start() {
    // Covers the whole view of the camera.
    engine::SpriteRenderer* window = CurrentBlackwindow.get();
    engine::Camera* camera = engine::Camera::main();
    if (!window || !camera) return;
    // orthographicSize is half the view's height. A size of 5 with an aspect of 0.5 gives a height
    // of 10 and a width of 5, which fits a sprite one unit wide and high.
    const float height = 2.0f * camera->orthographicSize();
    window->transform()->setLocalScale({height * camera->aspect(), height, 1.0f});
}

void BlackPanel::SetColliderEnabled(bool on) {
    if (engine::BoxCollider2D* collider = CurrentCollider.get()) collider->setEnabled(on);
}

void BlackPanel::KillFade() {
    if (m_tween && m_tween->IsPlaying()) m_tween->Kill();
    m_tween.reset();
}

// The callbacks hold Refs and test them, since the sprite or the panel can be destroyed before the
// tween ends. The start colour is read from the sprite, so a fade can begin halfway.
void BlackPanel::FadeTo(engine::Color target, bool hideAtEnd) {
    engine::Ref<engine::SpriteRenderer> window = CurrentBlackwindow;
    if (!window) return;
    engine::Ref<BlackPanel> self = this;
    m_tween = engine::Tweens::To([window] { return window ? window->color() : kTransparent; },
                                 [window](engine::Color c) {
                                     if (window) window->setColor(c);
                                 },
                                 target, kFadeSeconds);
    m_tween->SetTarget(gameObject());
    m_tween->OnComplete([self, window, hideAtEnd] {
        if (hideAtEnd && window) window->setEnabled(false);
        if (self) self->m_tween.reset();
    });
}

void BlackPanel::ShowPanel() {
    SetColliderEnabled(true);
    // A fade out must be stopped before the panel is shown again, because its completion callback
    // switches the renderer off. With no fade running the colour is reset to transparent, so the
    // panel fades in from nothing.
    engine::SpriteRenderer* window = CurrentBlackwindow.get();
    // A fade under way is stopped where it is and the new one starts from that colour.
    if (m_tween && m_tween->IsPlaying()) KillFade();
    else if (window) window->setColor(kTransparent);
    if (window) window->setEnabled(true);
    FadeTo(engine::Color(0.0f, 0.0f, 0.0f, kShownAlpha), false);
}

void BlackPanel::HidePanel() {
    SetColliderEnabled(false);
    KillFade();
    FadeTo(kTransparent, true);
}

void BlackPanel::HidePanelFast() {
    SetColliderEnabled(false);
    KillFade();
    // The renderer stays enabled here, merely drawn with zero alpha; only the end of HidePanel's
    // fade disables it.
    if (engine::SpriteRenderer* window = CurrentBlackwindow.get()) window->setColor(kTransparent);
}

}  // namespace tamrik
