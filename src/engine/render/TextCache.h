// Text laid out and rasterised with SDL_ttf at its on-screen pixel size, cached by (text,
// font, style, pixel size, colour, alignment, wrap width) with the least recently used entry
// dropped first. A label that does not change is not rasterised again; an alpha change never
// rasterises (alpha is applied when drawing). Characters the chosen font lacks come from the
// other built-in font (Latin <-> CJK).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8
};
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
inline int HorizontalOf(TextAnchor a) { return int(a) % 3; }
inline int VerticalOf(TextAnchor a) { return int(a) / 3; }

struct TextSettings {
    std::string font = Font::kLatin;
    int pixelSize = 32;
    FontStyle style = FontStyle::Normal;
    Color color = Color::white();  // red, green and blue are baked in; alpha is not
    int horizontal = 0;            // line alignment: 0 left, 1 centre, 2 right
    int wrapWidth = 0;             // pixels; 0: lines break only at '\n'
    float lineSpacing = 1.0f;
    bool richText = true;
};

struct RenderedText {
    TexturePtr texture;  // null for empty text
    int width = 0;       // pixels
    int height = 0;
    int lines = 0;
    std::vector<int> lineBottoms;  // pixels from the top to each line's bottom
    std::vector<std::string> lineTexts;  // what each line shows, as laid out
};

// One character of a text laid out glyph by glyph, in pixels with y down from the block's
// top-left corner. Glyphs are white in the atlas; `color` is what the character is drawn in.
struct GlyphQuad {
    uint32_t codepoint = 0;
    bool visible = false;  // false for spaces and characters without ink: no quad
    Rect rect;             // the glyph's ink box
    Rect uv;               // its area of the atlas (u right, v down)
    Color color = Color::white();
    int line = 0;
    float penX = 0;        // where the pen stood before the character (kerning applied)
    float advance = 0;     // how far the pen moved past it
    float baseline = 0;
};

struct GlyphRun {
    TexturePtr atlas;  // null when no character has ink
    int width = 0;     // the block, as the label picture of the same text and settings
    int height = 0;
    int lines = 0;
    std::vector<int> lineBottoms;
    std::vector<GlyphQuad> glyphs;  // every character of every line, line breaks left out
};

class TextCache {
public:
    static std::shared_ptr<const RenderedText> Render(const std::string& text, const TextSettings& settings);
    // The same layout as Render, character by character, with the glyphs in an atlas.
    static std::shared_ptr<const GlyphRun> Glyphs(const std::string& text, const TextSettings& settings);
    // The laid-out size in pixels, without rasterising.
    static Vector2 Measure(const std::string& text, const TextSettings& settings);
    // Rasterisations since start (benchmarks and tests check that unchanged text is free).
    static int rasterisedCount();
    static size_t size();
    static void SetCapacity(size_t entries);
    static void Clear();
};

}  // namespace engine
