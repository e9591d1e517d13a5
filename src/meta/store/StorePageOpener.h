// Gives the map's coin panel the store's free-coins question. Installed by the start-up and after
// every reset of the game's state (the page itself opens through the meta link).
#pragma once

#include "engine/StaticState.h"

namespace tamrik {

class StorePageOpener {
public:
    static void Install();
};

TAMRIK_RESET_WIRING(StorePageOpener, StorePageOpener::Install);

}  // namespace tamrik
