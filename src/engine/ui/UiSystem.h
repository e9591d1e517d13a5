// The interface's place in the frame: the canvases are laid out (scalers, placement,
// rectangles, layout groups) at the start of the frame before pointer events are sent, and
// again before drawing when something changed since. A pass whose interface has not changed
// (no watched transform moved, no rectangle changed, nothing switched on, off, added or
// removed, no canvas resized) is skipped; one in which only rectangles were resized (or given
// new anchors or pivots) lays out what those rectangles hold and nothing else.
#pragma once

namespace engine::ui {

class UiSystem {
public:
    static void EnsureInstalled();
    // Lays every canvas out now.
    static void LayoutAll();
    // The same, skipped when nothing has changed since the last pass.
    static void LayoutIfChanged();
    // Passes that laid the trees out, whole or in part, so far (tests and benchmarks).
    static int layoutPasses();
};

}  // namespace engine::ui
