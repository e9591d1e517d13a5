// The back-end commands of the timed events: the event list, the star tournament's status and
// its claim. Their replies apply the answer to the events' managers.
#pragma once

#include <functional>
#include <optional>

#include "backend/Command.h"

namespace tamrik {

// Asks for the running events; the reply stores the list (when no pause or resume happened
// since the request went out) and then calls back.
class GetEventsCommand : public Command {
public:
    explicit GetEventsCommand(std::function<void(bool)> callback = nullptr) : m_callback(std::move(callback)) {}
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::GET_EVENTS_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return std::make_unique<pb::GetEventsResponseMessage>(); }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "GetEventsCommand"; }
    void Call(bool success);
    int32_t focusCounter = 0;

    // Before the request is built: the tournament's copy from the last logout comes back, a
    // claimed tournament goes, and the events made on the device are taken up again.
    static void PrepareEventsRequest();

private:
    std::function<void(bool)> m_callback;
};

class GetEventsReply : public Reply {
public:
    GetEventsReply(GetEventsCommand* command, ReplyReason reason, std::optional<pb::GetEventsResponseMessage> answer)
        : Reply(command, reason), m_answer(std::move(answer)) {}
    void PerformSuccessOperation() override;

private:
    std::optional<pb::GetEventsResponseMessage> m_answer;
};

// The star tournament's status for a group (0 when no tournament runs).
class StGetStatusCommand : public Command {
public:
    StGetStatusCommand(int64_t groupId, bool withList, std::function<void(bool)> callback = nullptr)
        : m_groupId(groupId), m_withList(withList), m_callback(std::move(callback)) {}
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::ST_STATUS_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return std::make_unique<pb::StStatusResponseMessage>(); }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "StGetStatusCommand"; }
    void Call(bool success);
    int32_t focusCounter = 0;

private:
    int64_t m_groupId;
    bool m_withList;
    std::function<void(bool)> m_callback;
};

class StGetStatusReply : public Reply {
public:
    StGetStatusReply(StGetStatusCommand* command, ReplyReason reason, std::optional<pb::StStatusResponseMessage> answer)
        : Reply(command, reason), m_answer(std::move(answer)) {}
    void PerformSuccessOperation() override;

private:
    std::optional<pb::StStatusResponseMessage> m_answer;
};

// Claims the tournament reward of a group.
class StClaimCommand : public Command {
public:
    StClaimCommand(int64_t groupId, std::function<void(bool)> callback) : m_groupId(groupId), m_callback(std::move(callback)) {}
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::ST_CLAIM_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return std::make_unique<pb::StClaimResponseMessage>(); }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "StClaimCommand"; }
    void Call(bool success);

private:
    int64_t m_groupId;
    std::function<void(bool)> m_callback;
};

class StClaimReply : public Reply {
public:
    StClaimReply(StClaimCommand* command, ReplyReason reason, bool claimed) : Reply(command, reason), m_claimed(claimed) {}
    void PerformSuccessOperation() override;

private:
    bool m_claimed;
};

}  // namespace tamrik
