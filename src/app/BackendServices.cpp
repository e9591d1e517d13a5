/*
 * Carries requests from the shell and the player data to the back end's commands. Event, full
 * synchronisation and inventory calls build a command and hand it to BackendCaller, while the
 * cloud calls go to the cloud service and do nothing when there is none. One object serves both
 * link interfaces, and Install must run before either side can reach it.
 */
#include "app/BackendServices.h"

#include "app/CloudService.h"
#include "app/SondryNativeTools.h"
#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/BackendRequestHandler.h"
#include "backend/CommandManager.h"
#include "backend/FeatureCommands.h"
#include "backend/LifeHackHelper.h"
#include "backend/NetworkHelper.h"
#include "backend/SyncCommands.h"

namespace tamrik {

bool BackendServices::IsThereConnection() { return NetworkHelper::IsThereConnection(); }

void BackendServices::SendEventCommand(const std::string& name, const std::string& value) {
    BackendCaller::Instance().Send(CommandList{std::make_shared<tamrik::SendEventCommand>(name, value)});
}

void BackendServices::SendFocusInCommands() { CommandManager::SendFocusInCommands(); }

void BackendServices::SendFullSync(std::function<void(bool, bool)> onDone) {
    // A callback that can be called whatever happens to the command.
    auto done = std::make_shared<std::function<void(bool, bool)>>(std::move(onDone));
    // The callback sits in shared storage because two places may need it: the command's completion
    // handler and the branch below for a command that could not be created. A plain move into the
    // handler would leave that branch with an empty function.
    CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand([done](bool success, bool chosen) {
        if (*done) (*done)(success, chosen);
    });
    if (!sync) {
        // Without a command the caller hears (false, false) at once, before SendFullSync returns,
        // so onDone must cope with running inside the call.
        if (*done) (*done)(false, false);
        return;
    }
    BackendCaller::Instance().Send(CommandList{sync});
}

void BackendServices::ReloadMapIfNeeded(bool success, bool clientChosen) {
    BackendRequestHandler::ReloadMapIfNeeded(success, clientChosen);
}

bool BackendServices::WaitHackCheck() { return LifeHackHelper::WaitHackCheck(); }

void BackendServices::SendSyncInventory(std::function<void()> onComplete) {
    BackendCaller::Instance().Send(CommandList{std::make_shared<SyncInventoryCommand>(std::move(onComplete))});
}

void BackendServices::UpdateCloudData() {
    if (ICloudService* cloud = SondryNativeTools::Instance().CloudService()) cloud->UpdateCloudData();
}

void BackendServices::SwitchCloudUsers() {
    if (ICloudService* cloud = SondryNativeTools::Instance().CloudService()) cloud->SwitchCloudUsers();
}

void BackendServices::ClearCloudData() {
    // The player's data is wiped: the platform's record goes, and so do the accounts read from
    // it, or the next login would ask for the wiped account again.
    if (ICloudService* cloud = SondryNativeTools::Instance().CloudService()) {
        // Both steps are needed: the first writes to the platform's store, the second resets the
        // users that ActiveCloudUser would otherwise keep returning.
        cloud->ClearCloudData();
        cloud->ForgetUsers();
    }
}

void BackendServices::Install() {
    // A function-local static lives until the process ends, so the raw pointers given to both
    // links stay valid, and a repeated Install sets the same object again.
    static BackendServices services;
    ShellLinks::SetBackend(&services);
    DataLinks::SetBackend(&services);
}

}  // namespace tamrik
