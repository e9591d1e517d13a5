// The single gateway to the game's back end. Send numbers a batch, fails it at once without a
// network or a ready cloud service, logs in first while no user id is known, keeps one batch
// request on the wire (the next waits up to 30 s), drops the commands no longer needed and
// POSTs the rest as one BaseRequest; the answer goes to the batch's BackendRequestHandler.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/Command.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"

namespace tamrik {

class BackendCaller {
public:
    static BackendCaller& Instance();
    static void ResetStatics();

    // Hands a batch to the back end and returns at once. Null is an absent list (only a login
    // may then be run). The caller must not reuse the list.
    void Send(std::shared_ptr<CommandList> commands);
    void Send(CommandList commands) { Send(std::make_shared<CommandList>(std::move(commands))); }
    // A batch sent again after an out-of-sync answer from this device, with how often it was.
    void Resend(std::shared_ptr<CommandList> commands, int outOfSyncResends);
    // Starts a login when no user id is known.
    void Init();
    void ReplyRecieved() { requestInFlight = false; }

    // The request body for a batch (the serialized BaseRequest).
    static std::string BuildRequest(const CommandList& commands);
    static pb::BaseRequest BuildRequestMessage(const CommandList& commands);

    // A batch's total time-out: the largest of `floor` and every command's GetTimeout().
    static double TotalTimeout(const CommandList& commands, double floor);

    // The back end's root address, ending in "/" (the setting "root_point"); empty: offline.
    static const std::string& RootPoint();
    static void SetRootPoint(std::string root);
    static std::string CommonActionPoint() { return RootPoint() + "game/common.action"; }
    static std::string SalesData() { return RootPoint() + "sales"; }
    // The host of the root address.
    static std::string RootHost();

    int64_t requestCounter = 0;
    bool requestInFlight = false;
    double requestStartTime = 0;
    // Seconds: the connect time-out and the lower bound of a request's total time-out.
    double connectTimeout = 10;
    double requestTimeout = 30;
    // Real seconds a batch waits for the request slot, and a login for another login.
    static constexpr double kInFlightWait = 30;
    static constexpr double kLoginWait = 30;

    static bool LoginInProgress;
    static double lastLoginTry;

private:
    void SendBatch(std::shared_ptr<CommandList> commands, int outOfSyncResends);
    static void StartSendRoutine(std::shared_ptr<CommandList> commands, int64_t requestNo, int outOfSyncResends);
    static engine::Routine SendRoutine(std::shared_ptr<CommandList> commands, int64_t requestNo, int outOfSyncResends);
    static engine::Routine LoginGateRoutine(std::shared_ptr<CommandList> commands, int64_t requestNo);
};

TAMRIK_RESET_STATICS(BackendCaller);

}  // namespace tamrik
