// The dark corners of the screen while the chakra fire ball is armed. Each time they show, the
// four corners go to the corners of the main camera's view; their closing animation calls
// DestroyFlash at its end.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Camera;
}

namespace tamrik {

class WChakraScreenShadows : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    // Top-left, top-right, bottom-left, bottom-right.
    std::array<engine::Ref<engine::GameObject>, 4> Corners;

    void DestroyFlash();

    void Awake() override;
    void OnEnable() override;

private:
    int m_handler = 0;
};

}  // namespace tamrik
