// Immediate-mode labels over everything: code calls Label each frame it wants the label
// shown (from Update or LateUpdate); the labels of a frame are drawn after its overlay
// canvases and forgotten when the next frame starts. Rectangles are in screen points with
// the origin at the top-left, as immediate-mode interface code counts them.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/render/TextCache.h"

namespace engine {

class DrawContext;

struct GuiStyle {
    std::string font = Font::kLatin;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Room kept free inside the rectangle: left, right, top, bottom.
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool wordWrap = false;
    bool richText = true;
};

class GuiOverlay {
public:
    static void Label(Rect rect, const std::string& text, const GuiStyle& style = GuiStyle{});
    // How many labels wait for this frame's drawing.
    static int pendingCount();

    // Engine use: draws the frame's labels into a context whose target is `scale` pixels per
    // screen point.
    static void Draw(DrawContext& ctx, float scale);
};

}  // namespace engine
