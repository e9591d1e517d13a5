// Ends every command of one batch request: at once when the batch cannot be sent (FastFail),
// or when the HTTP client reports the outcome (OnRequestFinished). The HTTP state and the
// answer's result code make one decision for the whole batch; the new sync id is stored, each
// command gets the answer carrying its id, and the account-level results act: an
// authentication failure forgets the in-memory user id, an out-of-sync answer from this device
// sends the batch again (a few times at most), one from another device runs a full
// synchronisation, and a deleted account fails every command and wipes the local data.
#pragma once

#include <cstdint>
#include <memory>

#include "backend/Command.h"
#include "engine/net/HttpClient.h"
#include "engine/StaticState.h"

namespace tamrik {

class BackendRequestHandler {
public:
    BackendRequestHandler(std::shared_ptr<CommandList> commands, int64_t requestNo, int outOfSyncResends = 0);

    void FastFail(ReplyReason reason);
    void OnRequestFinished(const engine::HttpResponse& response);
    void UpdateCommandsWithReplies(const pb::BaseResponse& answer);
    static void ReloadMapIfNeeded(bool success, bool clientChosen);

    // Re-sends of one batch after out-of-sync answers from this same device; the next such
    // answer fails the batch instead of looping.
    static constexpr int kMaxOutOfSyncResends = 3;
    // Real seconds between two traceroutes.
    static constexpr double kTracerouteInterval = 600;
    static double lastTracerouteTime;
    static void ResetStatics();

    // A destructive order (the deleted-account wipe) is obeyed only from a back end reached
    // over TLS, or on this machine.
    static bool IsTrustedChannel();

private:
    // A traceroute was requested in this run (the clock may read 0 at the first one).
    static bool s_tracerouteSent;
    // What the request came to, read from the HTTP state and then from the answer.
    struct Outcome;
    // Logs the HTTP state; true when the body holds an answer to read.
    bool ReadHttpState(const engine::HttpResponse& response, Outcome& outcome) const;
    void ReadAnswer(const std::string& body, Outcome& outcome);
    void ReadOutOfSync(const pb::BaseResponse& answer, Outcome& outcome);
    void EndCommands(bool success, bool reached, ReplyReason reason);
    void RequestTraceroute();

    std::shared_ptr<CommandList> m_commands;
    int64_t m_requestNo;
    int m_outOfSyncResends;
};

TAMRIK_RESET_STATICS(BackendRequestHandler);

}  // namespace tamrik
