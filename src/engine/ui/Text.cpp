/*
 * Sizes, lays out and draws a block of text. Settings turns the chosen font size and the rectangle
 * into pixel settings, which both measuring and drawing use. Populate first offers the text to the
 * glyph effects and, when they decline, draws one textured quad. Both routes go through Place, so
 * alignment, cutting and pixel rounding agree. The best-fit result is kept in mutable fields,
 * because const measuring calls ask for it too.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/GameObject.h"
#include "engine/render/TextEffects.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int Text::effectiveFontSize() const {
    if (!m_bestFit || m_text.empty() || m_fontSize <= m_bestFitMin) return m_fontSize;
    const Rect r = rectTransform()->rect();
    // The numbers are compared before the string, so a resized rectangle costs no text comparison.
    if (m_fitFontSize == m_fontSize && m_fitWidth == r.width && m_fitHeight == r.height && m_fitText == m_text)
        return m_fitSize;
    // Measured at one pixel per unit; a little room is kept for the rounding of larger sizes.
    const auto fits = [&](int size) {
        TextSettings s = SettingsAt(size, m_color, HorizontalOf(m_alignment));
        s.wrapWidth = m_hwrap == HorizontalWrapMode::Wrap ? std::max(1, int(std::floor(r.width))) : 0;
        const Vector2 m = TextCache::Measure(m_text, s);
        return m.x <= r.width * 0.98f && m.y <= r.height * 0.98f;
    };
    // Walks down one size at a time, and the minimum is accepted unmeasured. From 20 with a
    // minimum of 10, sizes 20 to 11 are tried and 10 is returned even if it overflows.
    int size = m_fontSize;
    while (size > m_bestFitMin && !fits(size)) --size;
    m_fitText = m_text;
    m_fitWidth = r.width;
    m_fitHeight = r.height;
    m_fitFontSize = m_fontSize;
    m_fitSize = size;
    return size;
}

TextSettings Text::Settings(float pixelScale) const {
    TextSettings s =
        SettingsAt(std::max(1, int(std::lround(float(effectiveFontSize()) * pixelScale))), m_color, HorizontalOf(m_alignment));
    // A wrap width of 0 means no wrapping, so a very narrow rectangle is held at 1 pixel to keep
    // wrapping on.
    s.wrapWidth = m_hwrap == HorizontalWrapMode::Wrap ? std::max(1, int(std::floor(rectTransform()->rect().width * pixelScale))) : 0;
    return s;
}

float Text::preferredWidth() const {
    if (m_text.empty()) return 0;
    TextSettings s = Settings(1.0f);
    // Width is that of the unwrapped text, whereas preferredHeight keeps the wrap width and so
    // depends on the rectangle's present width.
    s.wrapWidth = 0;
    return TextCache::Measure(m_text, s).x;
}

float Text::preferredHeight() const {
    if (m_text.empty()) return 0;
    return TextCache::Measure(m_text, Settings(1.0f)).y;
}

Color Text::VertexColor() const {
    Color t = tint();
    // Alphas multiply: a text at 0.5 under a tint at 0.5 draws at 0.25.
    return {t.r, t.g, t.b, m_color.a * t.a};
}

namespace {

// Where the laid-out block goes in the rectangle, in whole pixels, and how many of its pixel
// rows show (lines that do not fit a truncating rectangle are cut off).
struct Placement {
    float x = 0, y = 0, w = 0, h = 0;  // local units, (x, y) the bottom-left corner
    float shownPixels = 0;
    bool visible = true;
};

Placement Place(const Rect& rect, TextAnchor alignment, bool truncate, float scale, int width, int height,
                const std::vector<int>& lineBottoms) {
    Placement p;
    p.w = float(width) / scale;
    p.h = float(height) / scale;
    p.shownPixels = float(height);
    // Line bottoms are in pixels, the rectangle in units. With height 50, scale 2 and bottoms 40,
    // 80, 120, the limit is 100.5, so two lines stay: 80 pixels, or 40 units. The half pixel
    // absorbs rounding.
    if (truncate && p.h > rect.height + 0.5f / scale && !lineBottoms.empty()) {
        int keep = 0;
        while (keep < int(lineBottoms.size()) && float(lineBottoms[size_t(keep)]) <= rect.height * scale + 0.5f) ++keep;
        if (keep == 0) {
            p.visible = false;
            return p;
        }
        p.shownPixels = float(lineBottoms[size_t(keep - 1)]);
        p.h = p.shownPixels / scale;
    }
    // Alignment comes after the cut, so a shortened block is centred or bottom-aligned by the
    // height it still shows.
    int hx = HorizontalOf(alignment), vy = VerticalOf(alignment);
    float x = hx == 0 ? rect.xMin() : hx == 1 ? rect.center().x - p.w * 0.5f : rect.xMax() - p.w;
    float y = vy == 0 ? rect.yMax() - p.h : vy == 1 ? rect.center().y - p.h * 0.5f : rect.yMin();
    // Whole pixels keep the glyphs sharp.
    p.x = std::round(x * scale) / scale;
    p.y = std::round(y * scale) / scale;
    return p;
}

}  // namespace

void Text::Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 col) {
    if (m_text.empty() || m_fontSize <= 0) return;
    float scale = DrawContext::PixelScale(mvp);
    if (scale <= 0) return;
    if (PopulateGlyphs(ctx, mvp, col, scale)) return;
    auto r = TextCache::Render(m_text, Settings(scale));
    if (!r->texture) return;
    Placement p = Place(rectTransform()->rect(), m_alignment, m_vwrap == VerticalWrapMode::Truncate, scale, r->width,
                        r->height, r->lineBottoms);
    if (!p.visible) return;
    ctx.Use(r->texture, BlendMode::Alpha);
    // The texture is cut by the same share as the quad, 80 of 120 rows for instance, so the kept
    // lines are not squashed.
    ctx.AddQuad(mvp, {p.x, p.y, p.w, p.h}, {0, 0, 1, p.shownPixels / float(r->height)}, col);
}

bool Text::PopulateGlyphs(DrawContext& ctx, const Matrix4x4& mvp, Color32 col, float scale) {
    const Rect rect = rectTransform()->rect();
    const bool truncate = m_vwrap == VerticalWrapMode::Truncate;
    return m_effects.Draw(gameObject(), ctx, mvp, col, scale, float(effectiveFontSize()), m_text, Settings(scale),
                          [&](const GlyphRun& run) {
                              Placement p = Place(rect, m_alignment, truncate, scale, run.width, run.height, run.lineBottoms);
                              return GlyphBlock{p.x, p.y, p.w, p.h, p.shownPixels, p.visible};
                          });
}

}  // namespace engine::ui
