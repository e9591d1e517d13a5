/*
 * Connects the game to the native plugin for adverts, purchases, analytics and notifications.
 * Setup reads the build settings, creates the plugin and its callback proxy, and waits for the
 * start report; until that report the guarded calls do nothing or return a default. Update then
 * grants orders left from earlier runs once and drains the proxy every frame. A paid order is
 * stored in the database first, verified, granted in one transaction with its state change, and
 * only then consumed at the store. Text messages from the platform are a second way in, and
 * purchases from them reach the same HandlePurchase.
 */
#include "app/PindleGame.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>
#include <sstream>
#include <thread>

#include "app/CoinStoreHelper.h"
#include "app/ShellLinks.h"
#include "backend/SalesData.h"
#include "data/DatabaseManager.h"
#include "data/PendingPurchaseDao.h"
#include "engine/WallClock.h"
#include "core/BuildSettings.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/UserSettings.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace tamrik {

namespace {

using platform::PluginArg;
using platform::PluginArgs;

// Reads a comma-separated setting, trims spaces and tabs around each item and drops blank ones.
// For example "a, b,,c " gives a, b and c, and an empty setting gives an empty list, which Setup
// takes as not configured.
std::vector<std::string> SettingList(const char* key) {
    std::vector<std::string> out;
    std::stringstream in(BuildSettings::GetString(key));
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t first = item.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        const size_t last = item.find_last_not_of(" \t");
        out.push_back(item.substr(first, last - first + 1));
    }
    return out;
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Keeps empty fields, so positions stay fixed: "1\t\tx" gives "1", "" and "x". The result has at
// least one field even for an empty text, which is why the advert handlers can read element 0
// without checking the size.
std::vector<std::string> SplitTabs(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = text.find('\t', start);
        fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}

// Writes with the classic locale, so the decimal separator is a point whatever the device's
// language. The stream's default precision is six significant digits: 4.99 stays "4.99", while
// 1234567 becomes "1.23457e+06". Only the kept records use this text; the plugin gets the number
// itself.
std::string Number(double v) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

}  // namespace

// Creates the bridge on first use when no scene has one. The object survives scene changes, and it
// is Setup, run from Awake, that registers it in s_instance.
PindleGame& PindleGame::instance() {
    if (PindleGame* bridge = s_instance.get()) return *bridge;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::Object::DontDestroyOnLoad(go);
    return *go->AddComponent<PindleGame>();
}

void PindleGame::PindleLog(const std::string& text) const {
    if (isDebug) engine::Debug::Log("Pindle " + text);
}

void PindleGame::Awake() { Setup(); }

