// The map screen's side panel per orientation: the canvas's reference resolution, where the
// left panel's buttons gather (top, or bottom when they no longer fit in landscape) and the
// event-time holder's place.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
namespace ui {
class CanvasScaler;
class VerticalLayoutGroup;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class MapUiOrientation : public engine::Component {
public:
    // Scene data; the layout group and the holder may be absent.
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::ui::CanvasScaler> CanvasScaler;
    engine::Ref<engine::ui::VerticalLayoutGroup> LeftVerticalLayoutGroup;
    engine::Ref<engine::ui::RectTransform> EventTimeLeftHolder;

    bool isPortrait = true;
    float baseSpacing = 25.0f;
    engine::Ref<engine::ui::RectTransform> groupRect;
    // The summed heights (with spacing) of the panel's buttons, and the panel's own height.
    float totalHeight = 0.0f;
    float measuredHeight = 0.0f;

    void Awake() override;
    void Update() override;

    // A panel button appears or goes (its height).
    void AddTotalHeight(float height);
    void RemoveTotalHeight(float height);
    void ScaleSpacing(float factor);

private:
    void ApplyOrientationLayout();
    void StartAlignmentCheck();
    engine::Routine LandscapeAlignmentCheck();
};

}  // namespace tamrik
