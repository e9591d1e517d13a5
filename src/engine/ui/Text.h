// Interface text: rich text in a font and size (canvas units), aligned in its rectangle,
// wrapped at its width or left to overflow, rasterised at the size it has on screen.
#pragma once

#include <string>

#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    const std::string& text() const { return m_text; }
    virtual void setText(std::string t) { m_text = std::move(t); }
    const std::string& font() const { return m_font; }
    void setFont(std::string f) { m_font = std::move(f); }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int s) { m_fontSize = s; }
    FontStyle fontStyle() const { return m_style; }
    void setFontStyle(FontStyle s) { m_style = s; }
    TextAnchor alignment() const { return m_alignment; }
    void setAlignment(TextAnchor a) { m_alignment = a; }
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s) { m_lineSpacing = s; }
    bool supportRichText() const { return m_rich; }
    void setSupportRichText(bool v) { m_rich = v; }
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

private:
    std::string m_text;
    std::string m_font = Font::kLatin;
    int m_fontSize = 14;
    FontStyle m_style = FontStyle::Normal;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_lineSpacing = 1.0f;
    bool m_rich = true;
    HorizontalWrapMode m_hwrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_vwrap = VerticalWrapMode::Truncate;
};

}  // namespace engine::ui