// Order matters here: settings come first because the log and the address depend on isDebug, then
// the duplicate test, then the plugin. A second bridge must leave before the plugin is created, so
// that only the registered one talks to it.
void PindleGame::Setup() {
    androidAdMobInterstitialId = BuildSettings::GetString(kInterstitialIdSetting);
    androidAdMobRewardedId = BuildSettings::GetString(kRewardedIdSetting);
    androidPindleAppId = BuildSettings::GetString(kAppIdSetting);
    dataCollectServerUrl = BuildSettings::GetString(kDataCollectUrlSetting);
    isDebug = BuildSettings::GetBool(kDebugSetting);
    SKUS = SettingList(kSkusSetting);
    NON_CONSUMABLE_SKUS = SettingList(kNonConsumableSkusSetting);
    SUBS_SKUS = SettingList(kSubsSkusSetting);
    // The fallback needs all three lists to be empty. A single configured product in one of them
    // is enough to keep the sales tables out, and the other lists then stay as configured.
    if (SKUS.empty() && NON_CONSUMABLE_SKUS.empty() && SUBS_SKUS.empty()) {
        // Without product lists in the build settings the store sells what the sales tables list.
        SalesData::EnsureBuilt();
        SKUS = SalesData::ProductBundleIds;
        for (const BundlePackage& p : SalesData::Packages) SKUS.push_back(p.BundleId);
        if (!SalesData::WeeklyVipSKU.empty()) SUBS_SKUS.push_back(SalesData::WeeklyVipSKU);
    }

    PindleLog("Start initialization");
    if (isDebug) dataCollectServerUrl = BuildSettings::GetString(kDataCollectTestUrlSetting);
    if (s_instance && s_instance.get() != this) {
        // The flag tells OnDestroy that this object was never the registered bridge, so its
        // destruction leaves s_instance pointing at the one in use.
        m_duplicate = true;
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());

    m_plugin = platform::NativePlugin::CreateForCurrentActivity();
    // The callback proxy stays null on this path and m_setupDone stays false. The other methods
    // test these two, so without a plugin the game runs on with those calls doing nothing.
    if (!m_plugin) {
        LogManager::Warning(LogTags::PLUGINS, "No native plugin in this build: adverts, purchases and plugin reports are off");
        return;
    }
    m_callbackProxy = std::make_unique<PluginCallbackProxy>();
    // The handler captures this, which holds because the bridge owns the proxy and drops it in
    // OnDestroy. It is set before InitGame so that a purchase reported during the start already
    // finds it.
    m_callbackProxy->SetPurchaseHandler([this](const PluginCallbackProxy::PurchaseReport& r) { HandlePurchase(r); });
    if (isDebug) m_callbackProxy->SetLog([](const std::string& text) { engine::Debug::Log("Pindle " + text); });
    // In the window, an advert kind without its unit id plays the stand-in's placeholder,
    // unless that is turned off. Headless runs (tests, the level runner, benchmarks) keep to
    // the unit ids: a placeholder's report comes from the plugin's own thread, at a frame that
    // varies from run to run.
    const bool standIn = BuildSettings::GetBool(kAdvertStandInSetting, !engine::Application::isHeadless());
    auto unit = [standIn](const std::string& id) { return id.empty() && standIn ? std::string("stand-in") : id; };
    // The plugin gets a plain pointer to the proxy while the bridge keeps ownership, so the proxy
    // has to outlive the plugin. The cast gives the argument the interface's pointer type instead
    // of the concrete class.
    m_plugin->Call("InitGame", {SKUS, NON_CONSUMABLE_SKUS, SUBS_SKUS, unit(androidAdMobInterstitialId),
                                unit(androidAdMobRewardedId), androidPindleAppId, dataCollectServerUrl,
                                static_cast<platform::IPluginCallback*>(m_callbackProxy.get())});
    // The plugin reports its start on its own thread; nothing else is called before that.
    m_setupDone = m_callbackProxy->WaitForInitOver(std::chrono::milliseconds(kInitWaitMilliseconds));
    if (!m_setupDone)
        LogManager::Warning(LogTags::PLUGINS,
                            "The native plugin has not reported its start after {0} ms; its calls wait for the report",
                            kInitWaitMilliseconds);
}

void PindleGame::Start() { PindleLog("Start"); }

bool PindleGame::IsReady() const { return m_setupDone; }

// The three steps run in this order within a frame: notice a late start, grant the stored orders,
// then deliver what the plugin reported. A start seen in this frame therefore lets the pending
// orders through in the same frame.
void PindleGame::Update() {
    // A late start report makes the bridge usable from the frame it is seen.
    if (!m_setupDone && m_callbackProxy && m_callbackProxy->isInitOver()) {
        m_setupDone = true;
        LogManager::Debug(LogTags::PLUGINS, "The native plugin reported its start late");
    }
    // Orders paid in an earlier run and not granted then are granted once the bridge is up.
    if (m_setupDone && !m_pendingGranted) GrantPendingPurchases();
    DeliverCallbacks();
}

void PindleGame::DeliverCallbacks() {
    if (!m_callbackProxy) return;
    PluginCallbackProxy::Delivery delivery = m_callbackProxy->Deliver();
    for (const auto& p : delivery.prices) OnlinePrices.emplace(p.productId, p.price);
    for (const auto& s : delivery.subscriptions) ShellLinks::Meta().WeeklyVipSubsItemStateUpdate(s.active, s.purchaseTimeSeconds);
}

// A duplicate returns first, since it created neither plugin nor proxy. Clearing m_setupDone
// afterwards makes later calls on this object fall out at their guards.
void PindleGame::OnDestroy() {
    if (m_duplicate) return;
    // The plugin stops calling back before the proxy goes.
    m_plugin.reset();
    m_callbackProxy.reset();
    m_setupDone = false;
    if (s_instance.get() == this) s_instance = nullptr;
}

