// The composition root's wiring: each lower layer's links (CoreLinks, ShellLinks, LevelLinks,
// and the player data's shell link) answered by the layers above. The game installs them once
// at start; every reset of the game's state puts them back after the links were reset.
#pragma once

#include "engine/StaticState.h"

namespace tamrik {

class GameLinks {
public:
    static void Install();
};

TAMRIK_RESET_WIRING(GameLinks, GameLinks::Install);

}  // namespace tamrik
