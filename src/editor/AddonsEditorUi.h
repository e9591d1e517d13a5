// The add-ons editor's scene: the level in the lower 720 pixels of a 1920 x 1080 screen (the
// camera's view), the level, zoom and add-on fields, the palette and the buttons above it.
#pragma once

namespace tamrik {

class AddonsEditorUi {
public:
    static constexpr const char* kName = "AddonsEditor";
    static constexpr int kPaletteCells = 24;
    static void Register();
    static void Build();
};

}  // namespace tamrik