// Calls made before the start report are dropped, not queued, and the caller is not told. The text
// and bool variants below follow the same rule and answer nullopt or false instead.
void PindleGame::CallPlugin(const std::string& method, const PluginArgs& args) {
    if (!m_setupDone || !m_plugin) return;
    m_plugin->Call(method, args);
}

std::optional<std::string> PindleGame::CallPluginText(const std::string& method, const PluginArgs& args) {
    if (!m_setupDone || !m_plugin) return std::nullopt;
    return m_plugin->CallText(method, args);
}

bool PindleGame::CallPluginBool(const std::string& method, const PluginArgs& args) {
    if (!m_setupDone || !m_plugin) return false;
    return m_plugin->CallBool(method, args);
}

// Sends an analytics call and keeps a record of it, but only when the plugin was really called.
// The list holds the newest kMaxRecords entries, the oldest leaving first. The log line has to
// come before the move, which empties the record.
void PindleGame::Report(const std::string& method, const PluginArgs& args, Record record) {
    if (!m_setupDone || !m_plugin) return;
    m_plugin->Call(method, args);
    LogManager::Debug(LogTags::PLUGINS, "{0} {1}", record.call, record.name);
    m_records.push_back(std::move(record));
    if (m_records.size() > kMaxRecords) m_records.pop_front();
}

// ---- adverts ----

void PindleGame::LoadAllAds() { CallPlugin("LoadAllAds", {}); }
bool PindleGame::IsInterstitialLoaded() { return CallPluginBool("IsInterstitialLoaded", {}); }
bool PindleGame::IsRewardedVideoLoaded() { return CallPluginBool("IsRewardedVideoLoaded", {}); }
bool PindleGame::IsFullHouseAdLoaded() { return CallPluginBool("IsFullHouseAdLoaded", {}); }

// The callback is stored before the plugin is called, so an advert that closes at once still finds
// it. Without a proxy the method returns and onClosed is never run.
void PindleGame::ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed) {
    if (!m_callbackProxy) return;
    m_callbackProxy->SetShowInterstitialAdAction(std::move(onClosed));
    CallPlugin("ShowInterstitial", {position});
}

void PindleGame::ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed) {
    if (!m_callbackProxy) return;
    m_callbackProxy->SetShowRewardAdAction(std::move(onClosed));
    CallPlugin("ShowRewardedVideo", {position});
}

// Registers its callback through the same setter as ShowInterstitial, so the two kinds share one
// closing action and should not be shown at the same time.
void PindleGame::ShowFullHouseAd(const std::string& position, std::function<void(bool)> onClosed) {
    if (!m_callbackProxy) return;
    m_callbackProxy->SetShowInterstitialAdAction(std::move(onClosed));
    CallPlugin("ShowFullHouseAd", {position});
}

void PindleGame::ShowBannerAd(const std::string& position) { CallPlugin("ShowBannerAd", {position}); }
void PindleGame::HideBannerAd(const std::string& position) { CallPlugin("HideBannerAd", {position}); }

void PindleGame::ShowExitAd(std::function<void()> onClosed) {
    if (!m_callbackProxy) {
        // No plugin to show it: the game ends at once, as on a platform without one.
        engine::Application::Quit();
        return;
    }
    m_callbackProxy->SetExitAdAction(std::move(onClosed));
    CallPlugin("ShowExitAd", {});
}

void PindleGame::ShowMediationDebugger() { CallPlugin("ShowMediationDebugger", {}); }

// ---- purchases ----

void PindleGame::BuyItem(const std::string& productId, std::function<void(bool, const std::string&)> onResult) {
    if (!m_callbackProxy) return;
    m_buyer = {productId, std::move(onResult)};
    CallPlugin("BuyItem", {productId});
}

// Granters are tried in the order they were added, after the coin store. An empty one is refused
// here because calling an empty std::function throws.
void PindleGame::AddPurchaseGranter(PurchaseGranter granter) {
    if (granter) s_granters.push_back(std::move(granter));
}

void PindleGame::SetPurchaseVerifier(std::unique_ptr<IPurchaseVerifier> verifier) { m_verifier = std::move(verifier); }

