/*
 * Turns the facade's operations into a name and a list of texts, which Notify passes to one sink
 * shared by the whole process. Facade objects hold no sink of their own, so a sink set once sees
 * calls made through any instance. The two id queries bypass Notify and leave no trace there.
 */
#include "app/AnalyticsFacade.h"

#include <mutex>

namespace tamrik {

namespace {
std::mutex g_sinkMutex;
// Read and written only under g_sinkMutex.
AnalyticsFacade::Sink g_sink;

// Keeps a missing number apart from zero: 0 becomes "0", an empty value stays empty.
std::optional<std::string> Num(std::optional<int32_t> v) {
    if (!v) return std::nullopt;
    return std::to_string(*v);
}
}  // namespace

std::unique_ptr<AnalyticsFacade> AnalyticsFacade::Instance() { return std::make_unique<AnalyticsFacade>(); }

void AnalyticsFacade::SetTestSink(Sink sink) {
    std::lock_guard<std::mutex> lock(g_sinkMutex);
    g_sink = std::move(sink);
}

void AnalyticsFacade::Notify(std::string operation, std::vector<std::optional<std::string>> args) {
    // Copied under the lock and called after its release, so a sink may itself use the facade or
    // SetTestSink without deadlocking. A sink replaced meanwhile can still receive a call already
    // under way.
    Sink sink;
    {
        std::lock_guard<std::mutex> lock(g_sinkMutex);
        sink = g_sink;
    }
    if (sink) sink(Call{std::move(operation), std::move(args)});
}

// No service is connected: the calls end here.
void AnalyticsFacade::StartHollinAPISession(const std::string&, VyxAnalyticsMode mode) {
    // The key is a secret: the sink never sees it.
    Notify("StartHollinAPISession", {std::to_string(int(mode))});
}
void AnalyticsFacade::StopSession() { Notify("StopSession", {}); }
void AnalyticsFacade::SendEvent(const std::string& name, std::optional<int32_t> l, std::optional<int32_t> v,
                                const std::optional<std::string>& st1, const std::optional<std::string>& st2,
                                const std::optional<std::string>& st3, const std::string& data) {
    Notify("SendEvent", {name, Num(l), Num(v), st1, st2, st3, data});
}
void AnalyticsFacade::SendDeviceInfo(const std::string& json) { Notify("SendDeviceInfo", {json}); }
void AnalyticsFacade::SetOnline() { Notify("SetOnline", {}); }
void AnalyticsFacade::SetOffline() { Notify("SetOffline", {}); }
void AnalyticsFacade::SetApplicationUserId(int64_t id) { Notify("SetApplicationUserId", {std::to_string(id)}); }
void AnalyticsFacade::ResetApplicationUserId() { Notify("ResetApplicationUserId", {}); }
void AnalyticsFacade::ClearData() { Notify("ClearData", {}); }
void AnalyticsFacade::RequestAdvertisingId() { Notify("RequestAdvertisingId", {}); }
void AnalyticsFacade::SetMarketType(const std::string& type) { Notify("SetMarketType", {type}); }
std::string AnalyticsFacade::GetDeviceId() { return ""; }
std::string AnalyticsFacade::GetAnalyticsUserId() { return ""; }

}  // namespace tamrik
