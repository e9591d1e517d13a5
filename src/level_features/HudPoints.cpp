/*
 * Converts places between screen points and world units according to the root canvas above a
 * transform. Under an overlay canvas the position already is a screen point; anything else goes
 * through the main camera. Without a main camera the coordinates pass through unconverted.
 */
#include "level_features/HudPoints.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace tamrik {

namespace {
engine::ui::Canvas* RootCanvasOf(const engine::Transform* t) {
    // The walk starts at the transform itself, and the nearest canvas answers with its root, so a
    // nested canvas follows the mode of the outermost one.
    for (const engine::Transform* p = t; p; p = p->parent())
        if (auto* canvas = p->gameObject()->GetComponent<engine::ui::Canvas>()) return canvas->rootCanvas();
    return nullptr;
}
}  // namespace

bool HudPoints::OnOverlay(const engine::Transform* t) {
    engine::ui::Canvas* canvas = t ? RootCanvasOf(t) : nullptr;
    return canvas && canvas->isScreenOverlay();
}

engine::Vector3 HudPoints::ScreenPoint(const engine::Transform* t) {
    if (!t) return engine::Vector3::zero();
    const engine::Vector3 p = t->position();
    if (OnOverlay(t)) return {p.x, p.y, 0.0f};
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {p.x, p.y, 0.0f};
    const engine::Vector3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y, 0.0f};
}

engine::Vector3 HudPoints::WorldPoint(const engine::Transform* t, float z) {
    if (!t) return {0.0f, 0.0f, z};
    engine::Vector3 p = t->position();
    if (OnOverlay(t))
        if (engine::Camera* camera = engine::Camera::main()) p = camera->ScreenToWorldPoint({p.x, p.y, 0.0f});
    return {p.x, p.y, z};
}

void HudPoints::PlaceAtScreenPoint(engine::Transform* t, engine::Vector3 screen) {
    if (!t) return;
    // The depth is read before the move because the converted point brings a z of its own.
    const float z = t->position().z;
    if (OnOverlay(t)) {
        t->setPosition({screen.x, screen.y, z});
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    const engine::Vector3 w = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}) : screen;
    t->setPosition({w.x, w.y, z});
}

}  // namespace tamrik