// Builds the default verifier on first use from all three product lists, so Setup must have filled
// them by then. It copies the ids: a later change to the lists does not reach it. Passing null to
// SetPurchaseVerifier brings this default back at the next call.
const IPurchaseVerifier& PindleGame::Verifier() {
    if (!m_verifier) {
        std::set<std::string> ids(SKUS.begin(), SKUS.end());
        ids.insert(NON_CONSUMABLE_SKUS.begin(), NON_CONSUMABLE_SKUS.end());
        ids.insert(SUBS_SKUS.begin(), SUBS_SKUS.end());
        m_verifier = std::make_unique<SandboxPurchaseVerifier>(std::move(ids));
    }
    return *m_verifier;
}

// Takes one store report through fixed steps: failure, missing order id, storing, already granted,
// verification, grant. The order is written to the database before anything is given, so a crash
// in between leaves a stored order that GrantPendingPurchases can pick up at the next start.
void PindleGame::HandlePurchase(const PluginCallbackProxy::PurchaseReport& report) {
    if (!report.success) {
        // A failure ends the waiting purchase, whatever product the store names.
        Buyer buyer = std::exchange(m_buyer, {});
        if (buyer.onResult) buyer.onResult(false, report.productId);
        return;
    }
    // The buyer waiting for this product, if any; it keeps waiting for another product.
    auto takeBuyer = [&]() -> std::function<void(bool, const std::string&)> {
        if (!m_buyer.onResult || m_buyer.productId != report.productId) return nullptr;
        return std::exchange(m_buyer, {}).onResult;
    };
    // The order id is the key under which the purchase is stored, granted and consumed. Without it
    // a repeated report could not be recognised, so the purchase is refused.
    if (report.orderId.empty()) {
        LogManager::Error(LogTags::PLUGINS, "Pindle error =======>the store reported {0} paid without an order; nothing is granted",
                          report.productId);
        if (auto buyer = takeBuyer()) buyer(false, "Purchase failed");
        return;
    }
    // Whole seconds: the integer division drops the fraction, so 1500000 microseconds become 1.
    const int64_t now = engine::WallClock::UtcNowMicros() / 1000000;
    const std::optional<PendingPurchase> stored =
        PendingPurchaseDao::RecordPaid(report.orderId, report.productId, report.receipt, now);
    if (!stored) {
        // Not consumed: the store reports the order again at the next start.
        if (auto buyer = takeBuyer()) buyer(false, "Purchase failed");
        return;
    }
    // This happens when an earlier run granted the order but its consumption did not get through.
    // Granting again would pay out twice, so only the consumption is repeated, and only for
    // products that are neither subscriptions nor non-consumables.
    if (stored->State == PurchaseState::Granted) {
        LogManager::Debug(LogTags::PLUGINS, "The order {0} was granted before; it is only consumed", report.orderId);
        if (!Contains(SUBS_SKUS, report.productId) && !Contains(NON_CONSUMABLE_SKUS, report.productId))
            CallPlugin("ConsumePurchase", {report.orderId});
        return;
    }
    std::string why;
    // The tests run left to right, and the verifier is asked only when the order was not rejected
    // and its stored product matches the report. An order stored for product A and now reported
    // for B is refused without asking it; why stays empty then and gets the text below. The
    // receipt checked is the stored one.
    if (stored->State == PurchaseState::Rejected || stored->ProductId != report.productId ||
        !Verifier().Verify(report.productId, report.orderId, stored->Receipt, why)) {
        if (why.empty()) why = "the order was refused before";
        LogManager::Error(LogTags::PLUGINS, "Pindle error =======>the order {0} for {1} is not granted: {2}", report.orderId,
                          report.productId, why);
        // A database error is only logged, so that the waiting buyer below is still told about the
        // refusal.
        try {
            PendingPurchaseDao::SetState(report.orderId, PurchaseState::Rejected);
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::PLUGINS, "Pindle error =======>{0}", e.what());
        }
        if (auto buyer = takeBuyer()) buyer(false, "Purchase could not be verified");
        return;
    }
    // With no matching buyer this passes an empty function, which makes GrantOrder look for a
    // granter by product id instead.
    GrantOrder(report.orderId, report.productId, takeBuyer());
}

