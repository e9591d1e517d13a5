// The composition root's wiring: each lower layer's links (CoreLinks, ShellLinks, LevelLinks,
// and the player data's shell link) answered by the layers above. The game installs them once
// at start; every reset of the game's state puts them back after the links were reset.
#pragma once

#include "app/ShellBackendLinks.h"

#include "engine/StaticState.h"

namespace tamrik {

// What the back end asks of the layers above, answered by the shell, with the new-version
// dialog of the forced update, the timed events' commands and the chests added.
class GameBackendLinks : public ShellBackendLinks {
public:
    bool MayShowNewVersionDialog() override;
    void ShowNewVersionDialog() override;
    int32_t ChestLevel() override;
    bool IsChestSynced() override;
    void ChestUploaded(int32_t sent) override;
    void SyncChestsFromBackend(int32_t chest) override;
    void ForgetLevelInPlay() override;
    // The events request (with the events made on the device started first) and the star
    // tournament's status.
    void AppendGameStartFeatureCommands(CommandList& batch, bool fromMap, bool levelWinSent) override;
};

class GameLinks {
public:
    static void Install();
};

TAMRIK_RESET_WIRING(GameLinks, GameLinks::Install);

}  // namespace tamrik
