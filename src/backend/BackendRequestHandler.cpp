/*
 * Turns the end of one HTTP request into exactly one course for its batch: the commands are ended
 * here, or the whole batch is handed to a new request. OnRequestFinished fills an Outcome in two
 * stages, first from the HTTP state and then, if a body arrived, from the result code in it.
 * Replies are attached to the commands before their callbacks run. Follow-up work such as the full
 * synchronisation or a traceroute starts only after those callbacks. The traceroute limit is
 * static and so shared by all handlers.
 */
#include "backend/BackendRequestHandler.h"

#include <exception>

#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "data/FastPropertiesHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/ResetManager.h"
#include "data/UserIdHelper.h"
#include "engine/Time.h"

namespace tamrik {

double BackendRequestHandler::lastTracerouteTime = 0;
bool BackendRequestHandler::s_tracerouteSent = false;

namespace {

double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }

// The first yield lets the handler that started this finish ending its commands before the data
// under them goes. The order after it matters: lives are refilled on the wiped state, and the map
// is loaded last, when local data has settled.
engine::Routine DeletedUserRoutine() {
    co_yield engine::WaitNextFrame();
    LogManager::Warning(LogTags::BackendRequestHandler, "The account was deleted on the server: local data is wiped.");
    ResetManager::WipeAll();
    LifeStatusHelper::Instance().Refill();
    BackendLinks::Get().LoadMapScene();
}

// The scene is tested after the yield, not when the task is started, so a player who has left the
// map in between is not pulled back to it.
engine::Routine ReloadMapRoutine() {
    co_yield engine::WaitNextFrame();
    if (BackendLinks::Get().IsMapSceneCurrent()) BackendLinks::Get().LoadMapScene();
}

}  // namespace

BackendRequestHandler::BackendRequestHandler(std::shared_ptr<CommandList> commands, int64_t requestNo, int outOfSyncResends)
    : m_commands(std::move(commands)), m_requestNo(requestNo), m_outOfSyncResends(outOfSyncResends) {}

void BackendRequestHandler::ResetStatics() {
    lastTracerouteTime = 0;
    s_tracerouteSent = false;
}

bool BackendRequestHandler::IsTrustedChannel() {
    const std::string& root = BackendCaller::RootPoint();
    if (root.rfind("https://", 0) == 0) return true;
    return engine::HttpClient::IsLoopbackHost(BackendCaller::RootHost());
}

// Passes false as the first argument of OnFailure, the place where EndCommands passes `reached`,
// because the batch was not sent. An exception from one command is logged and the remaining
// commands still hear of the failure.
void BackendRequestHandler::FastFail(ReplyReason reason) {
    if (!m_commands) {
        LogManager::Warning(LogTags::BackendRequestHandler, "No commands found!(2)");
        return;
    }
    for (const CommandPtr& c : *m_commands) {
        try {
            c->OnFailure(false, reason);
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::BackendRequestHandler, "Executing a command  with 'fastfail' failed ({0}). Type:{1}",
                              e.what(), c->TypeName());
        }
    }
}

struct BackendRequestHandler::Outcome {
    ReplyReason reason;
    bool success = false;
    // The back end was reached and did not refuse the batch.
    bool reached = false;
    // Another device moved the account on: a full synchronisation follows.
    bool resync = false;
    // The batch went out again: its commands end with that request, not this one.
    bool resent = false;
};

void BackendRequestHandler::OnRequestFinished(const engine::HttpResponse& response) {
    // Cleared before anything else, so that the command callbacks, the re-send and the
    // synchronisation request below all run with the flag down.
    BackendCaller::Instance().requestInFlight = false;
    LogManager::Debug(LogTags::BackendRequestHandler, "Waiting for request {0} ended.", m_requestNo);

    Outcome outcome{ResultCodesExtension::AsReplyReason(response.state)};
    if (ReadHttpState(response, outcome)) {
        ReadAnswer(response.body, outcome);
        // The same commands now belong to the new request. Ending them here as well would call
        // them back twice.
        if (outcome.resent) return;
    }

    EndCommands(outcome.success, outcome.reached, outcome.reason);

    // Sent after EndCommands, so the refused batch has been reported before the synchronisation
    // begins. An installed link may return a null command, in which case nothing is sent.
    if (outcome.resync) {
        if (CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand(&BackendRequestHandler::ReloadMapIfNeeded))
            BackendCaller::Instance().Send(CommandList{sync});
    }
    // `reached` is also false when the back end answered but refused the batch, for example during
    // maintenance, so such answers can start a traceroute too. A re-sent batch has returned above
    // and does not get here.
    if (!outcome.reached && !outcome.success) RequestTraceroute();
}

