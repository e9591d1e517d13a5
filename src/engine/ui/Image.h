// Images: a sprite drawn simple (optionally keeping its aspect), nine-sliced, tiled, or
// filled (horizontally, vertically or radially around a corner, an edge or the centre, by a
// fill amount, clockwise or not). RawImage draws a whole texture with a UV rectangle.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return m_sprite; }
    void setSprite(SpritePtr s) { m_sprite = std::move(s); }
    // Shown instead of the sprite while set (sprite-swap transitions use it).
    const SpritePtr& overrideSprite() const { return m_override ? m_override : m_sprite; }
    void setOverrideSprite(SpritePtr s) { m_override = std::move(s); }
    ImageType type() const { return m_type; }
    void setType(ImageType t) { m_type = t; }
    bool preserveAspect() const { return m_preserveAspect; }
    void setPreserveAspect(bool v) { m_preserveAspect = v; }
    bool fillCenter() const { return m_fillCenter; }
    void setFillCenter(bool v) { m_fillCenter = v; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod m) { m_fillMethod = m; }
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float a) { m_fillAmount = Mathf::Clamp01(a); }
    bool fillClockwise() const { return m_clockwise; }
    void setFillClockwise(bool v) { m_clockwise = v; }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90: 0 bottom-left,
    // 1 top-left, 2 top-right, 3 bottom-right. Radial180: 0 bottom, 1 left, 2 top, 3 right.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin() const { return m_fillOrigin; }
    void setFillOrigin(int o) { m_fillOrigin = o; }
    float pixelsPerUnitMultiplier() const { return m_ppuMultiplier; }
    void setPixelsPerUnitMultiplier(float m) { m_ppuMultiplier = m > 0 ? m : 1.0f; }

    // The sprite's size in canvas units.
    Vector2 nativeSize() const;
    void SetNativeSize() override;
    Vector2 preferredSize() const override;
    void Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 color) override;

private:
    float CanvasUnitsPerPixel() const;
    SpritePtr m_sprite;
    SpritePtr m_override;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1.0f;
    bool m_clockwise = true;
    int m_fillOrigin = 0;
    float m_ppuMultiplier = 1.0f;
};

class RawImage : public Graphic {
public:
    const TexturePtr& texture() const { return m_texture; }
    void setTexture(TexturePtr t) { m_texture = std::move(t); }
    // x, y, width, height in texture coordinates with v up (0, 0 at the bottom-left).
    Rect uvRect() const { return m_uv; }
    void setUvRect(Rect r) { m_uv = r; }
    void SetNativeSize() override;
    void Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 color) override;

private:
    TexturePtr m_texture;
    Rect m_uv{0, 0, 1, 1};
};

// A fan of triangles covering the part of `r` swept from `startDegrees` by `sweepDegrees`
// (negative: clockwise) around `center`; texture coordinates follow the position in `r`.
void AddRadialFill(DrawContext& ctx, const Matrix4x4& mvp, Rect r, Rect uv, Color32 color, Vector2 center,
                   float startDegrees, float sweepDegrees);

// Sets the alpha of the image on `part`, if it has one: what a skeleton poser's `applyAlpha`
// does for a skeleton drawn from interface pictures.
void SetImageAlpha(Transform* part, float alpha);

}  // namespace engine::ui
