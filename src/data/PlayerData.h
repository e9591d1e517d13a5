// The player-data layer as a whole.
#pragma once
#include "engine/StaticState.h"

namespace tamrik {

class PlayerData {
public:
    // Closes the database and drops every service, table object and cached value, as at a
    // fresh start (tests; a change of data folder). Installed links stay.
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(PlayerData);

}  // namespace tamrik
