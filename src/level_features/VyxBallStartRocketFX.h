// The start rocket's explosion: 0.3 s after it appears the delayed destructions are due and
// three homing flyers leave it.
#pragma once

#include "level_features/StartBlastFX.h"

namespace tamrik {

class VyxBallStartRocketFX : public StartBlastFX {
public:
    static constexpr float kDestructionDelay = 0.3f;
    VyxBallStartRocketFX() : StartBlastFX(kDestructionDelay) {}

protected:
    void OnDestructionDue() override;
};

}  // namespace tamrik
