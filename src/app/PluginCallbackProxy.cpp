/*
 * Carries results from the plugin's thread to the thread that calls Deliver. The on... methods
 * other than onInitOver store an outcome under m_lock and raise m_waiting, and the Set...Action
 * methods and SetPurchaseHandler raise it too, since a result and its callback may come in either
 * order. Deliver lowers the flag, then pairs each stored result with its held callback, one kind
 * at a time. The start report takes a separate path: it sets m_isInitOver and wakes
 * WaitForInitOver without asking for a delivery.
 */
#include "app/PluginCallbackProxy.h"

#include <exception>

#include "core/LogManager.h"

namespace tamrik {

// Reads m_log without m_lock on whichever thread calls, so SetLog has to run before the plugin can
// call back.
void PluginCallbackProxy::Log(const std::string& text) const {
    if (m_log) m_log(text);
}

void PluginCallbackProxy::onInitOver() {
    Log("callback onInitOver");
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set under the lock so that a waiter cannot miss the change between testing the flag and
        // going to sleep.
        m_isInitOver = true;
    }
    m_initOverChanged.notify_all();
}

void PluginCallbackProxy::onInterstitialAdClosed(const std::string&) {
    Log("callback onInterstitialAdClosed");
    std::lock_guard<std::mutex> lock(m_lock);
    // A flag, not a count: two closes before one delivery run the callback once.
    m_interstitialClosed = true;
    // Raised after the result is stored. The other way round, a delivery could lower the flag,
    // find nothing, and leave the result waiting for some later change.
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::onRewardedAdClosed(bool rewarded, const std::string&) {
    Log(std::string("callback onRewardedAdClosed: ") + (rewarded ? "True" : "False"));
    std::lock_guard<std::mutex> lock(m_lock);
    m_rewardedClosed = true;
    // Only the latest outcome is kept: true and then false before one delivery gives a single call
    // with false.
    m_rewardedResult = rewarded;
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::onBuyItemResponse(bool success, const std::string& productId, const std::string& orderId,
                                            const std::string& receipt) {
    Log("callback onBuyItemSuccess: " + productId);
    std::lock_guard<std::mutex> lock(m_lock);
    // Queued rather than flagged, so two orders reported between frames both reach the handler,
    // failed ones included.
    m_purchases.push_back({success, productId, orderId, receipt});
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::OnExitAdClosed() {
    Log("callback OnExitAdClosed");
    std::lock_guard<std::mutex> lock(m_lock);
    m_exitAdClosed = true;
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::onSkuDetailsResponse(const std::vector<std::optional<std::string>>& productIds,
                                               const std::vector<std::optional<std::string>>& prices) {
    Log("callback onSkuDetailsResponse: " + std::to_string(productIds.size()));
    std::vector<PriceReport> reports;
    for (size_t i = 0; i < productIds.size(); ++i) {
        // The price list may be shorter than the id list. With ids {a, b} and prices {1}, a is
        // queued at 1, while b gets no price and is logged and skipped.
        const std::optional<std::string> price = i < prices.size() ? prices[i] : std::nullopt;
        if (!productIds[i] || !price) {
            Log("callback onSkuDetailsResponse Error: " + productIds[i].value_or("null"));
            continue;
        }
        reports.push_back({*productIds[i], *price});
    }
    // The pairs are built before locking, so the lock covers only the append.
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& r : reports) m_prices.push_back(std::move(r));
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::onSubsItemStateUpdate(const std::string&, bool active, int64_t purchaseTimeSeconds) {
    Log("callback onSubsItemStateUpdate " + std::to_string(purchaseTimeSeconds) + "_" + (active ? "True" : "False"));
    std::lock_guard<std::mutex> lock(m_lock);
    m_subscriptions.push_back({active, purchaseTimeSeconds});
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::SetShowInterstitialAdAction(BoolAction action) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_showInterstitialAdAction = std::move(action);
    // Needed when the advert closed before its callback was set: an earlier delivery has already
    // lowered m_waiting but left m_interstitialClosed standing. Without this line that close would
    // wait for an unrelated change.
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::SetShowRewardAdAction(BoolAction action) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_showRewardAdAction = std::move(action);
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::SetPurchaseHandler(PurchaseHandler handler) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_purchaseHandler = std::move(handler);
    m_waiting.store(true, std::memory_order_release);
}

void PluginCallbackProxy::SetExitAdAction(ExitAction action) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_exitAdAction = std::move(action);
    m_waiting.store(true, std::memory_order_release);
}

bool PluginCallbackProxy::isInitOver() const {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_isInitOver;
}

bool PluginCallbackProxy::WaitForInitOver(std::chrono::milliseconds limit) const {
    std::unique_lock<std::mutex> lock(m_lock);
    // The condition is tested before sleeping, so a start that was already reported returns true
    // at once. On a timeout the answer is the flag's value at that moment.
    return m_initOverChanged.wait_for(lock, limit, [this] { return m_isInitOver; });
}

PluginCallbackProxy::Delivery PluginCallbackProxy::Deliver() {
    // Nothing was recorded or held since the last delivery looked: nothing can have become
    // due, and no lock need be taken. Whatever comes while this delivery runs flags the next.
    if (!m_waiting.exchange(false, std::memory_order_acq_rel)) return {};
    // Each step takes what is waiting under the lock and runs the callback outside it, so a
    // callback may show the next advert or start the next purchase.
    BoolAction interstitial;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_interstitialClosed && m_showInterstitialAdAction) {
            m_interstitialClosed = false;
            // Copied, not moved, so the held callback also serves the next advert. The call comes
            // after the lock is released because m_lock is not recursive: a callback that used a
            // setter under it would deadlock.
            interstitial = m_showInterstitialAdAction;
        }
    }
    if (interstitial) interstitial(true);

    BoolAction rewarded;
    bool rewardedResult = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_rewardedClosed && m_showRewardAdAction) {
            m_rewardedClosed = false;
            rewarded = m_showRewardAdAction;
            rewardedResult = m_rewardedResult;
        }
    }
    if (rewarded) rewarded(rewardedResult);

    // Reports wait while no handler is set; each is handed over once, and a handler's failure
    // stops neither the other reports nor the rest of the delivery.
    std::vector<PurchaseReport> purchases;
    PurchaseHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_purchaseHandler) {
            // The swap empties the queue before any handler runs, so a report arriving meanwhile
            // goes into the next delivery's batch.
            purchases.swap(m_purchases);
            handler = m_purchaseHandler;
        }
    }
    for (const PurchaseReport& report : purchases) {
        try {
            handler(report);
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::PLUGINS, "Pindle error =======>paySUK {0}", e.what());
        }
    }

    ExitAction exitAd;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_exitAdClosed && m_exitAdAction) {
            m_exitAdClosed = false;
            exitAd = m_exitAdAction;
        }
    }
    if (exitAd) exitAd();

    Delivery delivery;
    // Taken last, so prices and subscription states recorded while the callbacks above ran are
    // included. m_waiting may then still be up, and the next delivery simply finds nothing new.
    std::lock_guard<std::mutex> lock(m_lock);
    delivery.prices.swap(m_prices);
    delivery.subscriptions.swap(m_subscriptions);
    return delivery;
}

}  // namespace tamrik