// Stops at the first one that accepts the product, so that one purchase is not granted twice.
// False means nobody knows the product.
bool PindleGame::GrantWithoutBuyer(const std::string& productId) {
    if (CoinStoreHelper::GrantPurchasedProduct(productId)) return true;
    for (const PurchaseGranter& granter : s_granters)
        if (granter(productId)) return true;
    return false;
}

// Gives the goods and marks the order granted as one unit. The buyer's callback runs inside the
// transaction, so its database writes and the new state are committed together or not at all.
// Returns true only after the commit.
bool PindleGame::GrantOrder(const std::string& orderId, const std::string& productId,
                            const std::function<void(bool, const std::string&)>& buyer) {
    try {
        DbTransaction tx;
        if (buyer) {
            buyer(true, productId);
        } else if (!GrantWithoutBuyer(productId)) {
            LogManager::Error(LogTags::PLUGINS, "Pindle error =======>nothing grants {0}; the order {1} stays pending",
                              productId, orderId);
            // Leaves without a commit, so the order keeps its pending state and is tried again at
            // the next start, when a granter for the product may be registered.
            return false;
        }
        PendingPurchaseDao::SetState(orderId, PurchaseState::Granted);
        tx.Commit();
    } catch (const std::exception& e) {
        // Rolled back with the grant: the order stays pending for the next start.
        LogManager::Error(LogTags::PLUGINS, "Pindle error =======>paySUK {0}", e.what());
        return false;
    }
    LogManager::Debug(LogTags::PLUGINS, "The order {0} for {1} is granted", orderId, productId);
    // Consumption follows the commit on purpose. If it came first and the commit failed, the store
    // would forget an order the player never received; this way a lost consumption is only
    // repeated by HandlePurchase.
    if (!Contains(SUBS_SKUS, productId) && !Contains(NON_CONSUMABLE_SKUS, productId))
        CallPlugin("ConsumePurchase", {orderId});
    return true;
}

// Handles orders that have no buyer waiting any more, which is why the grant gets a null callback.
// An order that fails verification is marked rejected and drops out for good, while one that
// merely fails to be granted stays pending.
void PindleGame::GrantPendingPurchases() {
    // Set before the loop, so Update does not start the whole pass again on the next frame, even
    // if reading the orders throws.
    m_pendingGranted = true;
    for (const PendingPurchase& order : PendingPurchaseDao::Pending()) {
        std::string why;
        if (!Verifier().Verify(order.ProductId, order.OrderId, order.Receipt, why)) {
            LogManager::Error(LogTags::PLUGINS, "Pindle error =======>the order {0} for {1} is not granted: {2}",
                              order.OrderId, order.ProductId, why);
            try {
                PendingPurchaseDao::SetState(order.OrderId, PurchaseState::Rejected);
            } catch (const std::exception& e) {
                LogManager::Error(LogTags::PLUGINS, "Pindle error =======>{0}", e.what());
            }
            continue;
        }
        GrantOrder(order.OrderId, order.ProductId, nullptr);
    }
}

bool PindleGame::IsPayUser() { return CallPluginBool("IsPayUser", {}); }

// ---- analytics reports ----

void PindleGame::Event(const std::string& name, const std::string& value) {
    Report("UMEvent", {name, value}, {"UMEvent", name, {{"value", value}}});
}

// The plugin receives the pairs as one map argument, while the record keeps its own copy of them.
void PindleGame::Event(const std::string& name, const std::map<std::string, std::string>& pairs) {
    Report("UMEvent", {name, dicToMap(&pairs)}, {"UMEvent", name, pairs});
}

void PindleGame::Event(const std::string& name) { Report("UMEvent", {name}, {"UMEvent", name, {}}); }

void PindleGame::FirebaseLogEvent(const std::string& name, const std::string& value) {
    Report("FirebaseLogEvent", {name, value}, {"FirebaseLogEvent", name, {{"value", value}}});
}

void PindleGame::StartLevel(const std::string& level) { Report("UMStartLevel", {level}, {"UMStartLevel", level, {}}); }
void PindleGame::FinishLevel(const std::string& level) { Report("UMFinishLevel", {level}, {"UMFinishLevel", level, {}}); }
void PindleGame::FailLevel(const std::string& level) { Report("UMFailLevel", {level}, {"UMFailLevel", level, {}}); }

