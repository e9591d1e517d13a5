// Text in the world (floating "+N" labels and the like): rich text drawn at its on-screen
// pixel size, on a sorting layer like any renderer. One point of font size is 0.01 world
// units times the character size. Text effects on the object (TextEffects.h) draw it glyph
// by glyph; their distances are in the text's local units.
#pragma once

#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextEffects.h"
#include "engine/render/TextFont.h"

namespace engine {

class TextRenderer : public Renderer, public TextFont {
public:
    TextRenderer();

    const std::string& text() const { return m_text; }
    void setText(std::string t) { m_text = std::move(t); }
    float characterSize() const { return m_characterSize; }
    void setCharacterSize(float s) { m_characterSize = s; }
    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; }
    // Where the object's origin sits on the text block.
    TextAnchor anchor() const { return m_anchor; }
    void setAnchor(TextAnchor a) { m_anchor = a; }
    // Line alignment within the block: 0 left, 1 centre, 2 right.
    int alignment() const { return m_alignment; }
    void setAlignment(int a) { m_alignment = a; }
    bool richText() const { return m_rich; }
    void setRichText(bool r) { m_rich = r; }

    // An estimate of the block's world bounds (no font is opened for it).
    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) override;
    int effectBakes() const { return m_effects.bakes(); }

private:
    EffectTextDrawer m_effects;
    std::string m_text;
    float m_characterSize = 1.0f;
    Color m_color = Color::white();
    TextAnchor m_anchor = TextAnchor::MiddleCenter;
    int m_alignment = 1;
};

// Where a w x h block goes for an anchor, with the origin at (0, 0) and y up.
Rect AnchoredBlock(TextAnchor anchor, float w, float h);

}  // namespace engine
