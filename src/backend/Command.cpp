/*
 * Turns the envelope that came back for a command into its reply, then runs that reply's success
 * or failure operation. PopulateReplyFromGenericMessage has to run before OnSuccess; for a
 * missing, mismatched or unreadable answer it stores a failed Reply, so the caller still hears the
 * outcome. On the way out, NewGenericMessage makes the envelope and PackMessage puts the
 * serialized body in it.
 */
#include "backend/Command.h"

#include <stdexcept>

#include "backend/WireRules.h"
#include "core/LogManager.h"

namespace tamrik {

void Reply::PerformFailureOperation() {
    // The base reply passes true whatever its reason is, and does nothing when it was made without
    // a command.
    if (command) command->FailedAndNoReply(true);
}

void Command::PopulateReplyFromGenericMessage(const pb::GenericMessage* answer) {
    if (!answer) {
        LogManager::Error(LogTags::Command, "A command does not have a response with id {0} ", Id);
        reply = std::make_shared<Reply>(this, ReplyReason::NoId);
        return;
    }
    // Ids are batch positions, so an answer with id 2 handed to the command at position 1 is
    // refused before its type or body is looked at.
    if (answer->id() != Id) {
        LogManager::Error(LogTags::Command, "Response Id and Request Id do not match!");
        reply = std::make_shared<Reply>(this, ReplyReason::IdDoesNotMatch);
        return;
    }
    LogManager::Debug(LogTags::Command, "Processing message type: {0}", answer->type());
    if (answer->type() != ResponseMessageType()) {
        LogManager::Error(LogTags::Command, "Command reply should be {0}. Marking as failed. However it is: {1}",
                          ResponseMessageType(), answer->type());
        reply = std::make_shared<Reply>(this, ReplyReason::MsgTypeNotCorrect);
        return;
    }
    std::unique_ptr<google::protobuf::Message> message = ResponseType();
    // Without a message class the body is not read, so CreateReply has to accept a null message
    // and judge by the result code alone.
    if (!message) {
        CreateReply(nullptr, answer->resultcode());
        return;
    }
    // An answer that should carry a body but has none, or one that does not read, is a failed
    // reply like any other unreadable answer.
    if (!answer->has_data() || !message->ParseFromString(answer->data())) {
        LogManager::Error(LogTags::Command, "Can not read the answer of {0}, Id:{1}", TypeName(), Id);
        reply = std::make_shared<Reply>(this, ReplyReason::CanNotDeserialize);
        return;
    }
    // Ownership of the read message moves to CreateReply. An override that leaves `reply` empty
    // makes OnSuccess return without calling anyone.
    CreateReply(std::move(message), answer->resultcode());
}

void Command::OnSuccess() {
    if (!reply) {
        LogManager::Debug(LogTags::Command, "Command has no replies!: {0}, Id:{1}", TypeName(), Id);
        return;
    }
    // The request as a whole succeeded, but this command may still have failed by its own result
    // code or answer, so the reply's reason picks the branch.
    if (reply->IsSuccessfull()) {
        LogManager::Debug(LogTags::Command, "Command Succes: {0}, Id:{1}", TypeName(), Id);
        reply->PerformSuccessOperation();
    } else {
        LogManager::Error(LogTags::Command, "Command Failed: {0}, Id:{1}, Reason:{2}", TypeName(), Id,
                          ReplyReasonName(reply->GetReplyReason()));
        reply->PerformFailureOperation();
    }
}

void Command::OnFailure(bool reached, ReplyReason reason) {
    LogManager::Error(LogTags::Command, "Command Failed (RequestLevel): {0}, Id:{1}, Status:{2}", TypeName(), Id,
                      ReplyReasonName(reason));
    if (reply) {
        reply->PerformFailureOperation();
    } else {
        LogManager::Debug(LogTags::Command, "No Reply! Executing FailedAndNoReply for {0},{1}", TypeName(), Id);
        FailedAndNoReply(reached);
    }
}

pb::GenericMessage Command::NewGenericMessage(int32_t type) const {
    pb::GenericMessage m;
    m.set_type(type);
    m.set_id(Id);
    return m;
}

void Command::PackMessage(google::protobuf::Message& message, pb::GenericMessage& target) {
    // Changes the caller's own message, not a copy, and has to come before serializing for the
    // zeros to reach the bytes.
    WireRules::FillRequiredNumbers(message);
    std::string bytes;
    if (!message.SerializeToString(&bytes)) throw std::runtime_error("the message could not be serialized");
    target.set_data(std::move(bytes));
}

}  // namespace tamrik
