// What the native plugin calls back through. The plugin calls on a thread of its own, so every
// callback only records its result under one lock; the bridge delivers the results on the main
// thread once a frame: interstitial, rewarded video, purchases, exit advert, then the store's
// prices and subscription states.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/NativePlugin.h"

namespace tamrik {

class PluginCallbackProxy : public platform::IPluginCallback {
public:
    using BoolAction = std::function<void(bool)>;
    using BuyAction = std::function<void(bool success, const std::string& productId)>;
    // One purchase report of the store, as it came.
    struct PurchaseReport {
        bool success = false;
        std::string productId;  // the store's text on failure
        std::string orderId;
        std::string receipt;
    };
    using PurchaseHandler = std::function<void(const PurchaseReport&)>;
    using ExitAction = std::function<void()>;
    using BridgeLog = std::function<void(const std::string&)>;

    // Plugin thread.
    void onInitOver() override;
    void onInterstitialAdClosed(const std::string& info) override;
    void onRewardedAdClosed(bool rewarded, const std::string& info) override;
    void onBuyItemResponse(bool success, const std::string& productId, const std::string& orderId,
                           const std::string& receipt) override;
    void OnExitAdClosed() override;
    void onSkuDetailsResponse(const std::vector<std::optional<std::string>>& productIds,
                              const std::vector<std::optional<std::string>>& prices) override;
    void onSubsItemStateUpdate(const std::string& productId, bool active, int64_t purchaseTimeSeconds) override;

    // Main thread: the held callbacks. A held callback stays until the next call replaces it.
    void SetShowInterstitialAdAction(BoolAction action);
    void SetShowRewardAdAction(BoolAction action);
    // Who takes the purchase reports: every report is kept until it has been handed over, in
    // the order the store made them, so no paid order is dropped.
    void SetPurchaseHandler(PurchaseHandler handler);
    void SetExitAdAction(ExitAction action);

    bool isInitOver() const;
    // Waits at most `limit` for the start report; whether it came.
    bool WaitForInitOver(std::chrono::milliseconds limit) const;

    // What one delivery hands to the bridge's price table and subscription update.
    struct PriceReport {
        std::string productId;
        std::string price;
    };
    struct SubsUpdate {
        bool active = false;
        int64_t purchaseTimeSeconds = 0;
    };
    struct Delivery {
        std::vector<PriceReport> prices;
        std::vector<SubsUpdate> subscriptions;
    };
    // Main thread, once a frame: runs the waiting results' callbacks in the fixed order and
    // hands back the price reports and subscription states recorded since the last delivery.
    Delivery Deliver();

    // Where the bridge's log lines go (the bridge logs only in debug builds).
    void SetLog(BridgeLog log) { m_log = std::move(log); }

private:
    void Log(const std::string& text) const;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_initOverChanged;
    BoolAction m_showInterstitialAdAction;
    BoolAction m_showRewardAdAction;
    PurchaseHandler m_purchaseHandler;
    ExitAction m_exitAdAction;
    bool m_isInitOver = false;
    bool m_interstitialClosed = false;
    bool m_rewardedClosed = false;
    bool m_exitAdClosed = false;
    bool m_rewardedResult = false;
    std::vector<PurchaseReport> m_purchases;
    std::vector<PriceReport> m_prices;
    std::vector<SubsUpdate> m_subscriptions;
    // Set, under the lock, by every change a delivery looks at; taken by the delivery.
    std::atomic<bool> m_waiting{false};
    BridgeLog m_log;
};

}  // namespace tamrik
