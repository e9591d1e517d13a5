/*
 * Sends the request for server information, stores the answer and runs the forced-update check on
 * it. CreateBackendGenericMessage notes the focus counter, CreateReply wraps the answer in a
 * GetInfoReply, and that reply writes through ServerInfoDataHelper before CheckForceUpdate reads
 * the minimum version back from it. When no reply comes, FailedAndNoReply takes the failure steps
 * itself. The helper is one lazily built object that starts from the property store, so a check
 * after a failed request uses the last stored minimum.
 */
#include "backend/InfoCommands.h"

#include <charconv>

#include "backend/BackendLinks.h"
#include "backend/CommandManager.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"

namespace tamrik {

namespace {

// A function-local static is built on first use, so the holder exists however early it is asked
// for.
std::unique_ptr<ServerInfoDataHelper>& Holder() {
    static std::unique_ptr<ServerInfoDataHelper> holder;
    return holder;
}

// The whole text must be one number that fits int32_t: "120" gives 120, while "12a", " 12", "+12"
// and "99999999999" all give 0.
int32_t Decimal(const std::optional<std::string>& text) {
    if (!text) return 0;
    int32_t v = 0;
    const char* end = text->data() + text->size();
    auto [p, ec] = std::from_chars(text->data(), end, v);
    return ec == std::errc() && p == end ? v : 0;
}

class GetInfoReply : public Reply {
public:
    // The reply keeps a plain pointer to the command, so the command must still be alive when the
    // reply is performed.
    GetInfoReply(GetInfoCommand* c, ReplyReason reason, std::optional<pb::GetInfoResponseMessage> answer)
        : Reply(c, reason), m_command(c), m_answer(std::move(answer)) {}
    void PerformSuccessOperation() override {
        // An answer to a request built under an earlier focus counter is dropped before it changes
        // any stored value.
        if (m_command->focusCounter != BackendLinks::Get().FocusCounter()) {
            LogManager::Debug(LogTags::GetServerInfoReply, "Response is not in the same focus counter.");
            return;
        }
        // A success without a message counts as a message of default values, and those replace the
        // stored information too.
        const pb::GetInfoResponseMessage answer = m_answer.value_or(pb::GetInfoResponseMessage{});
        // The update comes first because CheckForceUpdate compares against the minimum version
        // stored here.
        ServerInfoDataHelper::Instance().UpdateServerInfo(answer);
        BackendLinks::Get().InformDailyBonusAvailability(answer.dailybonus() == 1);
        GetInfoCommand::CheckForceUpdate();
        BackendLinks::Get().PrepareDailyBonusDisplay();
        m_command->Call(true);
    }
    void PerformFailureOperation() override {
        GetInfoCommand::CheckForceUpdate();
        m_command->Call(false);
    }

private:
    GetInfoCommand* m_command;
    std::optional<pb::GetInfoResponseMessage> m_answer;
};

}  // namespace

ServerInfoDataHelper::ServerInfoDataHelper() {
    IPropertyTable& store = CoreLinks::Properties();
    m_maxLevel = Decimal(store.FindValueByKey(KeyMaxLevel));
    m_serverVersion = store.FindValueByKey(KeyServerVersion);
    m_clientMinVersion = store.FindValueByKey(KeyClientMinVersion);
}

ServerInfoDataHelper& ServerInfoDataHelper::Instance() {
    // Plain new is used because std::make_unique cannot reach the private constructor. The
    // property store must be ready by the first call; after ResetStatics the next call reads it
    // again, and references taken earlier no longer hold.
    if (!Holder()) Holder().reset(new ServerInfoDataHelper());
    return *Holder();
}

void ServerInfoDataHelper::ResetStatics() { Holder().reset(); }

int32_t ServerInfoDataHelper::ClientMinVersionNo() const { return Decimal(m_clientMinVersion); }

void ServerInfoDataHelper::UpdateServerInfo(const pb::GetInfoResponseMessage& answer) {
    m_maxLevel = answer.clientinfo().maxlevel();
    m_serverVersion = answer.serverversion();
    // Kept as text, the form the store returns at the next launch, so ClientMinVersionNo parses
    // both the same way.
    m_clientMinVersion = std::to_string(answer.clientinfo().forceminandroidversion());
    IPropertyTable& store = CoreLinks::Properties();
    store.UpdateOrCreateValueByKey(KeyMaxLevel, std::to_string(m_maxLevel));
    store.UpdateOrCreateValueByKey(KeyServerVersion, *m_serverVersion);
    store.UpdateOrCreateValueByKey(KeyClientMinVersion, *m_clientMinVersion);
}

pb::GenericMessage GetInfoCommand::CreateBackendGenericMessage() {
    focusCounter = BackendLinks::Get().FocusCounter();
    return NewGenericMessage(pb::GET_INFO_MSG);
}

void GetInfoCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::optional<pb::GetInfoResponseMessage> answer;
    // The cast relies on the message having the type ResponseType creates. The content is copied
    // because the message is destroyed when this method returns.
    if (message) answer = *static_cast<pb::GetInfoResponseMessage*>(message.get());
    reply = std::make_shared<GetInfoReply>(this, ResultCodesExtension::AsReplyReason(resultCode), std::move(answer));
}

void GetInfoCommand::FailedAndNoReply(bool) {
    // The information did not come: the next game-start batch asks for it again.
    CommandManager::GetInfoFailed();
    CheckForceUpdate();
    Call(false);
}

// With a minimum of 130, version 120 gets the dialog if it may show, while 130 and above withdraw
// the message. An absent or unreadable minimum counts as 0, which no version number from 0 up
// falls below.
void GetInfoCommand::CheckForceUpdate() {
    IBackendLinks& links = BackendLinks::Get();
    const ServerInfoDataHelper& info = ServerInfoDataHelper::Instance();
    const int32_t version = links.VersionNo();
    LogManager::Debug(LogTags::GetServerInfoReply, "Check force update, currentVersion:{0} forceMinVersion:{1}", version,
                      info.ClientMinVersion().value_or(""));
    // An app whose version is not a number (-1) cannot be compared, so it is never told to
    // update.
    if (version < 0 || version >= info.ClientMinVersionNo() || !links.MayShowNewVersionDialog()) {
        links.CancelForceUpdateMessage();
        return;
    }
    links.ShowNewVersionDialog();
}

void GetInfoCommand::Call(bool success) {
    if (!m_callback) return;
    // The callback is taken out and the member emptied before it runs, so it runs at most once
    // even if it leads back here. The explicit null is needed because a moved-from std::function
    // has an unspecified state.
    auto cb = std::move(m_callback);
    m_callback = nullptr;
    cb(success);
}

}  // namespace tamrik
