/*
 * Sends the ping and acts on what its answer says about this device's state. A successful reply
 * first carries out the orders in the answer's command bits, then checks the earned lives if that
 * feature is on, and last compares device and sync ids in SyncHealthCheck. The outcome is either
 * the game-start commands or a full synchronisation, or neither when an early return applies. A
 * failed ping goes offline and may be sent again after a pause.
 */
#include "backend/PingCommand.h"

#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/BackendRequestHandler.h"
#include "backend/CommandManager.h"
#include "backend/LifeHackHelper.h"
#include "core/LogManager.h"
#include "core/SondryDateTime.h"
#include "core/Task.h"
#include "data/FastPropertiesHelper.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/UserIdHelper.h"
#include "data/WPlayerPrefs.h"
#include "engine/Time.h"

namespace tamrik {

pb::GenericMessage PingCommand::CreateBackendGenericMessage() {
    // From here until a ping passes the lives check, LifeHackHelper counts the ping as unanswered,
    // which WaitHackCheck reports while the check is on.
    LifeHackHelper::PingSent();
    focusCounter = BackendLinks::Get().FocusCounter();
    return NewGenericMessage(pb::PING_MSG);
}

void PingCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::optional<pb::PingResponseMessage> answer;
    if (message) answer = *static_cast<pb::PingResponseMessage*>(message.get());
    // The reply gets the counter noted when the request was built, so it can tell whether the
    // focus changed while the ping was under way.
    reply = std::make_shared<PingReply>(this, ResultCodesExtension::AsReplyReason(resultCode), std::move(answer), focusCounter);
}

void PingCommand::FailedAndNoReply(bool) {
    reply = std::make_shared<PingReply>(this, ReplyReason::FailedAndNoReply, std::nullopt, focusCounter);
    reply->PerformFailureOperation();
}

void PingReply::PerformSuccessOperation() {
    const int32_t current = BackendLinks::Get().FocusCounter();
    LogManager::Debug(LogTags::PingReply, "Ping reply: Req: {0} / Res: {1}", m_focusCounter, current);
    if (m_focusCounter != current) {
        LogManager::Debug(LogTags::PingReply, "Response is not in the same focus counter.");
        return;
    }
    const pb::PingResponseMessage answer = m_answer.value_or(pb::PingResponseMessage{});
    // Each order is its own bit and they can be combined; two set bits carry out both orders in
    // one reply.
    const int32_t orders = answer.command();
    if (orders & PingCommand::kForcedLogBit) {
        LogManager::Debug(LogTags::PingReply, "Forced log requested.");
        BackendLinks::Get().ForcedLogTicket();
    }
    if (orders & PingCommand::kClearCloudBit) {
        LogManager::Debug(LogTags::PingReply, "Clear cloud data requested.");
        BackendLinks::Get().ClearCloudData();
    }
    // Both settings are written on every processed reply, so a cleared bit switches the feature
    // off again.
    LifeHackHelper::SetFeatureFlagLifeHack((orders & PingCommand::kLifeHackBit) != 0);
    WPlayerPrefs::SetPrefInt("NotificationsFlag", (orders & PingCommand::kNotificationsBit) ? 1 : 0);

    if (!LifeHackHelper::FeatureFlagLifeHack()) {
        LogManager::Debug(LogTags::PingReply, "LifeHack control is disabled by backend.");
        // With the check off the earned lives are not judged, and the server time is accepted
        // directly.
        SyncHealthCheck(answer);
        return;
    }
    (void)LifeStatusHelper::Instance().CurrentLifeData();
    // A held report stops the reply here: the server time is not updated and no further full
    // synchronisation is requested.
    if (LifeHackHelper::IsHacked() && !LifeHackHelper::NeedHackCheck) {
        LogManager::Debug(LogTags::PingReply, "Previous hack check is on, no need to process this ping reply.");
        return;
    }
    // This must come before SyncHealthCheck, which resets the earned life count and records the
    // new server time.
    const bool valid = LifeStatusHelper::Instance().CheckEarnedLifeCountIsValid(answer.servertime());
    // A valid count also clears an old report and marks the ping as answered; an invalid one files
    // a report with the current level.
    LifeHackHelper::Hacked(!valid);
    if (valid) {
        SyncHealthCheck(answer);
        return;
    }
    LogManager::Warning(LogTags::PingReply, "Full sync is needed because of life hack.");
    RequestFullSync();
}

void PingReply::SyncHealthCheck(const pb::PingResponseMessage& answer) {
    // The time is updated ahead of the returns below, so it is recorded even when the id
    // comparisons are skipped.
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(answer.servertime(), std::nullopt);
    // Soon after a delta inventory synchronisation neither the ids are compared nor the game-start
    // commands sent.
    if (engine::Time::realtimeSinceStartup() - InventoryHelper::DeltaInventorySyncTimeStamp < PingCommand::kDeltaQuietSeconds)
        return;
    const std::string& myDevice = UserIdHelper::Instance().DeviceId();
    // The device comparison needs a known local id, and kSkipDevice from the server turns it off;
    // in both cases the sync ids decide.
    if (!myDevice.empty() && answer.lastdeviceid() != PingCommand::kSkipDevice && answer.lastdeviceid() != myDevice) {
        LogManager::Debug(LogTags::PingReply, "Full sync is needed, because devideId is different. MyDeviceId:{0}, ServerDeviceId:{1}",
                          myDevice, answer.lastdeviceid());
        RequestFullSync();
        return;
    }
    const int32_t local = FastPropertiesHelper::Instance().SyncId();
    if (IsSyncIdHealthy(local, answer.syncid())) {
        LogManager::Debug(LogTags::PingReply, "Ping is healthy, send start commands.");
        // This is the only path in the reply that sends the game-start commands; a difference in
        // device or sync id asks for a full synchronisation instead.
        CommandManager::SendGameStartCommandsAfterPing();
        return;
    }
    LogManager::Debug(LogTags::PingReply, "Full sync is needed, because syncId is different.MySyncId:{0}, ServerSyncId:{1}", local,
                      answer.syncid());
    RequestFullSync();
}

void PingReply::RequestFullSync() {
    // When the link supplies no command, nothing is sent.
    if (CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand(&BackendRequestHandler::ReloadMapIfNeeded))
        BackendCaller::Instance().Send(CommandList{sync});
}

namespace {
engine::Routine PingAgainRoutine() {
    // The pause is in real seconds, so it does not depend on the game's time scale.
    co_yield engine::WaitRealSeconds(0.5);
    BackendCaller::Instance().Send(CommandList{std::make_shared<PingCommand>()});
}
}  // namespace

void PingReply::PerformFailureOperation() {
    SondryDateTime::GoOffline();
    SondryDateTime::RecordTime(std::nullopt);
    // In a series of failures the first and second each start another ping and the third starts
    // none. A lives check that gets a result sets the count back to 0.
    if (LifeHackHelper::PingFailed()) Task(PingAgainRoutine(), true, LifeTime::App);
}

}  // namespace tamrik
