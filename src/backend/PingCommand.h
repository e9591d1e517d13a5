// The heartbeat with the back end: the ping's answer carries the server's time, sync id, last
// writing device and order bits. The reply carries out the orders, runs the lives check and
// then, in step with the server, sends the game-start batch, out of step a full
// synchronisation. A failed ping marks the server time unknown and pings again, at most twice
// in a row.
#pragma once

#include <optional>

#include "backend/Command.h"

namespace tamrik {

class PingCommand : public Command {
public:
    // The order bits of the answer's `command`.
    static constexpr int32_t kForcedLogBit = 1 << 0;
    static constexpr int32_t kClearCloudBit = 1 << 1;
    static constexpr int32_t kLifeHackBit = 1 << 8;
    static constexpr int32_t kNotificationsBit = 1 << 11;
    // A last device id that never forces a full synchronisation.
    static constexpr const char* kSkipDevice = "skip";
    // Seconds after a full synchronisation with a delta inventory in which a ping checks nothing.
    static constexpr double kDeltaQuietSeconds = 5;

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::PING_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        return std::make_unique<pb::PingResponseMessage>();
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    std::string TypeName() const override { return "PingCommand"; }

    int32_t focusCounter = 0;
};

class PingReply : public Reply {
public:
    PingReply(PingCommand* command, ReplyReason reason, std::optional<pb::PingResponseMessage> answer, int32_t focusCounter)
        : Reply(command, reason), m_answer(std::move(answer)), m_focusCounter(focusCounter) {}
    void PerformSuccessOperation() override;
    void PerformFailureOperation() override;

    // The sync ids agree: equal, or the server one ahead (this device's last write).
    static bool IsSyncIdHealthy(int32_t local, int32_t server) { return server == local || int64_t(server) == int64_t(local) + 1; }

private:
    void SyncHealthCheck(const pb::PingResponseMessage& answer);
    static void RequestFullSync();

    std::optional<pb::PingResponseMessage> m_answer;
    int32_t m_focusCounter;
};

}  // namespace tamrik
