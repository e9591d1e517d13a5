/*
 * Fades a graphic's tint over time and paints the graphic with its shadows. The CrossFade calls
 * set the fade's ends and wake the update step, Update moves the tint and pauses itself when no
 * fade is left, and Paint reads the result through VertexColor before handing the geometry to
 * Populate.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() { RectOf(gameObject()); }

RectTransform* Graphic::rectTransform() const { return RectOf(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = m_tint.a;
    if (duration <= 0) {
        // Setting both ends lets a later alpha fade start from the right colour; the zero duration
        // below cancels a running fade.
        m_tint = m_tintTo = target;
        m_fadeDuration = 0;
        return;
    }
    m_tintFrom = m_tint;
    m_tintTo = target;
    m_fadeTime = 0;
    m_fadeDuration = duration;
    m_fadeUnscaled = ignoreTimeScale;
    // Update may have paused this step, and the fade would not advance without waking it.
    ResumeStep(kUpdateStep);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starts from the target colour, not the current one, so a colour fade under way still reaches
    // its colour, though over the new duration.
    Color t = m_tintTo;
    t.a = alpha;
    CrossFadeColor(t, duration, ignoreTimeScale, true);
}

// Only a fading graphic has anything to do: the others are not called until a fade begins.
void Graphic::Update() {
    if (m_fadeDuration <= 0) {
        PauseStep(kUpdateStep);
        return;
    }
    m_fadeTime += m_fadeUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = Mathf::Clamp01(m_fadeTime / m_fadeDuration);
    m_tint = Color::Lerp(m_tintFrom, m_tintTo, t);
    if (t >= 1.0f) m_fadeDuration = 0;
}

bool Graphic::Raycast(Vector3 world, const Rect& ownRect) const { return rectTransform()->ContainsWorldPoint(world, ownRect); }

Vector2 Graphic::preferredSize() const { return rectTransform()->rect().size(); }

void Graphic::Paint(DrawContext& ctx, float groupAlpha) {
    Color base = VertexColor();
    base.a *= groupAlpha;
    if (base.a <= 0.0f) return;
    Matrix4x4 mvp = ctx.ModelView(transform()->localToWorldMatrix());
    for (const auto& c : gameObject()->components()) {
        if (!c->isKind(Component::KindShadow) || !c->alive() || !c->enabled()) continue;
        auto* s = static_cast<Shadow*>(c.get());
        Color ec = s->effectColor();
        // `base` already holds the group alpha: a 0.5 shadow under a graphic at 0.5 is drawn at
        // 0.25.
        if (s->useGraphicAlpha()) ec.a *= base.a;
        if (ec.a <= 0) continue;
        Vector2 offs[4];
        int n = s->offsets(offs);
        for (int i = 0; i < n; ++i) {
            Matrix4x4 shift;
            shift.m[3][0] = offs[i].x;
            shift.m[3][1] = offs[i].y;
            // The shift is applied before `mvp`, so the offset is in the graphic's local units and
            // turns and scales with it.
            Populate(ctx, mvp * shift, Color32::From(ec));
        }
    }
    Populate(ctx, mvp, Color32::From(base));
}

}  // namespace engine::ui
