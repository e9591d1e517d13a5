// Puts the star chest and treasure claim pages and the treasure chest popup behind the dialog
// manager's openers. Installed by the start-up and after every reset of the game's state.
#pragma once

#include "engine/StaticState.h"

namespace tamrik {

class ChestPageOpeners {
public:
    static void Install();
};

TAMRIK_RESET_WIRING(ChestPageOpeners, ChestPageOpeners::Install);

}  // namespace tamrik
