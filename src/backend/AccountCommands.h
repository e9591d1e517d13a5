// The commands that register a device login id and change the player's social user,
// nickname and avatar on the back end. The callbacks with an integer read 0 as success.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/Command.h"

namespace tamrik {

class AutoLoginIdCommand : public Command {
public:
    // The settings-store text of the device last registered.
    static constexpr const char* KeyLastDeviceId = "LastDeviceId";

    // autoLoginId is sent; stableId (the device's own identifier, the same on every call) is
    // stored once the server has taken it.
    AutoLoginIdCommand(std::string autoLoginId, std::string stableId)
        : autoLoginId(std::move(autoLoginId)), stableId(std::move(stableId)) {}
    // The device has not been registered yet (its stable id differs from the stored one).
    static bool IsNeeded(const std::string& stableId);

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::AUTO_LOGIN_ID_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::AutoLoginIdResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    std::string TypeName() const override { return "AutoLoginIdCommand"; }

    std::string autoLoginId;
    std::string stableId;
};

// The nickname and avatar commands and the social user: one text, one callback (int).
class TextCommand : public Command {
public:
    enum class Kind { CreateSocialUser, ChangeNickname, ChangeAvatar };
    TextCommand(Kind kind, std::string text, std::function<void(int)> callback)
        : kind(kind), text(std::move(text)), m_callback(std::move(callback)) {}

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override;
    std::unique_ptr<google::protobuf::Message> ResponseType() const override;
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override;

    // Runs the callback the first time only.
    void Call(int value);

    Kind kind;
    std::string text;

private:
    std::function<void(int)> m_callback;
};

std::shared_ptr<TextCommand> CreateSocialUserCommand(std::string nickname, std::function<void(int)> callback);
std::shared_ptr<TextCommand> ChangeNicknameCommand(std::string nickname, std::function<void(int)> callback);
std::shared_ptr<TextCommand> ChangeUserAvaterCommand(std::string avatar, std::function<void(int)> callback);

}  // namespace tamrik
