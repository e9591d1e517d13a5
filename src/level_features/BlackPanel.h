// A dimming panel over the level: a black sprite covering the camera's view that fades in to
// 80 % and out again, with a collider that catches touches while it shows.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace engine

namespace tamrik {

class BlackPanel : public engine::Component {
public:
    static constexpr float kShownAlpha = 0.8f;
    static constexpr float kFadeSeconds = 0.35f;
    // Fully transparent black: where the panel fades from and to.
    static constexpr engine::Color kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

    // The panel of the scene while it exists.
    static BlackPanel* Instance() { return s_instance.get(); }

    engine::Ref<engine::SpriteRenderer> CurrentBlackwindow;
    engine::Ref<engine::BoxCollider2D> CurrentCollider;

    // Catches touches and fades in; a fade out under way is stopped where it is.
    void ShowPanel();
    // Lets touches through and fades out, then stops drawing.
    void HidePanel();
    // Lets touches through and turns transparent at once.
    void HidePanelFast();
    // A fade is running.
    bool IsFading() const { return m_tween && m_tween->IsPlaying(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetColliderEnabled(bool on);
    void KillFade();
    void FadeTo(engine::Color target, bool hideAtEnd);

    engine::Tween::Ptr m_tween;
    static inline engine::Ref<BlackPanel> s_instance;
};

}  // namespace tamrik