void PindleGame::LevelUp(int32_t level, const std::string& text) {
    Report("LevelUp", {level, text}, {"LevelUp", std::to_string(level), {{"text", text}}});
}

void PindleGame::UMBuyItem(const std::string& item, int32_t count, double price) {
    Report("UMBuyItem", {item, count, price},
           {"UMBuyItem", item, {{"amount", std::to_string(count)}, {"price", Number(price)}}});
}

void PindleGame::UMUse(const std::string& item, int32_t count, double price) {
    Report("UMUse", {item, count, price}, {"UMUse", item, {{"amount", std::to_string(count)}, {"price", Number(price)}}});
}

void PindleGame::UMBonus(const std::string& item, int32_t count, double price, int32_t source) {
    Report("UMBonus", {item, count, price, source},
           {"UMBonus", item,
            {{"amount", std::to_string(count)}, {"price", Number(price)}, {"source", std::to_string(source)}}});
}

// The variant without an item: the record is filed under the name "coins", and the plugin gets
// only the amount and the source.
void PindleGame::UMBonus(double coins, int32_t source) {
    Report("UMBonus", {coins, source}, {"UMBonus", "coins", {{"amount", Number(coins)}, {"source", std::to_string(source)}}});
}

// The trailing 1 goes to the plugin but is left out of the record. It is written as int32_t so the
// argument has the same integer type as the other counts.
void PindleGame::UMPay(double money, double coins) {
    Report("UMPay", {money, coins, int32_t(1)}, {"UMPay", "coins", {{"money", Number(money)}, {"amount", Number(coins)}}});
}

void PindleGame::UMPay(double money, const std::string& item, double coins) {
    Report("UMPay", {money, item, int32_t(1), coins, int32_t(1)},
           {"UMPay", item, {{"money", Number(money)}, {"amount", Number(coins)}}});
}

void PindleGame::SpendVirtualCurrency(const std::string& item, const std::string& currency, double amount) {
    Report("SpendVirtualCurrency", {item, currency, amount},
           {"SpendVirtualCurrency", item, {{"currency", currency}, {"amount", Number(amount)}}});
}

void PindleGame::EarnVirtualCurrency(const std::string& currency, double amount) {
    Report("EarnVirtualCurrency", {currency, amount}, {"EarnVirtualCurrency", currency, {{"amount", Number(amount)}}});
}

// ---- notifications, rating and device ----

void PindleGame::CreateLocalNotification(int32_t delaySeconds, const std::optional<std::string>& title, bool flag1,
                                         bool flag2, const std::optional<std::string>& message, int32_t id) {
    if (!m_setupDone || !m_plugin) return;
    const std::string shownTitle = title ? *title : WLocalization::Get("zorbel");
    const PluginArg messageArg = message ? PluginArg(*message) : PluginArg(std::monostate{});
    CallPlugin("CreateLocalNotification", {delaySeconds, shownTitle, flag1, flag2, messageArg, id});
}

void PindleGame::CancelNotifications() { CallPlugin("CancelNotifications", {}); }
void PindleGame::FCMSubscribing(const std::string& topic) { CallPlugin("FCMSubscribing", {topic}); }
void PindleGame::FCMUnSubscribing(const std::string& topic) { CallPlugin("FCMUnSubscribing", {topic}); }
std::optional<std::string> PindleGame::FCMRegistrationToken() { return CallPluginText("FCMRegistrationToken", {}); }
void PindleGame::RateUs() { CallPlugin("RateUs", {}); }
bool PindleGame::IsRateUs() { return CallPluginBool("IsRateUs", {}); }
void PindleGame::MoreGame() { CallPlugin("MoreGame", {}); }

// Returns -1 while the plugin is absent or has not reported its start, so callers must not treat
// that as a real version.
int32_t PindleGame::GetVersionCode() {
    if (!m_setupDone || !m_plugin) return -1;
    return m_plugin->VersionCode();
}

// Keeps a missing map apart from an empty one: null becomes a null argument, an empty map stays a
// map with no entries.
platform::PluginArg PindleGame::dicToMap(const std::map<std::string, std::string>* pairs) {
    if (!pairs) return std::monostate{};
    return *pairs;
}

