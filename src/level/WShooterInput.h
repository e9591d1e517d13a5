// Turns the mouse (or the first touch) into aiming, shooting and swapping. Each frame the
// shooter turns toward the pointer; releasing a press on the shooter's touch areas fires; on
// mouse platforms the right button swaps the current and next ball.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace tamrik {

class WShooter;

class WShooterInput : public engine::Component {
public:
    // How long after the swap starts the two balls change places (the swap moment).
    static constexpr float kSwapMoment = 0.12f;

    WShooter* shooter = nullptr;

    void Update() override;
    // A press on the touch areas; one that lands on an interface button (a tutorial's confirm,
    // a dialog's button, the pause button) is the button's, and its release shoots nothing.
    void MouseDown();
    void OnMouseDown() override { MouseDown(); }
    // The release of a press on the touch areas: the shot.
    void MouseUp();
    void OnMouseUp() override { MouseUp(); }
    // Whether an interface button that takes presses lies under the screen point.
    static bool ButtonAt(engine::Vector2 screen);

    // Starts the swap (its animation, its sound, then the change of places).
    static void StartSwap(WShooter* shooter);

private:
    // Where the mouse was when the shooter last followed it: a mouse that has not moved (or
    // not yet come into the window) leaves the aim where it is.
    engine::Vector3 m_lastMouse{};
    bool m_mouseSeen = false;
    bool m_pressOnButton = false;
};

}  // namespace tamrik
