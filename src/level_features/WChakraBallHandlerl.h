// Rides on the chakra fire ball. While it is on the shooter's ball the booster buttons are
// locked; when the fire ball hits, or goes back to a pool unfired, it gives the game back and
// lets the screen's edge shadows go, and a hit also bursts.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace tamrik {

class WChakraBallHandlerl : public engine::Component {
public:
    static constexpr float kExplosionSeconds = 1.0f;
    static constexpr const char* kShadowsOut = "ChakraScreenShadow_Out";

    // The edge shadows it lets go.
    engine::Ref<engine::GameObject> chakraScreenShadows;
    bool shadowsReleased = false;

    // Called with silent set when the fire ball is returned without hitting anything.
    void DoChakraExplosion(bool silent);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tamrik
