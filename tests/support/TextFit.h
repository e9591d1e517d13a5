// Lays out the interface texts on show under an object as the renderer does (font, size, wrap
// at the rectangle's width, alignment) and reports each one that a player would see broken:
// lines cut off or spilling out of the text's rectangle, a word wider than it, a text block
// that runs over the edge of the plate or panel it stands on, leaves the screen, or lies under
// a picture or another text drawn after it. Everything is compared in screen pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace testing_support {

struct TextMisfit {
    std::string path;  // the text's object path
    std::string text;  // what it shows
    std::string why;   // what is wrong, with the sizes
};

// Screen-pixel boxes (x, y the bottom-left corner).
struct ScreenBox {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
};

struct TextFitOptions {
    // Pixels a block may run over its box (anti-aliased edges, rounding).
    float tolerance = 2.0f;
    // Share of a text block another graphic may cover before it counts as covered.
    float coverShare = 0.04f;
    // Paths (or path prefixes) whose texts are not checked against pictures over them: a
    // deliberate badge on a corner, say. Each entry says why in the test that passes it.
    std::vector<std::string> coverAllowed;
};

// Every misfit under `root` (its active texts with something to show).
std::vector<TextMisfit> CheckTexts(engine::GameObject* root, const TextFitOptions& options = {});
// The misfits as lines for a failure message.
std::string Describe(const std::vector<TextMisfit>& misfits);
// Where a text's laid-out block stands on the screen (empty box for a hidden text).
ScreenBox TextBlockOnScreen(engine::GameObject* text);
// The screen box of a rectangle transform.
ScreenBox RectOnScreen(engine::GameObject* go);

}  // namespace testing_support
