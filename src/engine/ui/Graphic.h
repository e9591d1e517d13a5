// Base of everything a canvas draws: a colour, whether pointer events may hit it, and a
// transition tint that selectables fade. Shadow and Outline components on the same object
// draw offset copies in their colour underneath.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic() { addKind(KindGraphic); }
    // Found by its kind mark (GameObject::GetComponent).
    using KindMarkOwner = Graphic;
    static constexpr uint8_t kKindMark = KindGraphic;
    Color color() const { return m_color; }
    virtual void setColor(Color c) { m_color = c; }
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool v) { m_raycastTarget = v; }
    const MaterialPtr& material() const { return m_material; }
    void setMaterial(MaterialPtr m) { m_material = std::move(m); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Fades the transition tint (multiplied with the colour) to `target`.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const { return m_tint; }

    // Whether a world point falls on the graphic. `ownRect` is its rectangle (what its
    // RectTransform's rect() gives), worked out by the caller's walk from the parent's.
    virtual bool Raycast(Vector3 worldPoint, const Rect& ownRect) const;
    // The size the graphic would like in canvas units (its rectangle by default).
    virtual Vector2 preferredSize() const;
    virtual void SetNativeSize() {}

    // Draws the graphic and its shadows with the alpha of the groups above it.
    void Paint(DrawContext& ctx, float groupAlpha);
    // Geometry through `mvp` in one vertex colour.
    virtual void Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 vertexColor) = 0;
    // The vertex colour of a plain draw (before the group alpha).
    virtual Color VertexColor() const { return m_color * m_tint; }

    void Awake() override;
    // Advances the fade; a class below that adds to Update must not call it (a graphic that
    // is not fading pauses the whole step).
    void Update() override;

protected:
    Color m_color = Color::white();

private:
    bool m_raycastTarget = true;
    MaterialPtr m_material;
    Color m_tint = Color::white();
    Color m_tintFrom = Color::white();
    Color m_tintTo = Color::white();
    float m_fadeTime = 0, m_fadeDuration = 0;
    bool m_fadeUnscaled = true;
};

// A copy of the graphic moved by effectDistance, in effectColor.
class Shadow : public Component {
public:
    Shadow() { addKind(KindShadow); }
    Color effectColor() const { return m_color; }
    void setEffectColor(Color c) { m_color = c; }
    Vector2 effectDistance() const { return m_distance; }
    void setEffectDistance(Vector2 d) { m_distance = d; }
    bool useGraphicAlpha() const { return m_useAlpha; }
    void setUseGraphicAlpha(bool v) { m_useAlpha = v; }
    // The offsets drawn (one for a shadow, four for an outline).
    virtual int offsets(Vector2 out[4]) const {
        out[0] = m_distance;
        return 1;
    }

private:
    Color m_color{0, 0, 0, 0.5f};
    Vector2 m_distance{1, -1};
    bool m_useAlpha = true;
};

class Outline : public Shadow {
public:
    int offsets(Vector2 out[4]) const override {
        Vector2 d = effectDistance();
        out[0] = {d.x, d.y};
        out[1] = {d.x, -d.y};
        out[2] = {-d.x, d.y};
        out[3] = {-d.x, -d.y};
        return 4;
    }
};

}  // namespace engine::ui
