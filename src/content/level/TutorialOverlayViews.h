// The in-level tutorial overlays on screen: a dark layer with a soft lit hole (the spot), a
// pulsing ring with a pointing hand as the hint, the hint's text and the confirm button. One
// template per overlay, handed to the display. Also the level scene's tutorial manager with its
// dark background (hidden until a tutorial fades it in) and its depth mask.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tamrik {

class TutorialManager;
class WHUD;

class TutorialOverlayViews {
public:
    static constexpr const char* kDarkLayer = "Level/TutorialDark";
    // A dark layer twice the screen's size with a small soft hole, laid so that its texture
    // is never sampled outside its edges wherever the hole goes.
    static constexpr const char* kSpotLayer = "Level/TutorialSpot";
    static constexpr int kSpotLayerSize = 512;
    static constexpr float kSpotHoleRadius = 19.0f;
    static constexpr const char* kHintRing = "Level/TutorialRing";
    static constexpr const char* kHintController = "Level/TutorialHint";
    static constexpr const char* kBackground = "Level/TutorialBackground";
    static constexpr const char* kDepthMask = "Level/TutorialDepthMask";

    // The art, the hint's timeline and the templates. Safe to call more than once.
    static void Register();
    // The display's overlay templates.
    static void AttachTo(WHUD* hud);
    // The level scene's tutorial manager on the object, its background under `parent`.
    static TutorialManager* AddTutorialManager(engine::GameObject* host, engine::Transform* parent);
};

}  // namespace tamrik
