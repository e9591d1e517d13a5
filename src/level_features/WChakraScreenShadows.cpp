/*
 * Registers the animation event that removes the object, then on each enabling lays the corner
 * objects out against the main camera's view.
 */
#include "level_features/WChakraScreenShadows.h"

#include <functional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

namespace tamrik {

void WChakraScreenShadows::Awake() {
    if (auto* animator = GetComponent<engine::Animator>())
        m_handler = animator->AddEventHandler("DestroyFlash", std::function<void()>([this] { DestroyFlash(); }));
}

void WChakraScreenShadows::OnEnable() {
    engine::GameObject* tagged = engine::GameObject::FindWithTag("MainCamera");
    mainCamera = tagged ? tagged->GetComponent<engine::Camera>() : nullptr;
    engine::Camera* camera = mainCamera.get();
    if (!camera) return;
    // Same order as Corners. Viewport y runs upwards, so {0, 1} is top-left and {1, 0} is
    // bottom-right.
    const engine::Vector3 viewport[4] = {{0, 1, 1}, {1, 1, 1}, {0, 0, 1}, {1, 0, 1}};
    for (size_t i = 0; i < Corners.size(); ++i) {
        engine::GameObject* corner = Corners[i].get();
        if (!corner) continue;
        const engine::Vector3 w = camera->ViewportToWorldPoint(viewport[i]);
        // The camera gives x and y only; each corner keeps its own z and so its depth.
        corner->transform()->setPosition({w.x, w.y, corner->transform()->position().z});
    }
}

void WChakraScreenShadows::DestroyFlash() { engine::Object::Destroy(gameObject()); }

}  // namespace tamrik
