/*
 * Builds the account requests and applies their answers. A command packs its text into a protobuf
 * message, names the response it expects and, in CreateReply, wraps the decoded status or error in
 * a Reply. The Reply's success or failure operation then stores the device id, or runs the
 * callback and refreshes the user. TextCommand serves three requests, and its kind picks the
 * message, the response and the error values.
 */
#include "backend/AccountCommands.h"

#include "core/LogManager.h"
#include "data/DataLinks.h"
#include "data/InventoryHelper.h"
#include "data/UserType.h"
#include "data/WPlayerPrefs.h"

namespace tamrik {

namespace {

// The command holds this reply, so the pointer back is a raw one; a shared pointer would keep both
// alive for good. The reply must not be used once its command is gone.
class AutoLoginIdReply : public Reply {
public:
    AutoLoginIdReply(AutoLoginIdCommand* c, ReplyReason reason, int32_t status) : Reply(c, reason), m_command(c), m_status(status) {}
    void PerformSuccessOperation() override {
        LogManager::Debug(LogTags::Command, "AutoLoginId response status = {0}", m_status);
        // Only a positive status stores the id. With 0, or after a failure, the stored id stays as
        // it was, so IsNeeded keeps answering true and the device can be registered later.
        if (m_status > 0) WPlayerPrefs::SetPrefString(AutoLoginIdCommand::KeyLastDeviceId, m_command->stableId);
    }
    void PerformFailureOperation() override {}

private:
    AutoLoginIdCommand* m_command;
    int32_t m_status;
};

// Carries the server's error number to the callback. The command is held by a raw pointer for the
// same reason as in AutoLoginIdReply.
class TextReply : public Reply {
public:
    TextReply(TextCommand* c, ReplyReason reason, int32_t error) : Reply(c, reason), m_command(c), m_error(error) {}
    void PerformSuccessOperation() override {
        switch (m_command->kind) {
            case TextCommand::Kind::CreateSocialUser:
                LogManager::Debug(LogTags::Command, "Create Social User error = {0}", m_error);
                m_command->Call(m_error);
                break;
            case TextCommand::Kind::ChangeNickname:
                LogManager::Debug(LogTags::Command, "ChangeNickname error = {0}", m_error);
                // The callback runs before the user type and the user are updated, so it must not
                // count on either being new.
                m_command->Call(m_error);
                // Error 0 clears the user type and refreshes the user, error 1 only clears it, and
                // error 2 does neither.
                if (m_error != 2) InventoryHelper::Instance().SetUserType(USER_TYPE_NAME_CHANGED, false);
                if (m_error == 0) DataLinks::Backend().RefreshUser();
                break;
            case TextCommand::Kind::ChangeAvatar:
                LogManager::Debug(LogTags::Command, "ChangeAvater error = {0}", m_error);
                m_command->Call(m_error);
                if (m_error == 0) DataLinks::Backend().RefreshUser();
                break;
        }
    }
    // m_error is left out on purpose: it is 0 when no message came, and the callback would read
    // that as success.
    void PerformFailureOperation() override { m_command->Call(m_command->kind == TextCommand::Kind::CreateSocialUser ? 1 : 2); }

private:
    TextCommand* m_command;
    int32_t m_error;
};

}  // namespace

bool AutoLoginIdCommand::IsNeeded(const std::string& stableId) {
    // Without the check for an empty id, a device that gives none would differ from an id stored
    // earlier and be registered.
    return !stableId.empty() && stableId != WPlayerPrefs::GetPrefString(KeyLastDeviceId, "");
}

pb::GenericMessage AutoLoginIdCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::AUTO_LOGIN_ID_MSG);
    pb::AutoLoginIdMessage body;
    body.set_autologinid(autoLoginId);
    PackMessage(body, m);
    return m;
}

void AutoLoginIdCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    // The cast is unchecked, so the message must be of the class that ResponseType creates. A
    // missing message counts as status 0, which registers nothing.
    const int32_t status = message ? static_cast<pb::AutoLoginIdResponseMessage*>(message.get())->status() : 0;
    reply = std::make_shared<AutoLoginIdReply>(this, ResultCodesExtension::AsReplyReason(resultCode), status);
}

