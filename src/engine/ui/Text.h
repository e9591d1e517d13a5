// Interface text: rich text in a font and size (canvas units), aligned in its rectangle,
// wrapped at its width or left to overflow, rasterised at the size it has on screen.
#pragma once

#include <string>

#include "engine/render/TextCache.h"
#include "engine/render/TextEffects.h"
#include "engine/render/TextFont.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public TextFont {
public:
    Text() : TextFont(14) {}

    const std::string& text() const { return m_text; }
    virtual void setText(std::string t) { m_text = std::move(t); }
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a) { m_alignment = a; }
    bool supportRichText() const { return m_rich; }
    void setSupportRichText(bool v) { m_rich = v; }
    // Best fit: the text is laid out at the largest size from its font size down to
    // `minSize` at which it fits its rectangle (wrapped at its width when it wraps).
    bool resizeTextForBestFit() const { return m_bestFit; }
    void setResizeTextForBestFit(bool v) { m_bestFit = v; }
    int resizeTextMinSize() const { return m_bestFitMin; }
    void setResizeTextMinSize(int v) { m_bestFitMin = v; }
    // The size the text is laid out at: its font size, or the best fit's choice.
    int effectiveFontSize() const;
    HorizontalWrapMode horizontalOverflow() const { return m_hwrap; }
    void setHorizontalOverflow(HorizontalWrapMode m) { m_hwrap = m; }
    VerticalWrapMode verticalOverflow() const { return m_vwrap; }
    void setVerticalOverflow(VerticalWrapMode m) { m_vwrap = m; }

    // Laid-out size in canvas units (measured with the font; no rasterising).
    float preferredWidth() const;
    float preferredHeight() const;
    Vector2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }

    // The colour's red, green and blue are baked into the rasterised text; alpha and the
    // transition tint are applied when drawing.
    Color VertexColor() const override;
    void Populate(DrawContext& ctx, const Matrix4x4& mvp, Color32 color) override;
    // Settings for a pixel scale (screen pixels per canvas unit).
    TextSettings Settings(float pixelScale) const;
    // Times the text effects' still result was drawn into a picture (tests, benchmarks).
    int effectBakes() const { return m_effects.bakes(); }

private:
    // Glyph by glyph, through the text effects on the object (false when there are none).
    bool PopulateGlyphs(DrawContext& ctx, const Matrix4x4& mvp, Color32 color, float scale);
    EffectTextDrawer m_effects;

    std::string m_text;
    bool m_bestFit = false;
    int m_bestFitMin = 10;
    // The last best fit: what it was found for, and the size found.
    mutable std::string m_fitText;
    mutable float m_fitWidth = -1, m_fitHeight = -1;
    mutable int m_fitFontSize = -1, m_fitSize = 0;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_hwrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_vwrap = VerticalWrapMode::Truncate;
};

}  // namespace engine::ui
