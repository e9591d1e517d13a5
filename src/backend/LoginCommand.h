// The login that gets a user id and token for a device that has none. The caller sends it in
// front of any batch while no user id is known; its reply then sends the waiting batch, or
// fails every waiting command with InitFailed.
#pragma once

#include <memory>
#include <optional>

#include "backend/Command.h"
#include "engine/StaticState.h"

namespace tamrik {

class LoginCommand : public Command {
public:
    void SetAfterLoginExecuteCommands(std::shared_ptr<CommandList> commands) { afterLoginCommands = std::move(commands); }

    void FailedAndNoReply(bool reached) override;
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::LOGIN_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override;
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    std::string TypeName() const override { return "LoginCommand"; }

    std::shared_ptr<CommandList> afterLoginCommands;
};

class LoginReply : public Reply {
public:
    LoginReply(LoginCommand* command, ReplyReason reason, std::shared_ptr<CommandList> afterLogin,
               std::unique_ptr<pb::LoginResponseMessage> answer);

    void PerformSuccessOperation() override;
    void PerformFailureOperation() override;
    void ContinueAfterLogin(bool success, bool clientChosen);

    std::shared_ptr<CommandList> afterLoginCommands;
    std::optional<pb::UserMetaData> User;
    int64_t serverTime = 0;
    bool consentAccepted = false;

    // How many login answers (or failures) were handled; the start-up waits for one.
    static int LoginAnswers() { return s_loginAnswers; }
    // The server asked for a restore and its full synchronisation has not ended yet.
    static bool RestoreInProgress() { return s_restoreInProgress; }
    static void ResetStatics();

private:
    static inline int s_loginAnswers = 0;
    static inline bool s_restoreInProgress = false;
};

TAMRIK_RESET_STATICS(LoginReply);

}  // namespace tamrik
