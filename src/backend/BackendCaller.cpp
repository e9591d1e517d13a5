/*
 * Takes a batch from Send through the connection checks, a login if needed and the wait for the
 * request slot to an HTTP POST. The waiting happens in routines, so the caller is not held up.
 * LoginInProgress holds back other batches that lack a user id, and requestInFlight holds back the
 * next request. Each flag has a start time and stops blocking after 30 s, so an answer that never
 * comes cannot stall the queue for good.
 */
#include "backend/BackendCaller.h"

#include <algorithm>
#include <exception>

#include "backend/BackendLinks.h"
#include "backend/BackendRequestHandler.h"
#include "backend/LoginCommand.h"
#include "backend/NetworkHelper.h"
#include "backend/WireRules.h"
#include "core/BuildSettings.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "data/FastPropertiesHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Time.h"
#include "engine/net/HttpClient.h"

namespace tamrik {

bool BackendCaller::LoginInProgress = false;
double BackendCaller::lastLoginTry = 0;

namespace {
std::unique_ptr<BackendCaller>& Slot() {
    static std::unique_ptr<BackendCaller> caller;
    return caller;
}
// The flag tells a root not read yet from one that was read and is empty, so an empty setting is
// not looked up again on each call.
struct Root {
    bool loaded = false;
    std::string value;
};
Root& TheRoot() {
    static Root root;
    return root;
}
double Now() { return engine::Time::realtimeSinceStartupAsDouble(); }
}  // namespace

BackendCaller& BackendCaller::Instance() {
    if (!Slot()) Slot() = std::make_unique<BackendCaller>();
    return *Slot();
}

// Destroys the instance, so a reference kept from Instance() is dead afterwards. The root is
// forgotten too: the next RootPoint() reads the setting again, even if SetRootPoint had replaced
// it.
void BackendCaller::ResetStatics() {
    Slot().reset();
    LoginInProgress = false;
    lastLoginTry = 0;
    TheRoot() = Root{};
}

const std::string& BackendCaller::RootPoint() {
    Root& r = TheRoot();
    if (!r.loaded) {
        r.loaded = true;
        r.value = BuildSettings::GetString("root_point");
        if (!r.value.empty() && r.value.back() != '/') r.value.push_back('/');
    }
    return r.value;
}

void BackendCaller::SetRootPoint(std::string root) {
    if (!root.empty() && root.back() != '/') root.push_back('/');
    // Marking the root as loaded keeps RootPoint() from overwriting it with the build setting.
    TheRoot() = Root{true, std::move(root)};
}

std::string BackendCaller::RootHost() {
    const std::string& root = RootPoint();
    const size_t scheme = root.find("://");
    if (scheme == std::string::npos) return {};
    const size_t start = scheme + 3;
    // The path and query are cut off first, so an "@" or ":" in them cannot be taken for part of
    // the host. From "user@host:8443" the steps below leave "host".
    const size_t end = root.find_first_of("/?#", start);
    std::string host = root.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const size_t at = host.rfind('@'); at != std::string::npos) host = host.substr(at + 1);
    // A bracketed IPv6 host is handled before the port, because the search for the first colon
    // would cut it inside the address.
    if (!host.empty() && host[0] == '[') return host.substr(1, host.find(']') - 1);
    if (const size_t colon = host.find(':'); colon != std::string::npos) host = host.substr(0, colon);
    return host;
}

void BackendCaller::Send(std::shared_ptr<CommandList> commands) { SendBatch(std::move(commands), 0); }

void BackendCaller::Resend(std::shared_ptr<CommandList> commands, int outOfSyncResends) {
    SendBatch(std::move(commands), outOfSyncResends);
}

