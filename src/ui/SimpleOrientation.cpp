/*
 * Polls the camera's orientation once a frame and writes the transform only when the answer
 * differs from the one last applied. In both components Awake finds the camera and applies once,
 * Update compares, and Apply stores the flag and writes.
 */
#include "ui/SimpleOrientation.h"

#include "app/OrientationManager.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tamrik {

void SimpleOrientationPosition::Awake() {
    m_camera = engine::Camera::main();
    // Applied without comparing, because m_portrait starts as true and Update alone would never
    // place an object created in portrait.
    Apply(OrientationManager::IsPortrait(m_camera.get()));
}

void SimpleOrientationPosition::Update() {
    const bool portrait = OrientationManager::IsPortrait(m_camera.get());
    if (portrait != m_portrait) Apply(portrait);
}

void SimpleOrientationPosition::Apply(bool portrait) {
    m_portrait = portrait;
    transform()->setLocalPosition(portrait ? engine::Vector3{PortraitX, PortraitY, PortraitZ}
                                           : engine::Vector3{LandscapeX, LandscapeY, LandscapeZ});
}

engine::Camera* SimpleOrientationScaler::WatchedCamera() const { return m_camera.get(); }

void SimpleOrientationScaler::Awake() {
    m_camera = engine::Camera::main();
    if (!m_camera)
        for (engine::Camera* c : engine::Camera::allCameras())
            if (c->gameObject()->name() == "UICamera") {
                m_camera = c;
                break;
            }
    // Read before the first Apply, which scales from this base and would otherwise find it zero.
    m_base = transform()->localScale();
    Apply(OrientationManager::IsPortrait(m_camera.get()));
}

void SimpleOrientationScaler::Start() {
    // A text laid out before its first frame keeps the scale its layout gave it.
    auto* memory = gameObject()->GetComponent<ScaleMemory>();
    if (!memory || !gameObject()->GetComponent<engine::ui::Text>() ||
        !gameObject()->GetComponent<engine::ui::RectTransform>())
        return;
    const engine::Vector3 now = transform()->localScale();
    const engine::Vector3 d = now - memory->OriginalLocaleScale;
    // This is a squared length, so 1e-10 means a difference of 0.00001; smaller rounding noise
    // leaves the base alone.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) m_base = now;
}

void SimpleOrientationScaler::Update() {
    const bool portrait = OrientationManager::IsPortrait(m_camera.get());
    if (portrait != m_portrait) Apply(portrait);
}

void SimpleOrientationScaler::Apply(bool portrait) {
    m_portrait = portrait;
    if (m_base.x * m_base.x + m_base.y * m_base.y + m_base.z * m_base.z < 1e-10f || !engine::Camera::main()) return;
    // Computed from the base and not the current scale, so repeated turns don't compound: base 2
    // with Multiplier 1.5 alternates between 2 and 3.
    transform()->setLocalScale(portrait ? m_base : m_base * Multiplier);
}

}  // namespace tamrik
