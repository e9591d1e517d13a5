// The one place the game talks to the native plugin: adverts, store purchases and
// subscriptions, the plugin's analytics reports, local notifications and push topics, the
// rating flow and a few device queries. Calls go to the plugin by method name with boxed
// arguments; the plugin answers through the callback proxy on a thread of its own, and the
// bridge delivers every result on the main thread in the next frame.
//
// The per-build values (advert unit ids, the plugin's app id, the data-collection endpoints,
// the product lists, the debug switch) are build settings; none of them is ever logged.
// Before the plugin has reported its start, or without a plugin, every call does nothing and
// queries answer false.
#pragma once

#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PindleAdPosition.h"
#include "app/PurchaseVerifier.h"
#include "app/PluginCallbackProxy.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"
#include "platform/NativePlugin.h"
#include "platform/PlatformMessages.h"

namespace tamrik {

class PindleGame : public engine::Component, public platform::IPlatformMessageReceiver {
public:
    static constexpr const char* kObjectName = "PindleGame";
    // Build settings.
    static constexpr const char* kInterstitialIdSetting = "android_admob_interstitial_id";
    static constexpr const char* kRewardedIdSetting = "android_admob_rewarded_id";
    static constexpr const char* kAppIdSetting = "android_pindle_app_id";
    static constexpr const char* kDataCollectUrlSetting = "data_collect_server_url";
    static constexpr const char* kDataCollectTestUrlSetting = "data_collect_test_server_url";
    static constexpr const char* kDebugSetting = "pindle_debug";
    // On the desktop an advert kind whose unit id is not set plays the stand-in's placeholder
    // (so every advert-gated reward can be had); false turns that off. On by default in the
    // window, off by default headless.
    static constexpr const char* kAdvertStandInSetting = "desktop_advert_stand_in";
    // Comma-separated product ids.
    static constexpr const char* kSkusSetting = "store_skus";
    static constexpr const char* kNonConsumableSkusSetting = "store_non_consumable_skus";
    static constexpr const char* kSubsSkusSetting = "store_subs_skus";
    // How long set-up waits for the plugin's start report; later reports still count.
    static constexpr int kInitWaitMilliseconds = 2000;

    // The bridge, or null before the first bridge object exists.
    static PindleGame* Instance() { return s_instance.get(); }
    // The bridge; made on its own object (kept across scenes) when there is none.
    static PindleGame& instance();

    // Per-build values, read from the build settings when the bridge is set up.
    std::string androidAdMobInterstitialId;
    std::string androidAdMobRewardedId;
    std::string iosAdMobInterstitialId;
    std::string iosAdMobRewardedId;
    std::string androidPindleAppId;
    std::string iosPindleAppId;
    std::string dataCollectServerUrl;
    bool isDebug = false;
    std::vector<std::string> SKUS;
    std::vector<std::string> NON_CONSUMABLE_SKUS;
    std::vector<std::string> SUBS_SKUS;

    // Product id to the price text the store reported; the first report of an id stays.
    std::map<std::string, std::string> OnlinePrices;

