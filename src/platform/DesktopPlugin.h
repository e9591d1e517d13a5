// The native plugin of the desktop build. It answers every call the game makes and calls
// back from a thread of its own, as the phone's plugin does:
// - adverts: a short full-screen placeholder (the stand-in views) that reports the advert as
//   watched; an advert kind is available only when its unit id was given at start-up
//   (the house advert when the app id was), otherwise a show reports a close at once, and a
//   rewarded video without reward;
// - purchases: a local sandbox store that sells the product ids given at start-up and asks
//   the player to confirm; bought products are kept in "sandbox_purchases.jsonl", each paid
//   order with an order id and a receipt, and a consumable is reported again at every start
//   until the game consumes it ("ConsumePurchase" with the order id);
// - analytics: one JSON line per report in "analytics.jsonl";
// - local notifications: the planned list in "local_notifications.json", logged.
// Everything else (push topics, rating, other games) is not there and only logged. All of it
// lives in the data folder; nothing outside the process can drive it.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/NativePlugin.h"
#include "platform/StandInViews.h"

namespace platform {

class CallbackThread;

class DesktopPlugin : public INativePlugin {
public:
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kNotificationsFile = "local_notifications.json";
    static constexpr const char* kPurchasesFile = "sandbox_purchases.jsonl";

    DesktopPlugin();
    ~DesktopPlugin() override;

    void Call(const std::string& method, const PluginArgs& args) override;
    std::optional<std::string> CallText(const std::string& method, const PluginArgs& args) override;
    bool CallBool(const std::string& method, const PluginArgs& args) override;
    int32_t VersionCode() override;

    // Blocks until every callback posted so far has been made (tests).
    void WaitIdle();

    struct PlannedNotification {
        int32_t id = 0;
        std::optional<std::string> title;
        std::optional<std::string> message;
        int32_t delaySeconds = 0;
        int64_t firesAtUtcMicros = 0;
    };
    const std::vector<PlannedNotification>& plannedNotifications() const { return m_notifications; }

private:
    void InitGame(const PluginArgs& args);
    void ShowAdvert(AdvertKind kind, const std::string& position);
    void BuyItem(const std::string& productId);
    // Keeps the order in the sandbox file; answers its order id and receipt.
    std::pair<std::string, std::string> RecordPurchase(const std::string& productId, bool subscription);
    void ConsumePurchase(const std::string& orderId);
    void LoadPurchases();
    void WriteAnalytics(const std::string& method, const PluginArgs& args);
    void PlanNotification(const PluginArgs& args);
    void LoadNotifications();
    void SaveNotifications();
    bool AdvertAvailable(AdvertKind kind) const;
    // Runs `fn` with the callback on the plugin's thread (dropped before set-up).
    void Report(std::function<void(IPluginCallback&)> fn);

    struct Shared;
    std::shared_ptr<Shared> m_shared;
    std::set<std::string> m_consumables, m_nonConsumables, m_subscriptions;
    bool m_interstitialId = false, m_rewardedId = false, m_appId = false;
    bool m_showingAdvert = false;
    bool m_confirming = false;
    bool m_payUser = false;
    std::vector<std::pair<std::string, int64_t>> m_boughtSubscriptions;
    struct OwnedOrder {
        std::string productId, orderId, receipt;
    };
    // Paid consumables not consumed yet, oldest first.
    std::vector<OwnedOrder> m_unconsumed;
    int64_t m_orderCount = 0;
    std::vector<PlannedNotification> m_notifications;
};

}  // namespace platform
