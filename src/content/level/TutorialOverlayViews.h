// The in-level tutorial overlays on screen: a dark layer with a soft lit hole (the spot), a
// pulsing ring with a pointing hand as the hint, the hint's text and the confirm button. One
// template per overlay, handed to the display.
#pragma once

namespace tamrik {

class WHUD;

class TutorialOverlayViews {
public:
    static constexpr const char* kDarkLayer = "Level/TutorialDark";
    static constexpr const char* kHintRing = "Level/TutorialRing";
    static constexpr const char* kHintController = "Level/TutorialHint";

    // The art, the hint's timeline and the templates. Safe to call more than once.
    static void Register();
    // The display's overlay templates.
    static void AttachTo(WHUD* hud);
};

}  // namespace tamrik
