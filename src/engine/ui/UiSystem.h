// The interface's place in the frame: every canvas is laid out (scalers, placement,
// rectangles, layout groups) at the start of the frame before pointer events are sent, and
// again before drawing.
#pragma once

namespace engine::ui {

class UiSystem {
public:
    static void EnsureInstalled();
    static void LayoutAll();
};

}  // namespace engine::ui
