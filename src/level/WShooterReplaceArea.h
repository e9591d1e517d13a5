// The tappable spot of one shooter place: releasing a press on it makes the shooter jump there.
#pragma once

#include "engine/Component.h"

namespace tamrik {

class WShooter;

class WShooterReplaceArea : public engine::Component {
public:
    // Tapping moves the shooter here (false where it stands).
    bool isActive = true;
    WShooter* shooter = nullptr;

    void MouseUp();
    void OnMouseUp() override { MouseUp(); }
};

}  // namespace tamrik
