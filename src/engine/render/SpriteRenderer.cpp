/*
 * Draws one sprite as a plain quad or a nine-slice, and reports the box it covers in the world.
 * Draw multiplies the renderer's colour with the material's, hands texture and blend mode to the
 * DrawContext, then adds geometry. Draw and WorldBounds both start from LocalRect, so a change to
 * how size or pivot works belongs there.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"

namespace engine {

// All four corners are transformed because rotation can make any of them the extreme one: a unit
// square centred on the origin and turned 45 degrees spans about -0.707 to 0.707 on both axes.
Rect TransformRect(const Matrix4x4& m, Rect r) {
    Vector3 a = m.MultiplyPoint({r.xMin(), r.yMin(), 0}), b = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
    Vector3 c = m.MultiplyPoint({r.xMin(), r.yMax(), 0}), d = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    return Rect::MinMax(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
                        std::max({a.y, b.y, c.y, d.y}));
}

SpriteRenderer::SpriteRenderer() { Graphics::EnsureInstalled(); }

Vector2 SpriteRenderer::size() const {
    if (m_drawMode == SpriteDrawMode::Simple) return m_sprite ? m_sprite->size() : Vector2{0, 0};
    return m_size;
}

// `m_ownMaterial` keeps later calls on the same copy until setSharedMaterial clears it.
MaterialPtr SpriteRenderer::material() {
    if (!m_ownMaterial) {
        m_material = std::make_shared<Material>(m_material ? *m_material : *Material::Default());
        m_ownMaterial = true;
    }
    return m_material;
}

Rect SpriteRenderer::LocalRect() const {
    if (!m_sprite) return {};
    if (m_drawMode == SpriteDrawMode::Simple) return m_sprite->bounds();
    Vector2 p = m_sprite->pivot();
    // The pivot is a fraction of the size: pivot (0.5, 0.5) with size (4, 2) starts the rectangle
    // at (-2, -1).
    return {-p.x * m_size.x, -p.y * m_size.y, m_size.x, m_size.y};
}

Rect SpriteRenderer::WorldBounds() const {
    if (!m_sprite) return Renderer::WorldBounds();
    return TransformRect(transform()->localToWorldMatrix(), LocalRect());
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!m_sprite || !m_sprite->texture()) return;
    Color c = m_color;
    const Material* mat = m_material.get();
    if (mat) c = c * mat->color();
    if (c.a <= 0.0f) return;
    Matrix4x4 mvp = ctx.ModelView(transform()->localToWorldMatrix());
    // Flips mirror about the pivot.
    if (m_flipX || m_flipY) {
        Matrix4x4 f;
        f.m[0][0] = m_flipX ? -1.0f : 1.0f;
        f.m[1][1] = m_flipY ? -1.0f : 1.0f;
        mvp = mvp * f;
    }
    ctx.Use(MaterialTexture(m_sprite->texture(), mat), mat ? mat->blendMode() : BlendMode::Alpha);
    Color32 k = Color32::From(c);
    Rect local = LocalRect();
    if (m_drawMode != SpriteDrawMode::Simple && m_sprite->hasBorder())
        ctx.AddSliced(mvp, local, *m_sprite, k, m_sprite->pixelsPerUnit());
    else
        ctx.AddQuad(mvp, local, m_sprite->uv(), k);
}

}  // namespace engine