// ChangeAvatar shares its branch with default so that every path returns a message. A new Kind
// needs its own case here and in the other switches, or it is sent as an avatar change.
pb::GenericMessage TextCommand::CreateBackendGenericMessage() {
    switch (kind) {
        case Kind::CreateSocialUser: {
            pb::GenericMessage m = NewGenericMessage(pb::CREATE_SOCIAL_USER_MSG);
            pb::CreateSocialUserMessage body;
            body.set_nickname(text);
            PackMessage(body, m);
            return m;
        }
        case Kind::ChangeNickname: {
            pb::GenericMessage m = NewGenericMessage(pb::CHANGE_NICKNAME_MSG);
            pb::ChangeNicknameMessage body;
            body.set_nickname(text);
            PackMessage(body, m);
            return m;
        }
        case Kind::ChangeAvatar:
        default: {
            pb::GenericMessage m = NewGenericMessage(pb::CHANGE_USER_AVATER_MSG);
            pb::ChangeUserAvaterMessage body;
            body.set_avater(text);
            PackMessage(body, m);
            return m;
        }
    }
}

int32_t TextCommand::ResponseMessageType() const {
    switch (kind) {
        case Kind::CreateSocialUser: return pb::CREATE_SOCIAL_USER_RESPONSE;
        case Kind::ChangeNickname: return pb::CHANGE_NICKNAME_RESPONSE;
        case Kind::ChangeAvatar:
        default: return pb::CHANGE_USER_AVAGER_RESPONSE;
    }
}

// The class made here must agree with ResponseMessageType and with the cast in CreateReply for the
// same kind, since nothing checks the type at run time.
std::unique_ptr<google::protobuf::Message> TextCommand::ResponseType() const {
    switch (kind) {
        case Kind::CreateSocialUser: return std::make_unique<pb::CreateSocialUserResponseMessage>();
        case Kind::ChangeNickname: return std::make_unique<pb::ChangeNicknameResponseMessage>();
        case Kind::ChangeAvatar:
        default: return std::make_unique<pb::ChangeUserAvaterResponseMessage>();
    }
}

void TextCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    int32_t error = 0;
    if (message) {
        switch (kind) {
            case Kind::CreateSocialUser: error = static_cast<pb::CreateSocialUserResponseMessage*>(message.get())->error(); break;
            case Kind::ChangeNickname: error = static_cast<pb::ChangeNicknameResponseMessage*>(message.get())->error(); break;
            case Kind::ChangeAvatar: error = static_cast<pb::ChangeUserAvaterResponseMessage*>(message.get())->error(); break;
        }
    }
    reply = std::make_shared<TextReply>(this, ResultCodesExtension::AsReplyReason(resultCode), error);
}

// Without an answer: the social user and the avatar read it as a failure (1, 2), the nickname
// as -4, the value its dialog shows for a lost connection.
void TextCommand::FailedAndNoReply(bool) {
    switch (kind) {
        case Kind::CreateSocialUser: Call(1); break;
        case Kind::ChangeNickname: Call(-4); break;
        case Kind::ChangeAvatar: Call(2); break;
    }
}

std::string TextCommand::TypeName() const {
    switch (kind) {
        case Kind::CreateSocialUser: return "CreateSocialUserCommand";
        case Kind::ChangeNickname: return "ChangeNicknameCommand";
        case Kind::ChangeAvatar:
        default: return "ChangeUserAvaterCommand";
    }
}

void TextCommand::Call(int value) {
    // The callback is moved out and cleared before it runs. A failure reported after a reply
    // therefore does nothing, and a callback that leads back into Call finds none left. The
    // explicit nullptr is needed because a moved-from std::function may still hold something.
    if (!m_callback) return;
    auto cb = std::move(m_callback);
    m_callback = nullptr;
    cb(value);
}

// The three factories differ only in the Kind they set; the text is a nickname in the first two
// and an avatar in the third.
std::shared_ptr<TextCommand> CreateSocialUserCommand(std::string nickname, std::function<void(int)> callback) {
    return std::make_shared<TextCommand>(TextCommand::Kind::CreateSocialUser, std::move(nickname), std::move(callback));
}
std::shared_ptr<TextCommand> ChangeNicknameCommand(std::string nickname, std::function<void(int)> callback) {
    return std::make_shared<TextCommand>(TextCommand::Kind::ChangeNickname, std::move(nickname), std::move(callback));
}
std::shared_ptr<TextCommand> ChangeUserAvaterCommand(std::string avatar, std::function<void(int)> callback) {
    return std::make_shared<TextCommand>(TextCommand::Kind::ChangeAvatar, std::move(avatar), std::move(callback));
}

}  // namespace tamrik
