// The back end as the shell and player data reach it: the focus-in batch, full
// synchronisations, inventory uploads and the lives check, all run by the back end's own
// commands. Installed by the HTTP client's start-up once a back end is set; without one the
// plain links answer as an offline game.
#pragma once

#include "app/ShellLinks.h"
#include "data/DataLinks.h"

namespace tamrik {

class BackendServices : public IShellBackend, public IDataBackend {
public:
    bool IsThereConnection() override;
    // One SendEventCommand straight to the back end: no callback, no retry, no queue.
    void SendEventCommand(const std::string& name, const std::string& value) override;
    void SendFocusInCommands() override;
    void SendFullSync(std::function<void(bool success, bool clientChosen)> onDone) override;
    void ReloadMapIfNeeded(bool success, bool clientChosen) override;
    bool WaitHackCheck() override;
    void SendSyncInventory(std::function<void()> onComplete) override;
    // The cloud record follows the account; a wipe of the player's data clears it, in the
    // platform's store and in memory.
    void UpdateCloudData() override;
    void SwitchCloudUsers() override;
    void ClearCloudData() override;

    // Installs these links for the shell and player data.
    static void Install();
};

}  // namespace tamrik
