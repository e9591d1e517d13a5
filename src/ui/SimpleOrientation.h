// Template components that switch an object's local position or scale with the screen's
// orientation, with no code in the dialogs: each applies its portrait or landscape values
// when made and again whenever its camera's shape changes. ScaleMemory remembers an object's
// first layout.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace tamrik {

class ScaleMemory : public engine::Component {
public:
    engine::Rect OriginalRect{};
    engine::Vector3 OriginalLocaleScale{1, 1, 1};
    bool Initted = false;
};

class SimpleOrientationPosition : public engine::Component {
public:
    float PortraitX = 0, PortraitY = 0, PortraitZ = 0;
    float LandscapeX = 0, LandscapeY = 0, LandscapeZ = 0;

    void Awake() override;
    void Update() override;
    bool appliedPortrait() const { return m_portrait; }

private:
    void Apply(bool portrait);
    engine::Ref<engine::Camera> m_camera;
    bool m_portrait = true;
};

class SimpleOrientationScaler : public engine::Component {
public:
    float Multiplier = 1.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    engine::Vector3 baseScale() const { return m_base; }

private:
    void Apply(bool portrait);
    engine::Camera* WatchedCamera() const;
    engine::Ref<engine::Camera> m_camera;
    engine::Vector3 m_base{0, 0, 0};
    bool m_portrait = true;
};

}  // namespace tamrik
