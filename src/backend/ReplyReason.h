// Why a command ended as it did, and the mapping of the server's result codes and the HTTP
// client's final states onto it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/net/HttpClient.h"

namespace tamrik {

enum class ReplyReason : int {
    None = 0,
    MsgTypeNotCorrect = 1,
    CanNotDeserialize = 2,
    NoId = 3,
    IdDoesNotMatch = 4,
    InitFailed = 5,
    FailedAndNoReply = 6,
    NoConnection = 7,
    WaitingCloudResponse = 8,
    ResultSuccess = 9,
    ResultFailGeneric = 10,
    ResultFailParseError = 11,
    ResultUnderMaintenance = 12,
    ResultNoSuchUser = 13,
    ResultInvalidToken = 14,
    ResultInvalidFbConnectScenario = 15,
    ResultOutOfSync = 16,
    ResultUnknownBackendStatus = 17,
    HttpInitial = 18,
    HttpQueued = 19,
    HttpProcessing = 20,
    HttpFinished = 21,
    HttpError = 22,
    HttpAborted = 23,
    HttpConnectionTimedOut = 24,
    HttpTimedOut = 25,
    HttpNone = 26,
};

std::string ReplyReasonName(ReplyReason reason);

class ResultCodesExtension {
public:
    // Result codes 0 to 7 give 9 to 16; every other value (8, 9 and unknown ones) gives 17.
    static ReplyReason AsReplyReason(int32_t resultCode);
    static ReplyReason AsReplyReason(engine::HttpRequestState state);
};

}  // namespace tamrik
