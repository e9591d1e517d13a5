#include "engine/ui/Text.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

TextSettings Text::Settings(float pixelScale) const {
    TextSettings s =
        SettingsAt(std::max(1, int(std::lround(float(m_fontSize) * pixelScale))), m_color, HorizontalOf(m_alignment));
    s.wrapWidth = m_hwrap == HorizontalWrapMode::Wrap ? std::max(1, int(std::floor(rectTransform()->rect().width * pixelScale))) : 0;
    return s;
}

float Text::preferredWidth() const {
    if (m_text.empty()) return 0;
    TextSettings s = Settings(1.0f);
    s.wrapWidth = 0;
    return TextCache::Measure(m_text, s).x;
}

float Text::preferredHeight() const {
    if (m_text.empty()) return 0;
    return TextCache::Measure(m_text, Settings(1.0f)).y;
}

Color Text::VertexColor() const {
    Color t = tint();
    return {t.r, t.g, t.b, m_color.a * t.a};
}

void Text::Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 col) {
    if (m_text.empty() || m_fontSize <= 0) return;
    float scale = DrawContext::PixelScale(mvp);
    if (scale <= 0) return;
    auto r = TextCache::Render(m_text, Settings(scale));
    if (!r->texture) return;
    Rect rect = rectTransform()->rect();
    float w = float(r->width) / scale, h = float(r->height) / scale;
    // Truncating: only the lines that fit the rectangle's height are shown.
    float vTop = 0, vBottom = 1;
    if (m_vwrap == VerticalWrapMode::Truncate && h > rect.height + 0.5f / scale && !r->lineBottoms.empty()) {
        int keep = 0;
        while (keep < int(r->lineBottoms.size()) && float(r->lineBottoms[size_t(keep)]) <= rect.height * scale + 0.5f) ++keep;
        if (keep == 0) return;
        float px = float(r->lineBottoms[size_t(keep - 1)]);
        vBottom = px / float(r->height);
        h = px / scale;
    }
    int hx = HorizontalOf(m_alignment), vy = VerticalOf(m_alignment);
    float x = hx == 0 ? rect.xMin() : hx == 1 ? rect.center().x - w * 0.5f : rect.xMax() - w;
    float y = vy == 0 ? rect.yMax() - h : vy == 1 ? rect.center().y - h * 0.5f : rect.yMin();
    // Whole pixels keep the glyphs sharp.
    x = std::round(x * scale) / scale;
    y = std::round(y * scale) / scale;
    ctx.Use(r->texture, BlendMode::Alpha);
    ctx.AddQuad(mvp, {x, y, w, h}, {0, vTop, 1, vBottom - vTop}, col);
}

}  // namespace engine::ui
