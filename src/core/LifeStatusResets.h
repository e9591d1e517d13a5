// What the clocks ask of the lives store: end an unlimited-life period when the clock was
// moved back, and restart the count of lives earned by waiting when a server time arrives.
// The player-data layer installs its lives helper here; with none installed there are no
// lives to reset.
#pragma once

#include "engine/StaticState.h"

namespace tamrik {

class ILifeStatusResets {
public:
    virtual ~ILifeStatusResets() = default;
    virtual void ResetUnlimitedLife() = 0;
    virtual void ResetEarnedLifeCount() = 0;
};

class LifeStatusResets {
public:
    static ILifeStatusResets* Installed() { return s_installed; }
    static void Install(ILifeStatusResets* resets) { s_installed = resets; }
    static void ResetStatics() { s_installed = nullptr; }

private:
    static inline ILifeStatusResets* s_installed = nullptr;
};

TAMRIK_RESET_STATICS(LifeStatusResets);

}  // namespace tamrik