void BackendCaller::SendBatch(std::shared_ptr<CommandList> commands, int outOfSyncResends) {
    // The number is taken before the checks, so a batch that fails at once still has its own
    // number in the log.
    const int64_t requestNo = ++requestCounter;
    if (!NetworkHelper::IsThereConnection()) {
        LogManager::Debug(LogTags::BackendCaller, "Platform reports no internet connection. Commands will fail. Req. No.:{0}",
                          requestNo);
        BackendRequestHandler(commands, requestNo).FastFail(ReplyReason::NoConnection);
        return;
    }
    if (!BackendLinks::Get().IsCloudServiceReady()) {
        LogManager::Debug(LogTags::BackendCaller, "Cloud service is not ready yet. So fail commands.");
        BackendRequestHandler(commands, requestNo).FastFail(ReplyReason::WaitingCloudResponse);
        return;
    }
    if (UserIdHelper::Instance().UserId() != 0) {
        StartSendRoutine(std::move(commands), requestNo, outOfSyncResends);
        return;
    }
    Task(LoginGateRoutine(std::move(commands), requestNo), true, LifeTime::App);
}

void BackendCaller::Init() {
    // A null batch asks for nothing but a login: with a user id SendRoutine drops it as empty,
    // without one LoginGateRoutine sends the login alone.
    Send(std::shared_ptr<CommandList>());
    LogManager::Debug(LogTags::BackendCaller, "Ping uri is: {0}", RootPoint());
    LogManager::Warning(LogTags::BackendCaller, "Backend Init > **** USER ID IS: {0} ****", UserIdHelper::Instance().UserId());
}

engine::Routine BackendCaller::LoginGateRoutine(std::shared_ptr<CommandList> commands, int64_t requestNo) {
    // The limit counts from the start of the other login, not from this batch's arrival. If that
    // login began at 100 s, a batch arriving at 105 s checks once a second and goes on when the
    // flag falls or 130 s is reached.
    while (LoginInProgress && Now() - lastLoginTry < kLoginWait) {
        LogManager::Debug(LogTags::BackendCaller, "Request no {0} will wait!", requestNo);
        co_yield engine::WaitRealSeconds(1.0);
    }
    // Nothing yields between the end of the wait and this claim, so the first of several waiting
    // routines takes the login and the others see the flag and the new start time and wait on.
    LoginInProgress = true;
    lastLoginTry = Now();
    LogManager::Debug(LogTags::BackendCaller, "Request no {0} will not wait!", requestNo);
    // The id is read again because the login waited for may have supplied it; the batch then goes
    // out without a second login.
    if (UserIdHelper::Instance().UserId() < 1) {
        LogManager::Debug(LogTags::BackendCaller, "Login Command is needed. Performing mobile login.");
        auto login = std::make_shared<LoginCommand>();
        // The batch travels inside the login command, to be sent after it, and may be null when
        // only a login was asked for.
        login->SetAfterLoginExecuteCommands(std::move(commands));
        StartSendRoutine(std::make_shared<CommandList>(CommandList{login}), requestNo, 0);
    } else {
        LoginInProgress = false;
        if (commands) StartSendRoutine(std::move(commands), requestNo, 0);
    }
}

void BackendCaller::StartSendRoutine(std::shared_ptr<CommandList> commands, int64_t requestNo, int outOfSyncResends) {
    Task(SendRoutine(std::move(commands), requestNo, outOfSyncResends), true, LifeTime::App);
}

