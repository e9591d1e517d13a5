// Two thin commands of the meta game: an analytics event that goes to the server as well, and
// the leaderboards, whose global players' list and country name are kept in player data.
#pragma once

#include <functional>
#include <string>

#include "backend/Command.h"

namespace tamrik {

// One named event with its value (a JSON text); the server's answer carries nothing.
class SendEventCommand : public Command {
public:
    SendEventCommand(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::SEND_EVENT_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return nullptr; }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    int32_t GetTimeout() override { return 20; }
    std::string TypeName() const override { return "SendEventCommand"; }

    std::string name;
    std::string value;
};

// The leaderboards. A success keeps the country's name under "Country", replaces the stored
// global players' leaderboard (an answer without it clears that leaderboard) and then calls
// back true, a few frames later; any failure calls back false at once.
class GetAllLeaderboardsCommand : public Command {
public:
    // The type under which the global players' leaderboard is stored.
    static constexpr int32_t GlobalPlayersLeaderboard = 1;

    explicit GetAllLeaderboardsCommand(std::function<void(bool)> callback = nullptr) : m_callback(std::move(callback)) {}

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::GET_ALL_LEADERBOARDS_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::GetAllLeaderboardsResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "GetAllLeaderboardsCommand"; }

    // The callback, handed out once: whoever takes it calls it.
    std::function<void(bool)> TakeCallback();

private:
    std::function<void(bool)> m_callback;
};

}  // namespace tamrik
