// The swap area on touch devices (and under the mouse: the next ball): releasing a press on it
// starts the swap of the current and next ball.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WShooter;

class WShooterTouchReplace : public engine::Component {
public:
    WShooter* shooter = nullptr;

    void MouseUp();
    void OnMouseUp() override { MouseUp(); }
};

}  // namespace tamrik
