// The font settings that world text and interface text share, and the rasterising settings
// they give at a pixel size.
#pragma once

#include <string>
#include <utility>

#include "engine/render/TextCache.h"

namespace engine {

class TextFont {
public:
    const std::string& font() const { return m_font; }
    void setFont(std::string f) { m_font = std::move(f); }
    int fontSize() const { return m_fontSize; }
    void setFontSize(int s) { m_fontSize = s; }
    FontStyle fontStyle() const { return m_style; }
    void setFontStyle(FontStyle s) { m_style = s; }
    float lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(float s) { m_lineSpacing = s; }

protected:
    explicit TextFont(int fontSize) : m_fontSize(fontSize) {}

    // This font at `pixelSize`, lines aligned by `horizontal` (0 left, 1 centre, 2 right),
    // breaking only at '\n'.
    TextSettings SettingsAt(int pixelSize, Color color, int horizontal) const {
        TextSettings s;
        s.font = m_font;
        s.pixelSize = pixelSize;
        s.style = m_style;
        s.color = color;
        s.horizontal = horizontal;
        s.lineSpacing = m_lineSpacing;
        s.richText = m_rich;
        return s;
    }

    std::string m_font = Font::kLatin;
    int m_fontSize;
    FontStyle m_style = FontStyle::Normal;
    float m_lineSpacing = 1.0f;
    bool m_rich = true;
};

}  // namespace engine
