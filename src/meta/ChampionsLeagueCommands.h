// The champions league's back-end commands: the season status, the join, the group
// leaderboard, the league-progress upload and the reward claim. Each calls its callback at
// most once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/Command.h"

namespace tamrik {

// ChampionsLeagueHelper builds this with a callback that holds the helper, so the helper lives at
// least until the callback is used up or destroyed.
class CLGetStatusCommand : public Command {
public:
    using Callback = std::function<void(bool, const pb::ClStatusResponseMessage*)>;
    // The request carries the highest won level and, while the player is in the league, the group.
    explicit CLGetStatusCommand(Callback callback);

    // Refills m_body from the state at the time of the call.
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::CL_STATUS_RESPONSE; }
    // Must stay the type that CreateReply casts the message to, because that cast is not checked.
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::ClStatusResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "CLGetStatusCommand"; }

    // The answer is null on failure and otherwise valid only while the callback runs.
    void Call(bool success, const pb::ClStatusResponseMessage* answer);
    // The last body built; a default one until CreateBackendGenericMessage has run.
    const pb::ClStatusMessage& Body() const { return m_body; }

private:
    // Emptied by the first Call, which is what limits it to one run.
    Callback m_callback;
    pb::ClStatusMessage m_body;
};

// Asks to enter the league whose id the helper held at construction; a success hands the join
// answer to the callback.
class CLJoinCommand : public Command {
public:
    using Callback = std::function<void(bool, const pb::ClJoinResponseMessage*)>;
    // Takes the player's nickname and the league id now.
    explicit CLJoinCommand(Callback callback);

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::CL_JOIN_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::ClJoinResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "CLJoinCommand"; }

    void Call(bool success, const pb::ClJoinResponseMessage* answer);

private:
    Callback m_callback;
    // Empty when the player has no nickname; the request then leaves the field out.
    std::string m_nickname;
    int32_t m_leagueId = 0;
};

// Fetches the standings of the player's group; applying them is left to the callback.
class CLGetLeaderboardCommand : public Command {
public:
    using Callback = std::function<void(bool, const pb::ClGetLeaderboardResponseMessage*)>;
    // Stores the callback only; the group id is read later, when the message is built.
    explicit CLGetLeaderboardCommand(Callback callback);

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::CL_GET_LEADERBOARD_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::ClGetLeaderboardResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "CLGetLeaderboardCommand"; }

    // Hands over the answer without keeping a copy, so the callback must take what it needs.
    void Call(bool success, const pb::ClGetLeaderboardResponseMessage* answer);

private:
    Callback m_callback;
};

// Uploads the league progress. It has no callback: a success goes straight to the helper, which
// clears its pending stars and marks the progress synced.
class CLSyncLevelCommand : public Command {
public:
    // Takes the one-based level number, the level's id, the stars gathered since the last upload
    // and the league id; two of these are easily swapped, being all plain ints.
    CLSyncLevelCommand(int levelNo, int level, int stars, int clId);

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::CL_SYNC_LEVEL_RESPONSE; }
    // Null because CreateReply looks at the result code alone; the same holds for the claim.
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return nullptr; }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    std::string TypeName() const override { return "CLSyncLevelCommand"; }

    const pb::ClSyncLevelMessage& Body() const { return m_body; }

private:
    // Filled once by the constructor, so building the message again repeats the same values.
    pb::ClSyncLevelMessage m_body;
};

// Asks for the reward of the season the helper held at construction. The command changes no league
// state itself; that is up to its callback.
class CLClaimCommand : public Command {
public:
    // The callback gets true only through a reply's success operation, and false for a refusal or
    // no answer.
    explicit CLClaimCommand(std::function<void(bool)> callback);

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::CL_CLAIM_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return nullptr; }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    // A claim counts as done only when the server answered it: one that got no answer is
    // not granted (the season's result stays claimable).
    void FailedAndNoReply(bool) override { Call(false); }
    std::string TypeName() const override { return "CLClaimCommand"; }

    void Call(bool success);

private:
    std::function<void(bool)> m_callback;
    // The helper's league id at construction; it stays 0 if there was no helper.
    int32_t m_leagueId = 0;
};

}  // namespace tamrik
