#include "meta/events/EventCommands.h"

#include <optional>
#include <vector>

#include "backend/BackendLinks.h"
#include "core/LogManager.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

namespace {
template <class C>
void Finish(C* command, bool success) {
    command->Call(success);
}

// The map's job that announces an event of the type, if it has one.
std::optional<DialogManager::MapQueuedJob> NewsJob(int32_t type) {
    using Q = DialogManager::MapQueuedJob;
    switch (type) {
        case GeneralEventManager::STAR_TOURNAMENT: return Q::TournamentInfo;
        case GeneralEventManager::MAP_TREASURE: return Q::TreasureOnMapStart;
        case GeneralEventManager::CROWN_RUSH: return Q::CrownInfo;
        case GeneralEventManager::FORTUNE_WHEEL: return Q::FortuneWheelNews;
        case GeneralEventManager::DAILY_CHALLENGE: return Q::DailyChallengeNews;
        default: return std::nullopt;
    }
}
}  // namespace

// ---- events ----

void GetEventsCommand::PrepareEventsRequest() {
    GeneralEventManager& hub = GeneralEventManager::Instance();
    // Every member's copy from the last logout comes back for the same player.
    StatefulEventManager::InsertTempEvents(StarTournamentEventManager::KeyName_, GeneralEventManager::STAR_TOURNAMENT);
    StatefulEventManager::InsertTempEvents(DailyChallengeEventManager::KeyName_, GeneralEventManager::DAILY_CHALLENGE);
    StatefulEventManager::InsertTempEvents(FortuneWheelEventManager::KeyName_, GeneralEventManager::FORTUNE_WHEEL);
    StatefulEventManager::InsertTempEvents(TreasureEventManager::KeyName_, GeneralEventManager::MAP_TREASURE);
    if (auto* tournament = static_cast<StarTournamentEventManager*>(hub.Peek(GeneralEventManager::STAR_TOURNAMENT))) {
        if (tournament->Status() == StatefulEventManager::StatusClaimed)
            hub.ResetAndRemoveEvent(GeneralEventManager::STAR_TOURNAMENT, tournament->EventId);
        else tournament->PrepareDisplay();
    }
    hub.ProcessEligibleEvents(GeneralEventManager::STAR_TOURNAMENT);
    for (int32_t type : {GeneralEventManager::SPECIAL_PACKAGE, GeneralEventManager::MAP_TREASURE, GeneralEventManager::DAILY_CHALLENGE,
                         GeneralEventManager::FORTUNE_WHEEL})
        hub.ProcessEligibleEvents(type);
}

pb::GenericMessage GetEventsCommand::CreateBackendGenericMessage() {
    focusCounter = BackendLinks::Get().FocusCounter();
    return NewGenericMessage(pb::GET_EVENTS_MSG);
}

void GetEventsCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::optional<pb::GetEventsResponseMessage> answer;
    if (message) answer = *static_cast<pb::GetEventsResponseMessage*>(message.get());
    reply = std::make_shared<GetEventsReply>(this, ResultCodesExtension::AsReplyReason(resultCode), std::move(answer));
}

void GetEventsCommand::FailedAndNoReply(bool) { Call(false); }

void GetEventsCommand::Call(bool success) {
    if (!m_callback) return;
    auto cb = std::move(m_callback);
    m_callback = nullptr;
    cb(success);
}

void GetEventsReply::PerformSuccessOperation() {
    auto* cmd = static_cast<GetEventsCommand*>(command);
    if (!m_answer || cmd->focusCounter != BackendLinks::Get().FocusCounter()) {
        Finish(cmd, false);
        return;
    }
    std::vector<pb::EventData> events(m_answer->events().begin(), m_answer->events().end());
    LogManager::Debug(LogTags::Events, "The back end sent {0} events", int(events.size()));
    bool stored = true;
    const std::vector<int32_t> taken = EventDataHelper::Instance().UpdateEventsFromBackend(events, &stored);
    // The reply may land after the map's start-up jobs ran: the news of an event that is new
    // or changed waits on the map's queue for its turn, and shows only if the player has not
    // been told of it. A reply that changes nothing queues nothing.
    for (int32_t type : taken)
        if (const std::optional<DialogManager::MapQueuedJob> job = NewsJob(type)) DialogManager::EnqueueMapJob(*job);
    // A list not stored whole is a failed request for the caller (as an unreadable one is).
    Finish(cmd, stored);
}

// ---- tournament status ----

pb::GenericMessage StGetStatusCommand::CreateBackendGenericMessage() {
    focusCounter = BackendLinks::Get().FocusCounter();
    pb::GenericMessage m = NewGenericMessage(pb::ST_STATUS_MSG);
    pb::StStatusMessage body;
    body.set_withlist(m_withList ? 1 : 0);
    body.set_groupid(m_groupId);
    PackMessage(body, m);
    return m;
}

void StGetStatusCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::optional<pb::StStatusResponseMessage> answer;
    if (message) answer = *static_cast<pb::StStatusResponseMessage*>(message.get());
    reply = std::make_shared<StGetStatusReply>(this, ResultCodesExtension::AsReplyReason(resultCode), std::move(answer));
}

void StGetStatusCommand::FailedAndNoReply(bool) { Call(false); }

void StGetStatusCommand::Call(bool success) {
    if (!m_callback) return;
    auto cb = std::move(m_callback);
    m_callback = nullptr;
    cb(success);
}

void StGetStatusReply::PerformSuccessOperation() {
    auto* cmd = static_cast<StGetStatusCommand*>(command);
    if (!m_answer || cmd->focusCounter != BackendLinks::Get().FocusCounter() || m_answer->status() == StatefulEventManager::StatusError) {
        Finish(cmd, false);
        return;
    }
    StarTournamentEventManager* tournament = GeneralEventManager::Instance().StarTournament();
    if (tournament) {
        const bool claimBefore = tournament->ShouldShowClaimButton, infoBefore = tournament->ShouldShowInfoPopup;
        if (m_answer->status() == StatefulEventManager::StatusThrottled) tournament->ThrottledByBackend();
        else tournament->UpdateFromBackend(*m_answer);
        // A claim or a joined tournament's standings the answer has just made due are shown
        // by the map's queue when the map's own lists ran before the answer came.
        if ((tournament->ShouldShowClaimButton && !claimBefore) || (tournament->ShouldShowInfoPopup && !infoBefore))
            DialogManager::EnqueueMapJob(DialogManager::MapQueuedJob::TournamentListingOnMapStart);
    }
    Finish(cmd, true);
}

// ---- tournament claim ----

pb::GenericMessage StClaimCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::ST_CLAIM_MSG);
    pb::StClaimMessage body;
    body.set_groupid(m_groupId);
    PackMessage(body, m);
    return m;
}

void StClaimCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    bool claimed = false;
    if (message) claimed = static_cast<pb::StClaimResponseMessage*>(message.get())->success() != 0;
    reply = std::make_shared<StClaimReply>(this, ResultCodesExtension::AsReplyReason(resultCode), claimed);
}

void StClaimCommand::FailedAndNoReply(bool) { Call(false); }

void StClaimCommand::Call(bool success) {
    if (!m_callback) return;
    auto cb = std::move(m_callback);
    m_callback = nullptr;
    cb(success);
}

void StClaimReply::PerformSuccessOperation() { static_cast<StClaimCommand*>(command)->Call(m_claimed); }

}  // namespace tamrik
