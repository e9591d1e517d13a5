/*
 * Gives each reason a readable name and folds two outside code sets into the one enum. The name
 * table and the result-code arithmetic both lean on the enum's numeric values. Reordering or
 * inserting a member therefore means changing them together.
 */
#include "backend/ReplyReason.h"

namespace tamrik {

std::string ReplyReasonName(ReplyReason reason) {
    // The position is the enum's value: entry 16 is ResultOutOfSync, so a name left out here would
    // shift those after it.
    static const char* const names[] = {"None", "MsgTypeNotCorrect", "CanNotDeserialize", "NoId", "IdDoesNotMatch",
                                        "InitFailed", "FailedAndNoReply", "NoConnection", "WaitingCloudResponse",
                                        "ResultSuccess", "ResultFailGeneric", "ResultFailParseError",
                                        "ResultUnderMaintenance", "ResultNoSuchUser", "ResultInvalidToken",
                                        "ResultInvalidFbConnectScenario", "ResultOutOfSync",
                                        "ResultUnknownBackendStatus", "HttpInitial", "HttpQueued", "HttpProcessing",
                                        "HttpFinished", "HttpError", "HttpAborted", "HttpConnectionTimedOut",
                                        "HttpTimedOut", "HttpNone"};
    const int i = int(reason);
    // A value outside the table comes back as its number, so 27 gives "27".
    return i >= 0 && i < int(sizeof(names) / sizeof(names[0])) ? names[i] : std::to_string(i);
}

ReplyReason ResultCodesExtension::AsReplyReason(int32_t resultCode) {
    // The offset 9 is ResultSuccess, so code 4 becomes 13, ResultNoSuchUser.
    if (resultCode >= 0 && resultCode <= 7) return ReplyReason(resultCode + 9);
    return ReplyReason::ResultUnknownBackendStatus;
}

ReplyReason ResultCodesExtension::AsReplyReason(engine::HttpRequestState state) {
    switch (state) {
        case engine::HttpRequestState::Initial: return ReplyReason::HttpInitial;
        case engine::HttpRequestState::Processing: return ReplyReason::HttpProcessing;
        case engine::HttpRequestState::Finished: return ReplyReason::HttpFinished;
        case engine::HttpRequestState::Error: return ReplyReason::HttpError;
        case engine::HttpRequestState::Aborted: return ReplyReason::HttpAborted;
        case engine::HttpRequestState::ConnectionTimedOut: return ReplyReason::HttpConnectionTimedOut;
        case engine::HttpRequestState::TimedOut: return ReplyReason::HttpTimedOut;
    }
    // Reached by a state without a case above; the switch has no default.
    return ReplyReason::HttpNone;
}

}  // namespace tamrik