// Writes every value as a quoted string, in key order because std::map is sorted. The pairs b=2
// and a=1 give {"a": "1","b": "2"}, and no pairs give {}.
std::string PindleGame::DictionaryToJsonText(const std::map<std::string, std::string>& pairs) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : pairs) {
        if (!first) out += ",";
        first = false;
        out += "\"" + key + "\": \"" + value + "\"";
    }
    return out + "}";
}

// ---- text-message answers ----

void PindleGame::RestoreAudio() {
    UserSettings& settings = UserSettings::Instance();
    if (settings.IsMusicEnabled()) AudioManager::SetMusicEnabled(true);
    if (settings.IsFxEnabled()) AudioManager::FxEnabled = true;
}

// Routes a platform message by its method name, which must match exactly, including the spelling
// of OnRequstProductInfoResponse. An unknown name is logged and otherwise ignored.
void PindleGame::OnPlatformMessage(const std::string& method, const std::string& text) {
    if (method == "onRewardedAdClosed") onRewardedAdClosed(text);
    else if (method == "onInterstitialAdClosed") onInterstitialAdClosed(text);
    else if (method == "onBuyItemResponse") onBuyItemResponse(text);
    else if (method == "OnRequstProductInfoResponse") OnRequstProductInfoResponse(text);
    else if (method == "GetAuthorizationStatus") GetAuthorizationStatus(text);
    else LogManager::Warning(LogTags::PLUGINS, "Pindle message {0} is not one the bridge answers", method);
}

// Sound comes back before the action runs. The action is moved out and its slot cleared first, so
// it may set a new one, and a repeated message finds nothing to run. Only a first field of exactly
// "1" counts as success: "1\tx" gives true, "0" or an empty text gives false.
void PindleGame::onRewardedAdClosed(const std::string& text) {
    PindleLog("callback onRewardedAdClosed: " + text);
    if (!m_showRewardAdAction) return;
    RestoreAudio();
    auto action = std::move(m_showRewardAdAction);
    m_showRewardAdAction = nullptr;
    action(SplitTabs(text)[0] == "1");
}

void PindleGame::onInterstitialAdClosed(const std::string& text) {
    PindleLog("callback onInterstitialAdClosed");
    if (!m_showInterstitialAdAction) return;
    RestoreAudio();
    auto action = std::move(m_showInterstitialAdAction);
    m_showInterstitialAdAction = nullptr;
    action(SplitTabs(text)[0] == "1");
}

// Needs at least the success flag and the product. A missing order id or receipt is passed on as
// empty, so "1\tgems" reaches HandlePurchase as paid without an order and is refused there.
void PindleGame::onBuyItemResponse(const std::string& text) {
    PindleLog("callback onBuyItemSuccess: " + text);
    // Fields: success ("1"), product id or the store's text, order id, receipt.
    const std::vector<std::string> fields = SplitTabs(text);
    PindleLog("parameters: " + std::to_string(fields.size()));
    if (fields.size() < 2) return;
    HandlePurchase({fields[0] == "1", fields[1], fields.size() > 2 ? fields[2] : "", fields.size() > 3 ? fields[3] : ""});
}

// Field 3 is the product id used as the key and field 2 its price; texts with fewer than four
// fields are dropped before either is read.
void PindleGame::OnRequstProductInfoResponse(const std::string& text) {
    PindleLog("callback OnRequstProductInfoResponse: " + text);
    const std::vector<std::string> fields = SplitTabs(text);
    if (fields.size() < 4) return;
    OnlinePrices.emplace(fields[3], fields[2]);
}

void PindleGame::GetAuthorizationStatus(const std::string& text) {
    PindleLog("callback GetAuthorizationStatus");
    char* end = nullptr;
    const long status = std::strtol(text.c_str(), &end, 10);
    // Accepts the text only if strtol consumed all of it: "3" passes, "3x" stops at the x and is
    // refused. The empty text needs its own test, because there the end pointer already stands on
    // the terminator.
    if (text.empty() || !end || *end != '\0') {
        LogManager::Warning(LogTags::PLUGINS, "Pindle authorization status {0} is not a number", text);
        return;
    }
    // Unlike the advert actions, this one stays set after it runs, so each further valid status
    // message calls it again.
    if (m_getAuthorizationStatusAction) m_getAuthorizationStatusAction(int(status));
}

}  // namespace tamrik
