#include "backend/LoginCommand.h"

#include <exception>

#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "core/LogManager.h"
#include "core/SondryDateTime.h"
#include "core/Task.h"
#include "data/UserIdHelper.h"

namespace tamrik {

namespace {
// After a restore the restored progress is shown on the map. The start-up waits a while for
// the restore of a cloud account; one that took longer may have taken the account for a new
// player's and be opening the first level: once that level has loaded, the map replaces it. A
// player the start-up took to the map stays there, and is not sent back to it later from a
// level of the player's own choosing.
engine::Routine MapAfterRestoreRoutine() {
    while (!BackendLinks::Get().IsLevelSceneCurrent() && !BackendLinks::Get().IsMapSceneCurrent())
        co_yield engine::WaitNextFrame();
    if (!BackendLinks::Get().IsLevelSceneCurrent()) co_return;
    // The map opens at the restored progress, not at the level it replaces.
    BackendLinks::Get().ForgetLevelInPlay();
    BackendLinks::Get().LoadMapScene();
}
}  // namespace

void LoginCommand::FailedAndNoReply(bool) {
    reply = std::make_shared<LoginReply>(this, ReplyReason::FailedAndNoReply, afterLoginCommands, nullptr);
    reply->PerformFailureOperation();
}

pb::GenericMessage LoginCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::LOGIN_MSG);
    pb::LoginMessage body;
    IBackendLinks& links = BackendLinks::Get();
    body.set_autologinid(links.AutoLoginId());
    body.set_clouduserid(links.CloudUserId());
    if (auto token = links.CloudUserToken()) body.set_cloudusertoken(*token);
    PackMessage(body, m);
    return m;
}

std::unique_ptr<google::protobuf::Message> LoginCommand::ResponseType() const {
    return std::make_unique<pb::LoginResponseMessage>();
}

void LoginCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::unique_ptr<pb::LoginResponseMessage> answer(static_cast<pb::LoginResponseMessage*>(message.release()));
    reply = std::make_shared<LoginReply>(this, ResultCodesExtension::AsReplyReason(resultCode), afterLoginCommands,
                                         std::move(answer));
}

LoginReply::LoginReply(LoginCommand* command, ReplyReason reason, std::shared_ptr<CommandList> afterLogin,
                       std::unique_ptr<pb::LoginResponseMessage> answer)
    : Reply(command, reason), afterLoginCommands(std::move(afterLogin)) {
    if (IsSuccessfull() && answer) {
        User = answer->user();
        serverTime = answer->servertime();
        consentAccepted = answer->consentaccepted() == 1;
    }
}

void LoginReply::ResetStatics() {
    s_loginAnswers = 0;
    s_restoreInProgress = false;
}

void LoginReply::PerformSuccessOperation() {
    ++s_loginAnswers;
    UserIdHelper& ids = UserIdHelper::Instance();
    const pb::UserMetaData user = User.value_or(pb::UserMetaData{});
    if (ids.UserId() == 0 && user.userid() <= 0) {
        // A login answer without a user would send the waiting batch into another login, and
        // so on for ever: it counts as a failed login.
        LogManager::Error(LogTags::InitCommand, "Login Response carries no user id.");
        --s_loginAnswers;  // counted once, by the failure
        PerformFailureOperation();
        return;
    }
    BackendCaller::LoginInProgress = false;
    LogManager::Debug(LogTags::BackendCaller, "Login in progress completed");
    LogManager::Debug(LogTags::InitCommand, "Login Response > **** USER ID IS : {0} **** Local User Id is: {1}", user.userid(),
                      ids.UserId());
    if (ids.UserId() > 0 && ids.UserId() != user.userid())
        LogManager::Error(LogTags::InitCommand, "Backend is chaning user id. This is unexpected. Old:{0} New:{1}", ids.UserId(),
                          user.userid());
    LogManager::Debug(LogTags::InitCommand, "Consent Accepted{0} for user:{1}.", consentAccepted, user.userid());
    if (ids.UserId() == 0) {
        ids.SetUserId(user.userid());
        ids.SetToken(user.has_token() ? UserIdHelper::Text(user.token()) : std::nullopt);
        ids.SetFacebookName(std::nullopt);
        ids.WriteToDb();
        try {
            BackendLinks::Get().UserIdChanged();
        } catch (const std::exception& e) {
            LogManager::Warning(LogTags::BackendCaller, "Exception on login reply when informing third party SDKs: {0}", e.what());
        }
    }
    if (user.restore() != 1) {
        SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverTime, std::nullopt);
        ContinueAfterLogin(false, false);
        return;
    }
    LogManager::Warning(LogTags::InitCommand, "Restore requested.");
    auto afterLogin = afterLoginCommands;
    CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand([afterLogin](bool success, bool clientChosen) {
        s_restoreInProgress = false;
        LoginReply continuation(nullptr, ReplyReason::ResultSuccess, afterLogin, nullptr);
        continuation.ContinueAfterLogin(success, clientChosen);
    });
    if (!sync) {
        ContinueAfterLogin(false, false);
        return;
    }
    s_restoreInProgress = true;
    BackendCaller::Instance().Send(CommandList{sync});
}

void LoginReply::ContinueAfterLogin(bool success, bool) {
    if (afterLoginCommands) {
        LogManager::Debug(LogTags::InitCommand, "Init completed and executing original commands.");
        BackendCaller::Instance().Send(afterLoginCommands);
    }
    if (success) Task(MapAfterRestoreRoutine(), true, LifeTime::App);
}

void LoginReply::PerformFailureOperation() {
    ++s_loginAnswers;
    BackendCaller::LoginInProgress = false;
    LogManager::Debug(LogTags::BackendCaller, "Login in progress completed");
    if (!afterLoginCommands) return;
    LogManager::Debug(LogTags::InitCommand, "Original commands will called with failure.");
    for (const CommandPtr& c : *afterLoginCommands) {
        c->PopulateReplyFromGenericMessage(nullptr);
        c->OnFailure(false, ReplyReason::InitFailed);
    }
}

}  // namespace tamrik
