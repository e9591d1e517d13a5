// The level scene's dimming panel and score holder. The panel is a black sheet over the
// field, drawn under the display, that shows only when asked; it starts hidden and lets
// touches through.
#pragma once

namespace tamrik {

class BlackPanel;

class LevelPanels {
public:
    static constexpr const char* kPanelLayer = "Dialogs";
    // Adds both to the scene being built; answers the panel.
    static BlackPanel* AddToLevelScene();
};

}  // namespace tamrik
