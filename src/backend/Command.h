// One back-end operation and its applied result. A Command knows the message it sends, the
// type and class its answer must have, how long it may take and how its answer becomes a
// Reply; the Reply's success or failure operation writes the result and calls the caller back.
// Exactly one of OnSuccess, OnFailure or FailedAndNoReply ends a command (a command dropped as
// not valid before sending ends with none of them).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "backend/ReplyReason.h"
#include "messages.pb.h"

namespace tamrik {

namespace pb = zorbel::protobuf::message;

class Command;

class Reply {
public:
    Reply(Command* command, ReplyReason reason) : command(command), m_reason(reason) {}
    virtual ~Reply() = default;

    bool IsSuccessfull() const { return m_reason == ReplyReason::ResultSuccess; }
    ReplyReason GetReplyReason() const { return m_reason; }

    // Applies the answer and calls back with success (base: nothing).
    virtual void PerformSuccessOperation() {}
    // Base: the command's FailedAndNoReply(true).
    virtual void PerformFailureOperation();

    // The command this reply belongs to (it owns the reply).
    Command* command;

private:
    ReplyReason m_reason;
};

class Command {
public:
    virtual ~Command() = default;

    // The 0-based position in the batch, set just before the request is built.
    int32_t Id = 0;
    std::shared_ptr<Reply> reply;

    // Calls the caller back with failure (base: nothing).
    virtual void FailedAndNoReply(bool reached) { (void)reached; }
    // The request's envelope, with its body packed.
    virtual pb::GenericMessage CreateBackendGenericMessage() = 0;
    // A command answering false at send time is dropped from its batch.
    virtual bool IsValid() { return true; }
    // The type the answer must carry (the request type + 1).
    virtual int32_t ResponseMessageType() const = 0;
    // A new, empty message of the class the answer's data is read into; none for commands
    // that read no answer body.
    virtual std::unique_ptr<google::protobuf::Message> ResponseType() const = 0;
    // Builds the command's reply from the read message (none when ResponseType is none) and
    // the answer's result code, and stores it in `reply`.
    virtual void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) = 0;
    // Seconds the request may take.
    virtual int32_t GetTimeout() { return 15; }
    // The command's type name, for the log.
    virtual std::string TypeName() const = 0;

    // Sets `reply` from the answer that carries this command's id, or from none.
    void PopulateReplyFromGenericMessage(const pb::GenericMessage* answer);
    // The whole request succeeded.
    void OnSuccess();
    // The whole request failed.
    void OnFailure(bool reached, ReplyReason reason);

    // A new envelope with the type and this command's id.
    pb::GenericMessage NewGenericMessage(int32_t type) const;
    // Serializes the body into target.data, every number written even when 0 (unset numbers
    // of `message` become explicit 0s first). On an error target is unchanged and the error
    // (std::runtime_error) goes to the caller.
    static void PackMessage(google::protobuf::Message& message, pb::GenericMessage& target);
};

using CommandPtr = std::shared_ptr<Command>;
using CommandList = std::vector<CommandPtr>;

}  // namespace tamrik