    // Adverts.
    void LoadAllAds();
    bool IsInterstitialLoaded();
    bool IsRewardedVideoLoaded();
    bool IsFullHouseAdLoaded();
    // onClosed(true) runs on the main thread when the advert has closed.
    void ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed);
    // onClosed(rewarded) runs on the main thread when the video has closed.
    void ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed);
    // Runs like an interstitial and takes its slot.
    void ShowFullHouseAd(const std::string& position, std::function<void(bool)> onClosed);
    void ShowBannerAd(const std::string& position);
    void HideBannerAd(const std::string& position);
    void ShowExitAd(std::function<void()> onClosed);
    void ShowMediationDebugger();

    // Purchases: onResult(success, productId) runs once on the main thread; on failure the text
    // is the store's. A paid order is kept in the player database as soon as the store reports
    // it, checked by the purchase verifier, and granted exactly once: by the waiting buyer's
    // onResult(true, ...) when it waits for that product, else by the granters below, inside
    // one database transaction with the order's change to granted. A grant that fails leaves
    // the order pending, and pending orders are granted at the next start. Granted consumables
    // are then consumed at the store. A new BuyItem replaces the waiting buyer; the earlier
    // order, if paid, is still granted.
    void BuyItem(const std::string& productId, std::function<void(bool, const std::string&)> onResult);
    // Grants a product without a waiting buyer; answers false for a product it does not know.
    using PurchaseGranter = std::function<bool(const std::string& productId)>;
    // Granters of the layers above (the coin store's packs and bundles are known already).
    static void AddPurchaseGranter(PurchaseGranter granter);
    static void ClearPurchaseGranters() { s_granters.clear(); }
    // The check every paid order passes; the sandbox store's verifier over the configured
    // product ids unless one was set.
    void SetPurchaseVerifier(std::unique_ptr<IPurchaseVerifier> verifier);
    // Grants the orders the player database still holds as pending (run once after set-up).
    void GrantPendingPurchases();
    bool IsPayUser();

    // Analytics reports for the plugin.
    void Event(const std::string& name, const std::string& value);
    void Event(const std::string& name, const std::map<std::string, std::string>& pairs);
    void Event(const std::string& name);
    void FirebaseLogEvent(const std::string& name, const std::string& value);
    void StartLevel(const std::string& level);
    void FinishLevel(const std::string& level);
    void FailLevel(const std::string& level);
    void LevelUp(int32_t level, const std::string& text);
    void UMBuyItem(const std::string& item, int32_t count, double price);
    void UMUse(const std::string& item, int32_t count, double price);
    void UMBonus(const std::string& item, int32_t count, double price, int32_t source);
    void UMBonus(double coins, int32_t source);
    void UMPay(double money, double coins);
    void UMPay(double money, const std::string& item, double coins);
    void SpendVirtualCurrency(const std::string& item, const std::string& currency, double amount);
    void EarnVirtualCurrency(const std::string& currency, double amount);

    // Notifications, rating and device. A null title becomes the game's title.
    void CreateLocalNotification(int32_t delaySeconds, const std::optional<std::string>& title, bool flag1, bool flag2,
                                 const std::optional<std::string>& message, int32_t id);
    void CancelNotifications();
    void FCMSubscribing(const std::string& topic);
    void FCMUnSubscribing(const std::string& topic);
    std::optional<std::string> FCMRegistrationToken();
    void RateUs();
    bool IsRateUs();
    void MoreGame();
    int32_t GetVersionCode();
    bool JoinQQGroup() { return false; }
    void RequestATTAuth(std::function<void(int)>) {}
    void RegisterNotification() {}

    // A text dictionary as the plugin's hash map (none for none).
    static platform::PluginArg dicToMap(const std::map<std::string, std::string>* pairs);
    // "{" the pairs as "\"key\": \"value\"" joined by "," "}" (texts as they are).
    static std::string DictionaryToJsonText(const std::map<std::string, std::string>& pairs);

    // Text-message answers addressed to the bridge object "PindleGame" (fields separated by
    // tabs). They act on the callbacks the bridge itself holds.
    void OnPlatformMessage(const std::string& method, const std::string& text) override;
    void onRewardedAdClosed(const std::string& text);
    void onInterstitialAdClosed(const std::string& text);
    void onBuyItemResponse(const std::string& text);
    void OnRequstProductInfoResponse(const std::string& text);
    void GetAuthorizationStatus(const std::string& text);

    // The plugin has reported its start; calls reach it from then on.
    bool IsReady() const;
    PluginCallbackProxy* callbackProxy() const { return m_callbackProxy.get(); }
    platform::INativePlugin* plugin() const { return m_plugin.get(); }

    // What went to the plugin's analytics lately, oldest first (tests and diagnostics): the
    // last kMaxRecords reports, so a long run keeps a bounded list.
    static constexpr size_t kMaxRecords = 1000;
    struct Record {
        std::string call;
        std::string name;
        std::map<std::string, std::string> values;
    };
    const std::deque<Record>& records() const { return m_records; }
    void ClearRecords() { m_records.clear(); }

    // Writes a bridge log line ("Pindle " and the text) when the bridge is in debug mode.
    void PindleLog(const std::string& text) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Setup();
    void DeliverCallbacks();
    void CallPlugin(const std::string& method, const platform::PluginArgs& args);
    std::optional<std::string> CallPluginText(const std::string& method, const platform::PluginArgs& args);
    bool CallPluginBool(const std::string& method, const platform::PluginArgs& args);
    void Report(const std::string& method, const platform::PluginArgs& args, Record record);
    void RestoreAudio();
    void HandlePurchase(const PluginCallbackProxy::PurchaseReport& report);
    // Grants the verified order; true when it is granted now.
    bool GrantOrder(const std::string& orderId, const std::string& productId,
                    const std::function<void(bool, const std::string&)>& buyer);
    bool GrantWithoutBuyer(const std::string& productId);
    const IPurchaseVerifier& Verifier();

    static inline engine::Ref<PindleGame> s_instance;
    bool m_setupDone = false;
    bool m_duplicate = false;
    std::unique_ptr<PluginCallbackProxy> m_callbackProxy;
    std::unique_ptr<platform::INativePlugin> m_plugin;
    // Held by the bridge itself for the text-message answers.
    std::function<void(bool)> m_showInterstitialAdAction;
    std::function<void(bool)> m_showRewardAdAction;
    struct Buyer {
        std::string productId;
        std::function<void(bool, const std::string&)> onResult;
    };
    Buyer m_buyer;
    std::unique_ptr<IPurchaseVerifier> m_verifier;
    bool m_pendingGranted = false;
    static inline std::vector<PurchaseGranter> s_granters;
    std::function<void(int)> m_getAuthorizationStatusAction;
    std::deque<Record> m_records;
};

TAMRIK_RESET_WITH(PindleGameGranters, PindleGame::ClearPurchaseGranters);

}  // namespace tamrik
