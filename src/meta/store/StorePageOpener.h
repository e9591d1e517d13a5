// Puts the coin store page behind the dialog manager's buy-coins opener. Installed by the
// start-up and after every reset of the game's state.
#pragma once

#include "engine/StaticState.h"

namespace tamrik {

class StorePageOpener {
public:
    static void Install();
};

TAMRIK_RESET_WIRING(StorePageOpener, StorePageOpener::Install);

}  // namespace tamrik
