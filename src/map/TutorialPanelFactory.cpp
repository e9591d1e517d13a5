/*
 * Puts a tutorial text panel over the map and animates its entrance. CreateMapTutorialPanel copies
 * the template, lets the panel script arrange text, button and arrow, then either shows the panel
 * at full size or leaves it small and enables TutorialPanelShow, whose Update grows it and then
 * switches itself off. The canvas rescale and the arrow's final placement come last, because
 * scaling the canvas moves the arrow.
 */
#include "map/TutorialPanelFactory.h"

#include <algorithm>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "map/MapManager.h"
#include "ui/BrizoTutorialPanelScript.h"

namespace tamrik {

using namespace engine;

void TutorialPanelShow::Update() {
    // Clamped to kSeconds, so t ends at 1 and the last step lands on the full scale however long
    // that frame took.
    m_elapsed = std::min(m_elapsed + Time::deltaTime(), kSeconds);
    const float t = m_elapsed / kSeconds;
    // A small overshoot before it settles.
    const float s = 0.01f + (kFullScale - 0.01f) * (t < 0.8f ? t / 0.8f * 1.15f : 1.15f - 0.15f * (t - 0.8f) / 0.2f);
    // From 0.01 the scale rises to 0.01 + 0.005 x 1.15 = 0.01575 at t = 0.8 (0.2 s in), then falls
    // back to 0.015 at t = 1.
    transform()->setLocalScale({s, s, s});
    // Reached in each frame of the growth, so EnablePanel has to bear repeated calls.
    if (auto* panel = GetComponent<BrizoTutorialPanelScript>()) panel->EnablePanel();
    // Enabling the component again replays the growth, since OnEnable sets the time back to 0.
    if (m_elapsed >= kSeconds) setEnabled(false);
}

GameObject* TutorialPanelFactory::CreateMapTutorialPanel(TutorialManager*, const std::string& textKey, Vector3 position,
                                                         std::function<void()>, bool showContinueButton, bool instant,
                                                         int, bool showArrow, Vector3 arrowPosition, float arrowAngle,
                                                         int) {
    Template* t = Templates::Find(kLongPanel);
    if (!t) {
        LogManager::Error(LogTags::TUTORIAL, "The tutorial panel template {0} is missing", kLongPanel);
        return nullptr;
    }
    // Only x and y come from the caller; the depth is fixed at -9.
    GameObject* go = Instantiate(*t, Vector3{position.x, position.y, -9.0f}, Quaternion::identity());
    auto* panel = go->GetComponent<BrizoTutorialPanelScript>();
    // Without the panel script the copy goes back as instantiated, neither arranged nor scaled.
    if (!panel) return go;
    if (panel->DialogCanvas)
        if (auto* raycaster = panel->DialogCanvas->GetComponent<ui::GraphicRaycaster>()) raycaster->setEnabled(true);
    MapManager* map = MapManager::GetCurrentMapManager();
    panel->ArrangePanel(textKey, showContinueButton, map && map->UiCamera ? map->UiCamera.get() : nullptr, showArrow,
                        arrowPosition, arrowAngle);
    auto* show = go->GetComponent<TutorialPanelShow>();
    if (instant) {
        if (show) show->setEnabled(false);
        go->transform()->setLocalScale({0.015f, 0.015f, 0.015f});
        panel->EnablePanel();
    } else {
        go->transform()->setLocalScale({0.01f, 0.01f, 0.01f});
        if (show) show->setEnabled(true);
    }
    if (panel->DialogCanvas) {
        Transform* c = panel->DialogCanvas->transform();
        // Scales the canvas inside the panel, so it multiplies with the root scale that the pop-in
        // drives.
        c->setLocalScale(c->localScale() * 1.1f);
    }
    // The rescale moved the arrow with its panel; it points where it was asked to.
    if (arrowPosition.sqrMagnitude() >= 1e-10f && panel->Arrow && panel->Arrow->transform()->parent())
        panel->Arrow->transform()->parent()->setPosition(arrowPosition);
    return go;
}

}  // namespace tamrik
