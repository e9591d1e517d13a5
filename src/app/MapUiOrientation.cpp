/*
 * Applies the portrait or landscape layout at Awake and again whenever Update sees the UI camera's
 * orientation change. Portrait settings take effect at once, while the landscape alignment of the
 * left group is decided a frame later by a routine. That routine compares the running total of
 * button heights with the panel's height, and each added or removed button starts it again.
 */
#include "app/MapUiOrientation.h"

#include <cmath>

#include "app/OrientationManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace tamrik {

namespace {
constexpr float kTopOffsetPortrait = -140.3f;
constexpr float kTopOffsetBottomAligned = -17.0f;

void SetTopOffset(engine::ui::RectTransform* rect, float y) {
    const engine::Vector2 offset = rect->offsetMax();
    rect->setOffsetMax({offset.x, y});
}
}  // namespace

void MapUiOrientation::Awake() {
    isPortrait = OrientationManager::IsPortrait(UICamera.get());
    if (LeftVerticalLayoutGroup) {
        // Replaces the default with the scene's spacing, which ScaleSpacing later uses as its
        // base.
        baseSpacing = LeftVerticalLayoutGroup->spacing();
        groupRect = LeftVerticalLayoutGroup->GetComponent<engine::ui::RectTransform>();
    }
    ApplyOrientationLayout();
}

void MapUiOrientation::Update() {
    const bool portrait = OrientationManager::IsPortrait(UICamera.get());
    if (portrait == isPortrait) return;
    isPortrait = portrait;
    ApplyOrientationLayout();
}

void MapUiOrientation::ApplyOrientationLayout() {
    if (isPortrait) {
        if (CanvasScaler) CanvasScaler->setReferenceResolution({720, 1280});
        if (LeftVerticalLayoutGroup) {
            LeftVerticalLayoutGroup->setChildAlignment(engine::TextAnchor::UpperLeft);
            if (groupRect) SetTopOffset(groupRect.get(), kTopOffsetPortrait);
        }
        if (EventTimeLeftHolder) EventTimeLeftHolder->setAnchoredPosition({-11.3f, -132.1f});
    } else {
        if (CanvasScaler) CanvasScaler->setReferenceResolution({1280, 720});
        if (LeftVerticalLayoutGroup) StartAlignmentCheck();
        if (EventTimeLeftHolder) EventTimeLeftHolder->setAnchoredPosition({-25.0f, -21.5f});
    }
}

void MapUiOrientation::StartAlignmentCheck() {
    // On an inactive object the check is skipped, not postponed; the next orientation or height
    // change asks for it again.
    if (gameObject()->activeInHierarchy()) StartRoutine(LandscapeAlignmentCheck());
}

engine::Routine MapUiOrientation::LandscapeAlignmentCheck() {
    co_yield engine::WaitNextFrame();
    // The screen may have turned during the frame's wait, and the portrait layout must not be
    // overwritten.
    if (isPortrait || !LeftVerticalLayoutGroup) co_return;
    groupRect = LeftVerticalLayoutGroup->GetComponent<engine::ui::RectTransform>();
    if (!groupRect) co_return;
    // Measured once, in landscape, and then kept; a value near zero counts as not yet measured.
    if (std::fabs(measuredHeight) < 0.01f) measuredHeight = groupRect->rect().height;
    if (totalHeight > measuredHeight) {
        // More buttons than fit: they gather at the bottom.
        LeftVerticalLayoutGroup->setChildAlignment(engine::TextAnchor::LowerLeft);
        SetTopOffset(groupRect.get(), kTopOffsetBottomAligned);
    } else {
        LeftVerticalLayoutGroup->setChildAlignment(engine::TextAnchor::UpperLeft);
        SetTopOffset(groupRect.get(), kTopOffsetPortrait);
    }
}

void MapUiOrientation::AddTotalHeight(float height) {
    // Each button counts with one spacing: with spacing 25, four buttons of 100 give 500, which is
    // too much for a panel 480 high.
    totalHeight += (LeftVerticalLayoutGroup ? LeftVerticalLayoutGroup->spacing() : 0.0f) + height;
    StartAlignmentCheck();
}

void MapUiOrientation::RemoveTotalHeight(float height) {
    // The total returns to its earlier value when height and spacing equal those of the matching
    // add.
    totalHeight -= (LeftVerticalLayoutGroup ? LeftVerticalLayoutGroup->spacing() : 0.0f) + height;
    StartAlignmentCheck();
}

void MapUiOrientation::ScaleSpacing(float factor) {
    // Scales the original spacing, so calls do not compound: 25 with factor 0.8 gives 20, however
    // often it is repeated.
    if (LeftVerticalLayoutGroup) LeftVerticalLayoutGroup->setSpacing(baseSpacing * factor);
}

}  // namespace tamrik
