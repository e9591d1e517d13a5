// Links the player to the social network on the back end. The answer may switch the local
// player to the account already linked with that social-network user; a new link earns the
// connect reward.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/Command.h"
#include "engine/StaticState.h"

namespace tamrik {

class ConnectToFacebookCommand : public Command {
public:
    using Callback = std::function<void(bool ok, bool userChanged)>;
    explicit ConnectToFacebookCommand(Callback callback) : callback(std::move(callback)) {}

    void FailedAndNoReply(bool reached) override;
    // Throws when the social network's SDK has no logged-in user: the batch then fails.
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::FB_CONNECT_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override;
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    std::string TypeName() const override { return "ConnectToFacebookCommand"; }

    // Runs the callback at most once.
    void Call(bool ok, bool userChanged);

    Callback callback;
};

class ConnectToFacebookReply : public Reply {
public:
    static constexpr int32_t FacebookConnectReward = 100;
    // Set by every successful reply: the answer linked a new social-network user.
    static inline bool IsNewFBLogin = false;
    static void ResetStatics() { IsNewFBLogin = false; }

    ConnectToFacebookReply(ConnectToFacebookCommand* command, ReplyReason reason,
                           std::unique_ptr<pb::FacebookConnectResponseMessage> answer);
    void PerformSuccessOperation() override;
    void PerformFailureOperation() override;

    std::optional<pb::FacebookConnectResponseMessage> answer;
    bool consentAccepted = false;

private:
    ConnectToFacebookCommand* m_command;
};

TAMRIK_RESET_STATICS(ConnectToFacebookReply);

class FbConnectAndLinkServices {
public:
    // Makes the answer's account the local one; true when another back-end user replaced a
    // local one (the local data was then reset).
    static bool SwitchUser(int64_t userId, const std::string& token, const std::string& fbId, const std::string& fbToken,
                           bool keepOldUser);
    // Keeps the current user as the old one when asked, then clears the local player data.
    static void ReInit(bool keepOldUser);
};

}  // namespace tamrik