// Only Finished returns true and lets the body be read. Aborted and TimedOut set `reached` without
// a body: the commands fail with reached = true and no traceroute follows. Error,
// ConnectionTimedOut and unexpected states leave it false.
bool BackendRequestHandler::ReadHttpState(const engine::HttpResponse& response, Outcome& outcome) const {
    switch (response.state) {
        case engine::HttpRequestState::Finished:
            LogManager::Debug(LogTags::BackendRequestHandler, "Backend responded to request {0}", m_requestNo);
            outcome.reached = true;
            return true;
        case engine::HttpRequestState::Error:
            LogManager::Warning(LogTags::BackendRequestHandler, "Backend failed for request {0} with reason {1} ", m_requestNo,
                                response.error.empty() ? std::string("No Exception") : response.error);
            break;
        case engine::HttpRequestState::Aborted:
            LogManager::Debug(LogTags::BackendRequestHandler, "User aborted waiting backend request {0}", m_requestNo);
            outcome.reached = true;
            break;
        case engine::HttpRequestState::ConnectionTimedOut:
            LogManager::Debug(LogTags::BackendRequestHandler, "Backend timed out for request {0}", m_requestNo);
            break;
        case engine::HttpRequestState::TimedOut:
            LogManager::Debug(LogTags::BackendRequestHandler, "Backend processing the Request {0} timed Out!", m_requestNo);
            outcome.reached = true;
            break;
        default:
            LogManager::Error(LogTags::BackendRequestHandler, "Unexpected state for Request {0}. State: {1}.", m_requestNo,
                              int(response.state));
            break;
    }
    return false;
}

// Starts with `reached` already true from the HTTP state. A body that does not parse leaves the
// outcome as it was, so the commands fail with reached = true and the reason of the HTTP state;
// otherwise the result code replaces that reason.
void BackendRequestHandler::ReadAnswer(const std::string& body, Outcome& outcome) {
    pb::BaseResponse answer;
    if (!answer.ParseFromString(body)) {
        LogManager::Error(LogTags::BackendRequestHandler, "Can not parse response: {0} for {1}",
                          std::string("not a BaseResponse"), m_requestNo);
        return;
    }
    const int32_t code = answer.resultcode();
    outcome.reason = ResultCodesExtension::AsReplyReason(code);
    switch (code) {
        case pb::RESULT_SUCCESS:
            LogManager::Debug(LogTags::BackendRequestHandler, "Backend confirms request {0} was recieved. SyncId:{1}",
                              m_requestNo, answer.syncid());
            // A negative sync id is not stored, and the previous one stays in force.
            if (answer.syncid() >= 0) FastPropertiesHelper::Instance().SetSyncId(answer.syncid());
            // Must come before EndCommands, since OnSuccess runs there and the command's reply has
            // to be in place by then.
            UpdateCommandsWithReplies(answer);
            outcome.success = true;
            break;
        case pb::RESULT_UNDER_MAINTENANCE:
            LogManager::Warning(LogTags::BackendRequestHandler, "Backend rejects request {0} due to maintenance.", m_requestNo);
            outcome.reached = false;
            break;
        case pb::RESULT_NO_SUCH_USER:
        case pb::RESULT_INVALID_TOKEN:
            LogManager::Error(LogTags::BackendRequestHandler,
                              "Backend rejects due to authentication failure. UserId:{0} Reason:{1}",
                              UserIdHelper::Instance().UserId(), ReplyReasonName(outcome.reason));
            // In memory only: the next batch logs in again, the stored identity stays.
            UserIdHelper::Instance().SetUserId(0);
            UserIdHelper::Instance().SetToken(std::nullopt);
            outcome.reached = false;
            break;
        case pb::RESULT_OUT_OF_SYNC:
            ReadOutOfSync(answer, outcome);
            break;
        case pb::RESULT_DELETED_USER:
            // Every command ends with a failure, so each caller hears back once; the wipe
            // follows a frame later.
            outcome.reached = true;
            if (IsTrustedChannel()) {
                Task(DeletedUserRoutine(), true, LifeTime::App);
            } else {
                LogManager::Error(LogTags::BackendRequestHandler,
                                  "A deleted-account answer over an unverified channel is ignored (request {0}).",
                                  m_requestNo);
            }
            break;
        default:
            LogManager::Error(LogTags::BackendRequestHandler, "Backend Request {0} failed: Unknown problem. (resultCode:{1})",
                              m_requestNo, code);
            outcome.reached = false;
            break;
    }
}

