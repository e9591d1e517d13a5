/*
 * Scales the shared background root from a coroutine, one step per frame, and passes shake
 * requests from an object on to its shaker component.
 */
#include "level_features/WCameraShaker.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "level/WTextureResources.h"

namespace tamrik {

void WCameraShaker::ShakeCamera(int) {}

void WCameraShaker::ShakeCamera(engine::GameObject* shaker, int strength) {
    if (!shaker || !shaker->alive()) return;
    if (auto* component = shaker->GetComponent<WCameraShaker>()) component->ShakeCamera(strength);
}

engine::Routine WCameraShaker::CameraManualZoom(int zoom) {
    if (zoom != 1 && zoom != 2) co_return;
    const float duration = zoom == 1 ? 0.1f : 0.4f;
    float elapsed = 0.0f;
    for (;;) {
        // Looked up again on each frame, so the routine ends quietly once the root is gone.
        WTextureResources* res = WTextureResources::instance();
        engine::Transform* root = res ? res->BkgRoot : nullptr;
        if (!root) co_return;
        // Past the duration both zooms end at exactly 1, so zoom 1 drops from its swollen size.
        if (elapsed > duration) {
            root->setLocalScale({1.0f, 1.0f, 1.0f});
            co_return;
        }
        const float c = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Halfway through, either zoom gives 1.025.
        const float s = zoom == 1 ? 1.0f + 0.05f * c : 1.05f - 0.05f * c;
        root->setLocalScale({s, s, 1.0f});
        co_yield engine::WaitNextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

}  // namespace tamrik
