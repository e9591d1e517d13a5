/*
 * Times six probes in a chain and hands the result to every waiting caller. RequestPing answers
 * from a recent result, joins a run in progress or starts one; SendProbe and ProbeEnded then
 * alternate until FinishRun publishes the times. The run's state is static, so there is one run at
 * a time, and s_probeIndex selects both the host and the slot that gets the time.
 */
#include "backend/NetworkHelper.h"

#include <chrono>

#include "backend/BackendCaller.h"
#include "core/BuildSettings.h"
#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"

namespace tamrik {

// Slots 0 to 2 hold the reference host's times and slots 3 to 5 the back end's.
std::array<int32_t, 6> NetworkHelper::s_probeTimes{};
int NetworkHelper::s_probeIndex = 0;
bool NetworkHelper::s_probeRunning = false;
bool NetworkHelper::s_hasResult = false;
ProbeTimes NetworkHelper::s_lastResult;
// Taken from the engine's real time since start-up, unlike s_probeStart, which is a StopwatchMs
// value; the two must not be compared.
double NetworkHelper::s_lastResultTime = 0;
std::vector<NetworkHelper::Callback> NetworkHelper::s_waitingCallbacks;
double NetworkHelper::s_probeStart = 0;

namespace {
struct Reference {
    bool loaded = false;
    std::string value;
    bool told = false;  // a missing host was logged
};
Reference& TheReference() {
    static Reference r;
    return r;
}
// The probe's stopwatch runs on the host's clock: a probe takes real milliseconds.
double StopwatchMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

bool NetworkHelper::IsThereConnection() {
    // A watched network answers from its last check and checks again when that is old.
    engine::Reachability::RefreshIfStale();
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

const std::string& NetworkHelper::ReferencePoint() {
    Reference& r = TheReference();
    if (!r.loaded) {
        // A separate flag marks the setting as read, so a setting without a value is not looked up
        // again on each call.
        r.loaded = true;
        r.value = BuildSettings::GetString("reference_point");
    }
    return r.value;
}

// Marking the value as loaded keeps ReferencePoint from replacing it with the build setting.
void NetworkHelper::SetReferencePoint(std::string address) { TheReference() = Reference{true, std::move(address)}; }

void NetworkHelper::ResetStatics() {
    s_probeTimes = {};
    s_probeIndex = 0;
    s_probeRunning = false;
    s_hasResult = false;
    s_lastResult = ProbeTimes{};
    s_lastResultTime = 0;
    s_waitingCallbacks.clear();
    TheReference() = Reference{};
}

void NetworkHelper::RequestPing(Callback callback) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // A result 59 s old is still handed out, at once and before this method returns; at 60 s a new
    // run starts.
    if (s_hasResult && now - s_lastResultTime < ResultCacheSeconds) {
        if (callback) callback(s_lastResult);
        return;
    }
    // Queued before the running check, so a caller arriving in mid-run gets that run's result. An
    // empty callback is queued as well and passed over at the end.
    s_waitingCallbacks.push_back(std::move(callback));
    if (s_probeRunning) return;
    s_probeIndex = 0;
    s_probeRunning = true;
    SendProbe();
}

void NetworkHelper::SendProbe() {
    const std::string& address = s_probeIndex < 3 ? ReferencePoint() : BackendCaller::RootPoint();
    if (address.empty()) {
        // Nothing to probe: the host is not set in this build (said once, not per run).
        Reference& r = TheReference();
        if (!r.told) {
            r.told = true;
            LogManager::Debug(LogTags::BackendCaller, "No {0} is set: its probes are left out",
                              s_probeIndex < 3 ? std::string("reference host (\"reference_point\")")
                                               : std::string("back end (\"root_point\")"));
        }
        // The stopwatch is restarted for a left-out probe too, so its slot records about 0 ms and
        // not the time since an earlier probe began.
        s_probeStart = StopwatchMs();
        ProbeEnded();
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Head;
    request.url = address;
    // A connection kept open or a cached answer would make the later probes of a host look faster
    // than the first.
    request.keepAlive = false;
    request.disableCache = true;
    request.connectTimeoutSeconds = kProbeTimeoutSeconds;
    request.timeoutSeconds = kProbeTimeoutSeconds;
    s_probeStart = StopwatchMs();
    // The response is not looked at: a probe that ends in an error still records the time it took.
    engine::HttpClient::Send(std::move(request), [](const engine::HttpResponse&) { ProbeEnded(); });
}

void NetworkHelper::ProbeEnded() {
    if (!s_probeRunning) return;  // a run dropped by a reset
    // Fractions are cut off, so 41.9 ms is stored as 41. The index is still 0 to 5 here and moves
    // on only afterwards.
    s_probeTimes[size_t(s_probeIndex)] = int32_t(StopwatchMs() - s_probeStart);
    ++s_probeIndex;
    // After the sixth probe the index is 6 and the run ends. With no address set, SendProbe calls
    // back here directly, so a run without hosts finishes inside RequestPing.
    if (s_probeIndex > 5) FinishRun();
    else SendProbe();
}

void NetworkHelper::FinishRun() {
    s_lastResultTime = engine::Time::realtimeSinceStartupAsDouble();
    s_lastResult.google = {s_probeTimes[0], s_probeTimes[1], s_probeTimes[2]};
    s_lastResult.drovik = {s_probeTimes[3], s_probeTimes[4], s_probeTimes[5]};
    s_hasResult = true;
    LogManager::Debug(LogTags::BackendCaller, "Probes: reference {0}/{1}/{2} ms, back end {3}/{4}/{5} ms", s_probeTimes[0],
                      s_probeTimes[1], s_probeTimes[2], s_probeTimes[3], s_probeTimes[4], s_probeTimes[5]);
    // The list is emptied and the run closed before any callback runs. A callback that calls
    // RequestPing again then gets the fresh result at once and does not change the list being
    // walked.
    auto callbacks = std::move(s_waitingCallbacks);
    s_waitingCallbacks.clear();
    s_probeRunning = false;
    for (auto& cb : callbacks)
        if (cb) cb(s_lastResult);
}

}  // namespace tamrik