// Out of sync from this device: the batch is sent again, a few times at most. From another
// device: the account moved on there, and a full synchronisation follows.
void BackendRequestHandler::ReadOutOfSync(const pb::BaseResponse& answer, Outcome& outcome) {
    LogManager::Warning(LogTags::BackendRequestHandler, "Backend rejects request {0} due to out of sync.", m_requestNo);
    outcome.reached = false;
    // The device id in the answer decides the course: a different one asks for a full
    // synchronisation and lets this batch fail, the same one leads to the re-send below.
    if (answer.lastdeviceid() != UserIdHelper::Instance().DeviceId()) {
        outcome.resync = true;
        return;
    }
    // The counter travels with the batch: requests carrying 0, 1 or 2 go out again with one more,
    // and the one carrying 3 fails. One batch is therefore sent four times at most.
    if (m_outOfSyncResends < kMaxOutOfSyncResends) {
        LogManager::Debug(LogTags::BackendRequestHandler,
                          "Ignoring out of sync for request {0}; same client: {1}. Commands will be "
                          "re-requested. SyncId:{2}",
                          m_requestNo, answer.lastdeviceid(), answer.syncid());
        // Stored before Resend is called, so that anything reading the stored sync id while the
        // batch is sent again finds the server's value and not the one just refused.
        FastPropertiesHelper::Instance().SetSyncId(answer.syncid());
        BackendCaller::Instance().Resend(m_commands, m_outOfSyncResends + 1);
        outcome.resent = true;
        return;
    }
    // The server keeps answering so: the batch fails instead of looping.
    LogManager::Error(LogTags::BackendRequestHandler,
                      "Request {0} stays out of sync after {1} re-sends; its commands fail.", m_requestNo,
                      m_outOfSyncResends);
}

// Calls back each command in list order, with the same result for the whole batch. The outer try
// stands inside the loop, so a command whose failure callback throws is logged and the ones after
// it are still ended.
void BackendRequestHandler::EndCommands(bool success, bool reached, ReplyReason reason) {
    if (!m_commands) {
        LogManager::Warning(LogTags::BackendRequestHandler, "No commands found!");
        return;
    }
    if (m_commands->empty()) {
        LogManager::Warning(LogTags::BackendRequestHandler, "Command list was empty!");
        return;
    }
    for (const CommandPtr& c : *m_commands) {
        try {
            if (success) {
                // A command that throws in OnSuccess gets OnFailure as well, so its caller still
                // learns that the work was not completed. The first argument is true there because
                // the server did accept the batch.
                try {
                    c->OnSuccess();
                } catch (const std::exception& e) {
                    LogManager::Error(LogTags::BackendRequestHandler, "Response success; but client can not handle it! {0}:{1}",
                                      e.what(), "");
                    c->OnFailure(true, reason);
                }
            } else {
                c->OnFailure(reached, reason);
            }
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::BackendRequestHandler,
                              "Executing a command reply failed. Command server status: {0}, Error Message: {1}, Type:{2}, Stack:{3}",
                              success, e.what(), c->TypeName(), "");
        }
    }
}

// Matches by id and not by position, so the server may answer in any order. If two messages carry
// the same id the first one wins. A command without a message is still called, with null, and
// settles its own reply.
void BackendRequestHandler::UpdateCommandsWithReplies(const pb::BaseResponse& answer) {
    LogManager::Debug(LogTags::BackendRequestHandler, "Message count in response for Request {0} is:{1}", m_requestNo,
                      answer.messages_size());
    if (!m_commands) return;
    for (const CommandPtr& c : *m_commands) {
        const pb::GenericMessage* found = nullptr;
        for (const pb::GenericMessage& m : answer.messages()) {
            if (m.id() == c->Id) {
                found = &m;
                break;
            }
        }
        // An unreadable answer fails only its own command; the others are still matched.
        try {
            c->PopulateReplyFromGenericMessage(found);
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::BackendRequestHandler, "Reading the answer of {0} failed: {1}", c->TypeName(), e.what());
            c->reply = std::make_shared<Reply>(c.get(), ReplyReason::CanNotDeserialize);
        }
    }
}

// Callback of the full synchronisation started in OnRequestFinished. The map is reloaded when the
// synchronisation succeeded with clientChosen set, or in any case while IsHacked() holds, even
// after a failure.
void BackendRequestHandler::ReloadMapIfNeeded(bool success, bool clientChosen) {
    if ((success && clientChosen) || BackendLinks::Get().IsHacked()) {
        Task(ReloadMapRoutine(), true, LifeTime::App);
        return;
    }
    LogManager::Debug(LogTags::BackendRequestHandler, "This device's progress has been chosen by server.");
}

void BackendRequestHandler::RequestTraceroute() {
    const double now = Now();
    // With a traceroute sent at second 100, a failure at 650 is skipped (550 is below 600) and one
    // at 700 goes through. Without the flag, a first failure within 600 seconds of clock zero
    // would be skipped, as lastTracerouteTime starts at 0.
    if (s_tracerouteSent && now - lastTracerouteTime < kTracerouteInterval) return;
    s_tracerouteSent = true;
    lastTracerouteTime = now;
    BackendLinks::Get().StartTraceroute(BackendCaller::RootHost());
}

}  // namespace tamrik
