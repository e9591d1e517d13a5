// Canvases: the root of an interface tree and one drawing item. An overlay canvas covers the
// screen in screen points over every camera; a camera canvas covers one camera's view (at
// planeDistance in front of it) and sorts with that camera's other items; a world canvas is
// placed by its own transform. Widgets draw in tree order at the canvas's place. A nested
// canvas that overrides sorting becomes an item of its own.
#pragma once

#include "engine/Registered.h"

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace engine::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Renderer, public Registered<Canvas> {
public:
    Canvas();
    // Found by its kind mark (GameObject::GetComponent).
    using KindMarkOwner = Canvas;
    static constexpr uint8_t kKindMark = KindCanvas;
    // Live canvases on active objects, in creation order.
    static std::vector<Canvas*> Active();
    // The same into `out` (emptied first), for the passes that run every frame.
    static void ActiveInto(std::vector<Canvas*>& out);

    RenderMode renderMode() const { return m_mode; }
    void setRenderMode(RenderMode m) { m_mode = m; }
    Camera* worldCamera() const { return m_camera.get(); }
    void setWorldCamera(Camera* c) { m_camera = c; }
    float planeDistance() const { return m_planeDistance; }
    void setPlaneDistance(float d) { m_planeDistance = d; }
    bool overrideSorting() const { return m_override; }
    void setOverrideSorting(bool v) { m_override = v; }
    // Screen points per canvas unit (set by a CanvasScaler; 1 without one).
    float scaleFactor() const { return m_scaleFactor; }
    void setScaleFactor(float f) { m_scaleFactor = f > 0 ? f : 1.0f; }
    float referencePixelsPerUnit() const { return m_refPpu; }
    void setReferencePixelsPerUnit(float v) { m_refPpu = v; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera pointer events go through: the canvas's camera, else the main camera;
    // null for overlays.
    Camera* eventCamera() const;
    RenderMode effectiveMode() const;
    // For a root canvas (its own root): its mode as drawn (a camera canvas with no camera to be
    // had is an overlay) and, in `camera`, the camera pointer events go through, worked out
    // together. effectiveMode() and eventCamera() ask it of the root canvas.
    RenderMode RootModeAndCamera(Camera*& camera) const;

    // Places a root canvas for its mode and screen size (the layout pass calls it).
    void UpdatePlacement();
    // The same for a canvas known to be a root, with the screen's size given: the layout pass
    // places every root canvas for one screen.
    void PlaceAsRoot(float screenWidth, float screenHeight);

    bool isScreenOverlay() const override;
    bool drawsItself() const override;
    bool DrawnBy(const Camera& camera) const override;
    Rect WorldBounds() const override;
    void Draw(DrawContext& ctx) override;
    void Awake() override;

    // Lays every canvas out now (rectangles, layout groups).
    static void ForceUpdateCanvases();

private:
    RenderMode m_mode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_camera;
    float m_planeDistance = 100.0f;
    bool m_override = false;
    float m_scaleFactor = 1.0f;
    float m_refPpu = 100.0f;
};

class CanvasGroup : public Component {
public:
    CanvasGroup() { addKind(KindCanvasGroup); }
    // Found by its kind mark (GameObject::GetComponent).
    using KindMarkOwner = CanvasGroup;
    static constexpr uint8_t kKindMark = KindCanvasGroup;
    float alpha() const { return m_alpha; }
    void setAlpha(float a) { m_alpha = Mathf::Clamp01(a); }
    bool interactable() const { return m_interactable; }
    void setInteractable(bool v) { m_interactable = v; }
    bool blocksRaycasts() const { return m_blocks; }
    void setBlocksRaycasts(bool v) { m_blocks = v; }
    bool ignoreParentGroups() const { return m_ignoreParents; }
    void setIgnoreParentGroups(bool v) { m_ignoreParents = v; }

    // What the groups above (and on) an object allow.
    static float AlphaFor(GameObject* go);
    static bool InteractableFor(GameObject* go);
    static bool BlocksRaycastsFor(GameObject* go);

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocks = true;
    bool m_ignoreParents = false;
};

// Lets a canvas take pointer events; switched off, its widgets are not hit.
class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics() const { return m_ignoreReversed; }
    void setIgnoreReversedGraphics(bool v) { m_ignoreReversed = v; }

private:
    bool m_ignoreReversed = true;
};

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

// Sets its canvas's scale factor: a constant, or the screen's size against a reference
// resolution, matching width (0) or height (1) or a blend of the two in log space.
class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode() const { return m_mode; }
    void setUiScaleMode(ScaleMode m) { m_mode = m; }
    float scaleFactor() const { return m_scale; }
    void setScaleFactor(float s) { m_scale = s; }
    Vector2 referenceResolution() const { return m_reference; }
    void setReferenceResolution(Vector2 r) { m_reference = r; }
    ScreenMatchMode screenMatchMode() const { return m_match; }
    void setScreenMatchMode(ScreenMatchMode m) { m_match = m; }
    float matchWidthOrHeight() const { return m_weight; }
    void setMatchWidthOrHeight(float w) { m_weight = Mathf::Clamp01(w); }
    float referencePixelsPerUnit() const { return m_refPpu; }
    void setReferencePixelsPerUnit(float v) { m_refPpu = v; }

    // The factor for a screen size.
    float ComputeScale(float screenWidth, float screenHeight) const;
    void Apply();
    // Sets the factor of `canvas`, a root canvas on this object, for the screen size given
    // (the layout pass reads the screen once for every canvas).
    void ApplyToRoot(Canvas& canvas, float screenWidth, float screenHeight) const;

private:
    ScaleMode m_mode = ScaleMode::ConstantPixelSize;
    float m_scale = 1.0f;
    Vector2 m_reference{720, 1280};
    ScreenMatchMode m_match = ScreenMatchMode::MatchWidthOrHeight;
    float m_weight = 0.0f;
    float m_refPpu = 100.0f;
    // The last blended scale worked out, with what it was worked out from.
    struct Blend {
        bool valid = false;
        float w = 0, h = 0;
        Vector2 reference;
        float weight = 0;
        float scale = 1;
    };
    mutable Blend m_lastBlend;
};

}  // namespace engine::ui
