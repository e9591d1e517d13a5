// The start bomb's explosion: 0.2 s after it appears the delayed destructions are due.
#pragma once

#include "level_features/StartBlastFX.h"

namespace tamrik {

class VyxBallStartBombFX : public StartBlastFX {
public:
    static constexpr float kDestructionDelay = 0.2f;
    VyxBallStartBombFX() : StartBlastFX(kDestructionDelay) {}
};

}  // namespace tamrik
