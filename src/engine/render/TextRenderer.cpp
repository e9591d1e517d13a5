/*
 * Draws world text by rasterising it at the pixel size it will have on screen, then laying the
 * picture on a quad measured in local units. Draw first offers the text to the object's effects
 * and falls back to one cached picture. Both paths, like the bounds estimate, place the block
 * through the same anchor function.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Graphics.h"
#include "engine/render/RichText.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Rect AnchoredBlock(TextAnchor a, float w, float h) {
    int hx = HorizontalOf(a), vy = VerticalOf(a);
    float x = hx == 0 ? 0.0f : hx == 1 ? -w * 0.5f : -w;
    // The rectangle starts at its lower edge, so row 0 hangs the block below the origin; a 4 x 2
    // block centred both ways starts at (-2, -1).
    float y = vy == 0 ? -h : vy == 1 ? -h * 0.5f : 0.0f;
    return {x, y, w, h};
}

TextRenderer::TextRenderer() : TextFont(32) { Graphics::EnsureInstalled(); }

Rect TextRenderer::WorldBounds() const {
    std::string plain = m_rich ? RichText::Strip(m_text) : m_text;
    size_t lines = 1, longest = 0, cur = 0;
    for (size_t i = 0; i < plain.size();) {
        uint32_t cp = utf8::Next(plain, i);
        if (cp == '\n') {
            ++lines;
            cur = 0;
        } else {
            longest = std::max(longest, ++cur);
        }
    }
    // At font size 32 and character size 1 a unit is 0.32, so "+10" is estimated at 1.056 wide and
    // 0.448 high.
    float unit = float(m_fontSize) * m_characterSize * 0.01f;
    Rect local = AnchoredBlock(m_anchor, float(longest) * unit * 1.1f, float(lines) * unit * 1.4f);
    return TransformRect(transform()->localToWorldMatrix(), local);
}

void TextRenderer::Draw(DrawContext& ctx) {
    if (m_text.empty() || m_color.a <= 0.0f || m_fontSize <= 0) return;
    Matrix4x4 mvp = ctx.ModelView(transform()->localToWorldMatrix());
    float pxPerUnit = DrawContext::PixelScale(mvp);
    float unitsPerPoint = m_characterSize * 0.01f;
    int px = int(std::lround(float(m_fontSize) * unitsPerPoint * pxPerUnit));
    if (px < 1 || pxPerUnit <= 0) return;
    const TextSettings settings = SettingsAt(px, m_color, m_alignment);
    // The settings already carry the text colour, so the tint is white and adds only the alpha.
    Color32 k = Color32::From(Color(1, 1, 1, m_color.a));
    const float scale = pxPerUnit;
    const bool drawn = m_effects.Draw(gameObject(), ctx, mvp, k, scale, float(m_fontSize) * unitsPerPoint, m_text, settings,
                                      [&](const GlyphRun& run) {
                                          const float w = float(run.width) / scale, h = float(run.height) / scale;
                                          const Rect b = AnchoredBlock(m_anchor, w, h);
                                          return GlyphBlock{b.x, b.y, w, h, float(run.height), true};
                                      });
    if (drawn) return;
    auto r = TextCache::Render(m_text, settings);
    if (!r->texture) return;
    // Dividing by the scale that chose px turns pixels back into local units; the check above
    // keeps it positive.
    float w = float(r->width) / pxPerUnit, h = float(r->height) / pxPerUnit;
    ctx.Use(r->texture, BlendMode::Alpha);
    ctx.AddQuad(mvp, AnchoredBlock(m_anchor, w, h), {0, 0, 1, 1}, k);
}

}  // namespace engine
