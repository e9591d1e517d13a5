// The seam to an analytics service. No service is connected in this game, so every operation
// does nothing and the two id queries answer "". A test sink may watch the calls (it is
// called on the thread making the call: the main thread or "EventThread").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace tamrik {

enum class VyxAnalyticsMode : int { Production = 0, Test = 1 };

class AnalyticsFacade {
public:
    // One call as a test sink sees it: the operation's name and its arguments as texts
    // (none for a null).
    struct Call {
        std::string operation;
        std::vector<std::optional<std::string>> args;
    };
    using Sink = std::function<void(const Call&)>;

    using AdvertisingIdReceivedCallback = std::function<void(const std::string& advertisingId)>;
    // Raised with an advertising id when the service reports one (never, in this game).
    engine::Event<const std::string&> OnAdvertisingIdReceived;

    // A new facade on every call.
    static std::unique_ptr<AnalyticsFacade> Instance();

    void StartHollinAPISession(const std::string& apiKey, VyxAnalyticsMode mode);
    void StopSession();
    void SendEvent(const std::string& name, std::optional<int32_t> l, std::optional<int32_t> v,
                   const std::optional<std::string>& st1, const std::optional<std::string>& st2,
                   const std::optional<std::string>& st3, const std::string& data);
    void SendDeviceInfo(const std::string& json);
    void SetOnline();
    void SetOffline();
    void SetApplicationUserId(int64_t id);
    void ResetApplicationUserId();
    void ClearData();
    void RequestAdvertisingId();
    void SetMarketType(const std::string& type);
    std::string GetDeviceId();
    std::string GetAnalyticsUserId();

    // Tests: every later call of every facade goes to the sink (null: none).
    static void SetTestSink(Sink sink);

private:
    static void Notify(std::string operation, std::vector<std::optional<std::string>> args);
};

}  // namespace tamrik
