// The server information: the highest level the server knows, its version and the minimum app
// version below which the game asks for an update, kept in the property store; and the
// command that asks for it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/Command.h"
#include "engine/StaticState.h"

namespace tamrik {

class ServerInfoDataHelper {
public:
    static constexpr const char* KeyMaxLevel = "ServerMaxLevel";
    static constexpr const char* KeyServerVersion = "ServerVersion";
    static constexpr const char* KeyClientMinVersion = "ClientMinVersion";

    static ServerInfoDataHelper& Instance();
    static void ResetStatics();

    void UpdateServerInfo(const pb::GetInfoResponseMessage& answer);
    int32_t MaxLevel() const { return m_maxLevel; }
    const std::optional<std::string>& ServerVersion() const { return m_serverVersion; }
    const std::optional<std::string>& ClientMinVersion() const { return m_clientMinVersion; }
    // The minimum version as a number, 0 when absent or not a number.
    int32_t ClientMinVersionNo() const;
    bool ForceUpdateMessageEnabled = false;

private:
    ServerInfoDataHelper();
    int32_t m_maxLevel = 0;
    std::optional<std::string> m_serverVersion;
    std::optional<std::string> m_clientMinVersion;
};

class GetInfoCommand : public Command {
public:
    explicit GetInfoCommand(std::function<void(bool)> callback = nullptr) : m_callback(std::move(callback)) {}

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::GET_INFO_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::GetInfoResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "GetInfoCommand"; }

    void Call(bool success);
    // The forced-update check, run with every end of the command: the new-version dialog when
    // the app is older than the server's minimum and the dialog may show, else the native
    // tools' message withdrawn.
    static void CheckForceUpdate();
    int32_t focusCounter = 0;

private:
    std::function<void(bool)> m_callback;
};

TAMRIK_RESET_STATICS(ServerInfoDataHelper);

}  // namespace tamrik
