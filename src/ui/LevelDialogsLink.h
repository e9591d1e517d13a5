// The dialog layer's answers to the level's dialog and canvas links: every call goes to the
// scene's dialog manager (and its animation queue). Installed by the start-up and after every reset of the game's state.
#pragma once

#include "engine/StaticState.h"

namespace tamrik {

class LevelDialogsLink {
public:
    static void Install();
};

TAMRIK_RESET_WIRING(LevelDialogsLink, LevelDialogsLink::Install);

}  // namespace tamrik
