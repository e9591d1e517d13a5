/*
 * Decides which commands go into a batch and remembers in static flags what earlier batches
 * carried. The Send methods look for a back end before building, so an offline call leaves the
 * flags alone; otherwise the built list goes to BackendCaller. While the clock is not set or the
 * hack check is pending, a game start sends only a short batch, and the ping's healthy answer
 * leads through SendGameStartCommandsAfterPing to the full one.
 */
#include "backend/CommandManager.h"

#include "backend/AccountCommands.h"
#include "backend/BackendCaller.h"
#include "backend/SupportCommands.h"
#include "backend/BackendLinks.h"
#include "backend/InfoCommands.h"
#include "backend/LifeHackHelper.h"
#include "backend/PingCommand.h"
#include "backend/SyncCommands.h"
#include "core/LogManager.h"
#include "core/SondryDateTime.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"

namespace tamrik {

namespace {
// Without a back end set the game runs offline and its batches go nowhere; what they would
// carry stays unsynced for the next launch with one.
bool Offline() {
    if (!BackendCaller::RootPoint().empty()) return false;
    LogManager::Debug(LogTags::BackendCaller, "No back end is set: the batch is not sent");
    return true;
}
}  // namespace

CommandList CommandManager::BuildGameStartCommands(bool& send) {
    send = false;
    CommandList batch;
    // Returning with `send` still false means nothing goes out; once it is true, the batch is
    // handed to BackendCaller even if it ends up empty.
    if (LifeHackHelper::IsHacked()) return batch;
    IBackendLinks& links = BackendLinks::Get();
    const bool fromMap = links.IsPreviousSceneMap();
    // Coming from the map scene clears the flag, so the uploads below are considered again.
    // Otherwise an earlier level-win batch keeps them out of this one.
    if (fromMap) s_levelWinSent = false;
    else if (!links.IsMapSceneCurrent()) return batch;
    send = true;
    if (!SondryDateTime::IsSet() || LifeHackHelper::WaitHackCheck()) {
        // The ping's healthy answer sends the full batch.
        s_getInfoSent = true;
        // Cleared so that SendGameStartCommandsAfterPing lets the full batch through;
        // s_getInfoSent stays true so that batch does not ask for the server information twice.
        s_fullBatchSent = false;
        batch.push_back(std::make_shared<GetInfoCommand>());
        batch.push_back(std::make_shared<PingCommand>());
        return batch;
    }
    if (!s_getInfoSent) batch.push_back(std::make_shared<GetInfoCommand>());
    if (!s_levelWinSent) {
        auto levels = std::make_shared<SyncLevelCommand>();
        if (levels->ShouldPerformed()) batch.push_back(levels);
        if (SyncInventoryCommand::ShouldPerformed()) batch.push_back(std::make_shared<SyncInventoryCommand>());
    }
    if (!links.IsChestSynced()) batch.push_back(std::make_shared<SyncChestCommand>());
    // A daily bonus taken on the device but not yet answered goes again.
    if (DailyBonusLink::Get().IsDailyBonusWaitingForClaim()) batch.push_back(std::make_shared<DailyClaimCommand>());
    links.AppendGameStartFeatureCommands(batch, fromMap, s_levelWinSent);
    // The device's login id, registered once per device: the stable device identifier is what
    // is compared, the sent text carries a fresh suffix every time.
    const std::string& device = engine::Application::deviceUniqueIdentifier();
    if (!fromMap && UserIdHelper::Instance().UserId() > 0 && AutoLoginIdCommand::IsNeeded(device))
        batch.push_back(std::make_shared<AutoLoginIdCommand>(links.AutoLoginId(), device));
    // Both flags count for one full batch only: the next one asks and uploads again, unless a
    // batch sent in between raises them.
    s_getInfoSent = false;
    s_levelWinSent = false;
    s_fullBatchSent = true;
    // Kept together with the flag: after a full batch at focus count 3, a ping answered at count 3
    // sends nothing more, while one answered at count 4 does.
    s_fullBatchFocus = links.FocusCounter();
    return batch;
}

void CommandManager::SendGameStartCommands() {
    if (Offline()) return;
    bool send = false;
    CommandList batch = BuildGameStartCommands(send);
    if (send) BackendCaller::Instance().Send(std::move(batch));
}

void CommandManager::SendGameStartCommandsAfterPing() {
    if (s_fullBatchSent && s_fullBatchFocus == BackendLinks::Get().FocusCounter()) {
        LogManager::Debug(LogTags::BackendCaller, "The game-start batch went out already");
        return;
    }
    SendGameStartCommands();
}

CommandList CommandManager::BuildFocusInCommands() {
    s_getInfoSent = true;
    CommandList batch{std::make_shared<GetInfoCommand>()};
    // The ping is left out only when the device is both hacked and restored; either one alone
    // still sends it.
    if (!(LifeHackHelper::IsHacked() && LifeHackHelper::IsRestored())) batch.push_back(std::make_shared<PingCommand>());
    return batch;
}

void CommandManager::SendFocusInCommands() {
    if (Offline()) return;
    BackendCaller::Instance().Send(BuildFocusInCommands());
}

CommandList CommandManager::BuildLevelWinCommands() {
    // Raised even when neither upload turns out to be needed; LevelWinUploadFailed takes it back.
    s_levelWinSent = true;
    CommandList batch;
    auto levels = std::make_shared<SyncLevelCommand>();
    levels->fromLevelWin = true;
    if (levels->ShouldPerformed()) batch.push_back(levels);
    if (SyncInventoryCommand::ShouldPerformed()) batch.push_back(std::make_shared<SyncInventoryCommand>());
    BackendLinks::Get().AppendLevelWinFeatureCommands(batch);
    return batch;
}

void CommandManager::SendLevelWinCommands() {
    if (Offline()) return;
    BackendCaller::Instance().Send(BuildLevelWinCommands());
}

void CommandManager::ResetStatics() {
    s_getInfoSent = false;
    s_levelWinSent = false;
    s_fullBatchSent = false;
    s_fullBatchFocus = 0;
}

}  // namespace tamrik
