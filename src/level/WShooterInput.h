// Turns the mouse (or the first touch) into aiming, shooting and swapping. Each frame the
// shooter turns toward the pointer; releasing a press on the shooter's touch areas fires; on
// mouse platforms the right button swaps the current and next ball.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WShooter;

class WShooterInput : public engine::Component {
public:
    // How long after the swap starts the two balls change places (the swap moment).
    static constexpr float kSwapMoment = 0.12f;

    WShooter* shooter = nullptr;

    void Update() override;
    // The release of a press on the touch areas: the shot.
    void MouseUp();
    void OnMouseUp() override { MouseUp(); }

    // Starts the swap (its animation, its sound, then the change of places).
    static void StartSwap(WShooter* shooter);
};

}  // namespace tamrik