engine::Routine BackendCaller::SendRoutine(std::shared_ptr<CommandList> commands, int64_t requestNo, int outOfSyncResends) {
    if (!commands || commands->empty()) {
        LogManager::Warning(LogTags::BackendCaller, "Empty request prevented.");
        co_return;
    }
    // The routine outlives no caller: it reads the one instance at each step.
    while (Instance().requestInFlight && Now() - Instance().requestStartTime < kInFlightWait) co_yield engine::WaitNextFrame();
    // A slot still taken here means its 30 s ran out. They count from the start of the request on
    // the wire: one sent at 100 s stops blocking at 130 s.
    if (Instance().requestInFlight)
        LogManager::Warning(LogTags::BackendCaller, "A parallel request started due to no reply. Req. No.:{0}", requestNo);
    // No yield follows, so the reference stays valid to the end of the routine.
    BackendCaller& self = Instance();
    self.requestInFlight = true;
    self.requestStartTime = Now();
    try {
        // Validity is checked only now, since things may have changed during the wait. Going
        // backwards lets erase shift only commands already checked.
        for (size_t i = commands->size(); i-- > 0;) {
            if (!(*commands)[i]->IsValid()) {
                LogManager::Debug(LogTags::BackendCaller, "Command is not needed: {0}", (*commands)[i]->TypeName());
                commands->erase(commands->begin() + std::ptrdiff_t(i));
            }
        }
        if (commands->empty()) {
            // No request goes out, so no answer would free the slot; left set, it would hold up
            // the next batch for up to 30 s.
            self.requestInFlight = false;
            LogManager::Warning(LogTags::BackendCaller, "Commands are not needed anymore.Req. No.:{0}", requestNo);
            co_return;
        }
        const double timeout = TotalTimeout(*commands, self.requestTimeout);
        std::string names;
        for (size_t i = 0; i < commands->size(); ++i) {
            Command& c = *(*commands)[i];
            // Ids are given after the dropped commands are gone, so they match the order of the
            // messages in the request: if B is dropped from A, B, C, then A gets 0 and C gets 1.
            c.Id = int32_t(i);
            names += c.TypeName() + ", ";
        }
        auto handler = std::make_shared<BackendRequestHandler>(commands, requestNo, outOfSyncResends);
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Post;
        request.url = CommonActionPoint();
        request.body = BuildRequest(*commands);
        request.connectTimeoutSeconds = self.connectTimeout;
        request.timeoutSeconds = timeout;
        request.headers = {{"Accept", "application/x-protobuf"}, {"Content-Type", "application/x-protobuf"}};
        LogManager::Debug(LogTags::BackendCaller, "Calling backend with request Id:{0} ({1} SyncId:{2})", requestNo, names,
                          FastPropertiesHelper::Instance().SyncId());
        // The routine ends right after this call, so the callback's shared pointer keeps the
        // handler alive until the response. The slot stays taken until ReplyRecieved.
        engine::HttpClient::Send(std::move(request),
                                 [handler](const engine::HttpResponse& response) { handler->OnRequestFinished(response); });
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::BackendCaller, "An error occured while sending commands. Inform commands as failed. {0}:{1}",
                          e.what(), "");
        // Each command is told in its own try block, so one that throws does not keep the rest
        // from hearing of the failure.
        for (const CommandPtr& c : *commands) {
            try {
                c->FailedAndNoReply(false);
            } catch (const std::exception& inner) {
                LogManager::Error(LogTags::BackendCaller, "Error in fail inform: {0}:{1}", inner.what(), "");
            }
        }
        self.requestInFlight = false;
    }
}

// The longest wish counts, not the sum: a floor of 30 with commands asking for 10 and 45 gives 45,
// and an empty list gives the floor.
double BackendCaller::TotalTimeout(const CommandList& commands, double floor) {
    double timeout = floor;
    for (const CommandPtr& c : commands) timeout = std::max(timeout, double(c->GetTimeout()));
    return timeout;
}

pb::BaseRequest BackendCaller::BuildRequestMessage(const CommandList& commands) {
    pb::BaseRequest request;
    request.set_syncid(FastPropertiesHelper::Instance().SyncId());
    request.set_deviceid(UserIdHelper::Instance().DeviceId());
    request.set_versionno(BackendLinks::Get().VersionNo());
    for (const CommandPtr& c : commands) *request.add_messages() = c->CreateBackendGenericMessage();
    UserIdHelper& ids = UserIdHelper::Instance();
    // A login request is built before any user id is known and so carries no user block. The
    // tokens and the Facebook id are tested before they are read, as each may be absent.
    if (ids.UserId() > 0) {
        pb::UserMetaData* user = request.mutable_user();
        user->set_userid(ids.UserId());
        if (ids.Token()) user->set_token(*ids.Token());
        if (ids.IsConnectedToFb()) {
            if (ids.FacebookId()) user->set_fbid(*ids.FacebookId());
            if (ids.FacebookToken()) user->set_fbtoken(*ids.FacebookToken());
        }
    }
    WireRules::FillRequiredNumbers(request);
    return request;
}

std::string BackendCaller::BuildRequest(const CommandList& commands) {
    std::string bytes;
    // The exception is caught in SendRoutine, which reports the batch as failed and frees the
    // slot.
    if (!BuildRequestMessage(commands).SerializeToString(&bytes)) throw std::runtime_error("the request could not be serialized");
    return bytes;
}

}  // namespace tamrik
