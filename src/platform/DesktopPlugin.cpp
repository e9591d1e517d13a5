/*
 * Answers the game's plugin calls on the desktop: Call picks a handler by method name for adverts,
 * a sandbox store, planned notifications or an analytics log. Answers go back through Report,
 * which queues them on the callback thread instead of calling the game from inside its own call.
 * InitGame has to come first, as it sets the product ids, the advert flags and the callback the
 * other handlers rely on. Purchases and analytics are appended as JSON lines, while the
 * notification plan is rewritten whole. Completions from the views hold a weak pointer to the
 * shared state and do nothing once the plugin is gone.
 */
#include "platform/DesktopPlugin.h"

#include <algorithm>
#include <tuple>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/WallClock.h"
#include "platform/CallbackThread.h"
#include "platform/PlatformFiles.h"
#include "platform/StandInViews.h"

namespace platform {

namespace {
using ordered_json = nlohmann::ordered_json;

void Log(const std::string& text) { engine::Debug::Log("Plugin stand-in: " + text); }

// Maps an argument to JSON by the type it holds. An empty argument and a callback pointer both
// become null, so every argument keeps its place in the list.
ordered_json ArgJson(const PluginArg& arg) {
    struct Visitor {
        ordered_json operator()(std::monostate) const { return nullptr; }
        ordered_json operator()(bool b) const { return b; }
        ordered_json operator()(int32_t v) const { return v; }
        ordered_json operator()(int64_t v) const { return v; }
        ordered_json operator()(double v) const { return v; }
        ordered_json operator()(const std::string& s) const { return s; }
        ordered_json operator()(const std::vector<std::string>& list) const { return list; }
        ordered_json operator()(const std::map<std::string, std::string>& map) const {
            ordered_json o = ordered_json::object();
            for (const auto& [k, v] : map) o[k] = v;
            return o;
        }
        ordered_json operator()(IPluginCallback*) const { return nullptr; }
    };
    return std::visit(Visitor{}, arg);
}

// The default indent of -1 gives a single line, which the files read or appended line by line
// depend on; line breaks inside texts are escaped. Invalid UTF-8 is replaced rather than thrown
// on.
std::string Dump(const ordered_json& j, int indent = -1) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A missing index and a value of another type both give none, so the caller picks the default. A
// 64-bit value is narrowed to 32 bits.
std::optional<int32_t> ArgInt(const PluginArgs& args, size_t index) {
    if (index >= args.size()) return std::nullopt;
    if (const auto* v = std::get_if<int32_t>(&args[index])) return *v;
    if (const auto* v = std::get_if<int64_t>(&args[index])) return int32_t(*v);
    return std::nullopt;
}

std::optional<std::string> ArgTextOrNull(const PluginArgs& args, size_t index) {
    return ArgString(args, index);
}

// The methods that only report to the plugin's analytics.
bool IsAnalyticsCall(const std::string& method) {
    // The match is exact. A reporting method that is not in this list falls through Call to the
    // "not available" log line and leaves no record in the analytics file.
    static const char* const kCalls[] = {"UMEvent",   "FirebaseLogEvent", "UMStartLevel", "UMFinishLevel",
                                         "UMFailLevel", "LevelUp",        "UMBuyItem",    "UMUse",
                                         "UMBonus",   "UMPay",            "SpendVirtualCurrency", "EarnVirtualCurrency"};
    return std::any_of(std::begin(kCalls), std::end(kCalls), [&](const char* c) { return method == c; });
}
}  // namespace

// What the callback thread and the views' completions share with the plugin; the views may
// finish after the plugin is gone.
struct DesktopPlugin::Shared {
    CallbackThread thread{"PluginCallbacks"};
    std::mutex mutex;
    // Guarded by the mutex: InitGame and the destructor write it on their thread while the
    // callback thread reads it.
    IPluginCallback* callback = nullptr;
    DesktopPlugin* owner = nullptr;  // main thread only
};

DesktopPlugin::DesktopPlugin() : m_shared(std::make_shared<Shared>()) { m_shared->owner = this; }

DesktopPlugin::~DesktopPlugin() {
    // Clearing the owner makes a view's late completion return early. Shutdown then drops the
    // queued reports and waits for one that is running, so the callback pointer is cleared after
    // its last use.
    m_shared->owner = nullptr;
    m_shared->thread.Shutdown();
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->callback = nullptr;
}

void DesktopPlugin::WaitIdle() { m_shared->thread.WaitIdle(); }

// Queues one callback call. The job sits in a queue that Shared itself owns, so a strong pointer
// here would form a cycle; the weak one avoids it. The callback is looked up when the job runs, so
// a report posted before InitGame replaces the callback may reach the new one, and with a null
// callback the report is dropped.
void DesktopPlugin::Report(std::function<void(IPluginCallback&)> fn) {
    std::weak_ptr<Shared> weak = m_shared;
    m_shared->thread.Post([weak, fn = std::move(fn)] {
        auto shared = weak.lock();
        if (!shared) return;
        IPluginCallback* callback;
        {
            // The lock covers just the copy of the pointer. Holding it during fn would block
            // InitGame, or deadlock if the callback itself led there.
            std::lock_guard<std::mutex> lock(shared->mutex);
            callback = shared->callback;
        }
        if (callback) fn(*callback);
    });
}

void DesktopPlugin::Call(const std::string& method, const PluginArgs& args) {
    if (method == "InitGame") return InitGame(args);
    if (IsAnalyticsCall(method)) return WriteAnalytics(method, args);
    const std::string position = ArgString(args, 0).value_or("");
    if (method == "ShowInterstitial") return ShowAdvert(AdvertKind::Interstitial, position);
    if (method == "ShowRewardedVideo") return ShowAdvert(AdvertKind::Rewarded, position);
    if (method == "ShowFullHouseAd") return ShowAdvert(AdvertKind::HouseAd, position);
    if (method == "ShowExitAd") return ShowAdvert(AdvertKind::ExitAd, "");
    if (method == "BuyItem") return BuyItem(ArgString(args, 0).value_or(""));
    if (method == "ConsumePurchase") return ConsumePurchase(ArgString(args, 0).value_or(""));
    if (method == "CreateLocalNotification") return PlanNotification(args);
    if (method == "CancelNotifications") {
        if (!m_notifications.empty()) Log("every planned local notification cancelled");
        m_notifications.clear();
        // Saving the empty list matters: with the old file left in place, LoadNotifications would
        // bring the cancelled plans back at the next start.
        SaveNotifications();
        return;
    }
    if (method == "LoadAllAds") {
        Log(std::string("adverts ready: interstitial ") + (m_interstitialId ? "yes" : "no (no unit id)") +
            ", rewarded video " + (m_rewardedId ? "yes" : "no (no unit id)"));
        return;
    }
    // Banners, the mediation screen, push topics, rating and other games have no desktop form.
    std::string text = method + "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + ArgText(args[i]);
    Log(text + ") is not available on the desktop");
}

std::optional<std::string> DesktopPlugin::CallText(const std::string& method, const PluginArgs&) {
    // The push registration token: there is no push service on the desktop.
    Log(method + " is not available on the desktop");
    return std::nullopt;
}

bool DesktopPlugin::CallBool(const std::string& method, const PluginArgs&) {
    // One flag serves all advert kinds, so while any of them is on screen none is reported as
    // loaded, matching the refusal in ShowAdvert.
    if (method == "IsInterstitialLoaded") return !m_showingAdvert && AdvertAvailable(AdvertKind::Interstitial);
    if (method == "IsRewardedVideoLoaded") return !m_showingAdvert && AdvertAvailable(AdvertKind::Rewarded);
    if (method == "IsFullHouseAdLoaded") return !m_showingAdvert && AdvertAvailable(AdvertKind::HouseAd);
    if (method == "IsPayUser") return m_payUser;
    // "IsRateUs": the desktop has no store rating flow.
    return false;
}

int32_t DesktopPlugin::VersionCode() {
    // The version's digits, "1.2.3" as 123.
    int32_t code = 0;
    // Dots are skipped, so "1.10.0" gives 1100. The bound stops the growth at nine digits: the
    // largest value that still takes a digit is 99999999, which gives at most 999999999 and fits
    // 32 bits.
    for (char c : engine::Application::version())
        if (c >= '0' && c <= '9' && code < 100000000) code = code * 10 + (c - '0');
    return code;
}

// Reads its arguments by position: 0 to 2 are the product lists, 3 to 5 the advert and app ids, 7
// the callback. The product sets are added to and not cleared, so a second call keeps the ids of
// the first.
void DesktopPlugin::InitGame(const PluginArgs& args) {
    for (const auto& id : ArgList(args, 0)) m_consumables.insert(id);
    for (const auto& id : ArgList(args, 1)) m_nonConsumables.insert(id);
    for (const auto& id : ArgList(args, 2)) m_subscriptions.insert(id);
    // The ids are per-build values: only whether they are set is logged.
    m_interstitialId = !ArgString(args, 3).value_or("").empty();
    m_rewardedId = !ArgString(args, 4).value_or("").empty();
    m_appId = !ArgString(args, 5).value_or("").empty();
    IPluginCallback* callback = nullptr;
    // The size is checked before the index is used. A shorter list or another type at this
    // position leaves the callback null.
    if (args.size() > 7)
        if (auto* const* c = std::get_if<IPluginCallback*>(&args[7])) callback = *c;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->callback = callback;
    }
    // Must follow the product lists above: LoadPurchases keeps an order as unconsumed only if its
    // product is in m_consumables, so with empty sets no paid order would be reported again.
    LoadPurchases();
    LoadNotifications();
    Log("started with " + std::to_string(m_consumables.size() + m_nonConsumables.size() + m_subscriptions.size()) +
        " products in the sandbox store");
    // Reports run in posting order, so the game hears that the start is over before it gets any
    // subscription or unconsumed order below.
    Report([](IPluginCallback& cb) { cb.onInitOver(); });
    // The store reports the subscriptions it holds, as it does at every start.
    for (const auto& [id, time] : m_boughtSubscriptions) {
        // A subscription found in the purchases file but absent from the product lists is skipped.
        // One bought twice is reported twice, in file order.
        if (!m_subscriptions.count(id)) continue;
        Report([id = id, time = time](IPluginCallback& cb) { cb.onSubsItemStateUpdate(id, true, time); });
    }
    // Paid orders the game has not consumed yet are reported again.
    for (const OwnedOrder& o : m_unconsumed)
        Report([o](IPluginCallback& cb) { cb.onBuyItemResponse(true, o.productId, o.orderId, o.receipt); });
}

bool DesktopPlugin::AdvertAvailable(AdvertKind kind) const {
    switch (kind) {
        case AdvertKind::Interstitial: return m_interstitialId;
        case AdvertKind::Rewarded: return m_rewardedId;
        case AdvertKind::HouseAd: return m_appId;
        case AdvertKind::ExitAd: return m_appId;
    }
    return false;
}

// Each request gets one closing report while the plugin lives: false at once when it is refused,
// true at once when there is no view, otherwise the view's own answer. The watched flag reaches
// the game for rewarded videos only; the other kinds just report that they closed.
void DesktopPlugin::ShowAdvert(AdvertKind kind, const std::string& position) {
    // What the plugin reports when the advert closes.
    auto closed = [this, kind](bool watched) {
        switch (kind) {
            case AdvertKind::Interstitial:
            case AdvertKind::HouseAd: Report([](IPluginCallback& cb) { cb.onInterstitialAdClosed(""); }); break;
            case AdvertKind::Rewarded:
                Report([watched](IPluginCallback& cb) { cb.onRewardedAdClosed(watched, ""); });
                break;
            case AdvertKind::ExitAd: Report([](IPluginCallback& cb) { cb.OnExitAdClosed(); }); break;
        }
    };
    const std::string name = AdvertKindName(kind);
    if (!AdvertAvailable(kind)) {
        Log("no " + name + " to show: " +
            (kind == AdvertKind::HouseAd || kind == AdvertKind::ExitAd ? "no app id is set" : "no advert unit id is set"));
        closed(false);
        return;
    }
    // This refusal leaves m_showingAdvert set, because the flag belongs to the advert already on
    // screen and is cleared by that one's completion.
    if (m_showingAdvert) {
        Log("an advert is already showing; the " + name + " is not shown");
        closed(false);
        return;
    }
    IStandInViews* views = StandInViews::Current();
    if (!views) {
        Log("no advert view in this build; the " + name + " counts as watched at once");
        closed(true);
        return;
    }
    // Set before the view is called: if the view answered inside ShowAdvert, setting the flag
    // afterwards would undo the completion's reset and block later adverts.
    m_showingAdvert = true;
    Log(name + " placeholder shown (" + (position.empty() ? "no placement" : position) + ")");
    std::weak_ptr<Shared> weak = m_shared;
    views->ShowAdvert(kind, position, [weak, closed](bool watched) {
        auto shared = weak.lock();
        // The owner check must come before closed, which holds a plain pointer to the plugin. The
        // owner is read without a lock, so the view has to answer on the main thread.
        if (!shared || !shared->owner) return;
        shared->owner->m_showingAdvert = false;
        closed(watched);
    });
}

// Asks the player to confirm a purchase and reports the result. The early refusals answer with an
// empty order id and receipt and record nothing.
void DesktopPlugin::BuyItem(const std::string& productId) {
    const bool subscription = m_subscriptions.count(productId) > 0;
    const bool known = subscription || m_consumables.count(productId) || m_nonConsumables.count(productId);
    auto answer = [this, productId](bool success) {
        Report([productId, success](IPluginCallback& cb) { cb.onBuyItemResponse(success, productId, "", ""); });
    };
    if (!known) {
        Log("the sandbox store does not sell \"" + productId + "\" (product ids are build settings)");
        answer(false);
        return;
    }
    if (m_confirming) {
        Log("a purchase is already waiting for the player; \"" + productId + "\" is refused");
        answer(false);
        return;
    }
    IStandInViews* views = StandInViews::Current();
    // Unlike an advert, which counts as watched without a view, a purchase without one is refused.
    if (!views) {
        Log("no one can confirm a purchase in this build; \"" + productId + "\" is refused");
        answer(false);
        return;
    }
    // Held until the player answers, so one confirmation is open at a time and a second BuyItem is
    // refused above.
    m_confirming = true;
    std::weak_ptr<Shared> weak = m_shared;
    views->ConfirmPurchase(productId, subscription, [weak, productId, subscription](bool confirmed) {
        auto shared = weak.lock();
        if (!shared || !shared->owner) return;
        DesktopPlugin* self = shared->owner;
        self->m_confirming = false;
        std::string orderId, receipt;
        // The order is recorded before the answer is posted, so m_unconsumed already holds it when
        // the game reacts with ConsumePurchase. On a cancelled purchase both texts stay empty.
        if (confirmed) std::tie(orderId, receipt) = self->RecordPurchase(productId, subscription);
        Log("sandbox purchase of \"" + productId + "\" " + (confirmed ? "confirmed" : "cancelled"));
        self->Report([productId, confirmed, orderId, receipt](IPluginCallback& cb) {
            cb.onBuyItemResponse(confirmed, productId, orderId, receipt);
        });
        // A subscription gets a second report after the purchase answer, with the time in whole
        // UTC seconds.
        if (confirmed && subscription) {
            const int64_t now = engine::WallClock::UtcNowMicros() / 1000000;
            self->Report([productId, now](IPluginCallback& cb) { cb.onSubsItemStateUpdate(productId, true, now); });
        }
    });
}

// Gives a confirmed purchase its order id and receipt, keeps it in memory and appends it to the
// purchases file. If the append fails, the error is logged and the purchase still holds for this
// run, but LoadPurchases will not find it at the next start.
std::pair<std::string, std::string> DesktopPlugin::RecordPurchase(const std::string& productId, bool subscription) {
    const int64_t now = engine::WallClock::UtcNowMicros() / 1000000;
    m_payUser = true;
    if (subscription) m_boughtSubscriptions.emplace_back(productId, now);
    // Order ids are unique per data folder: the time and a count of the orders kept so far.
    const std::string orderId = "SANDBOX." + std::to_string(now) + "." + std::to_string(++m_orderCount);
    ordered_json receipt;
    receipt["orderId"] = orderId;
    receipt["productId"] = productId;
    receipt["purchaseTime"] = now;
    const std::string receiptText = Dump(receipt);
    ordered_json line;
    line["time"] = now;
    line["product_id"] = productId;
    line["subscription"] = subscription;
    line["order_id"] = orderId;
    // The receipt is stored as a text inside the line, not as a nested object, so a reloaded order
    // hands the game exactly the same receipt characters.
    line["receipt"] = receiptText;
    if (!PlatformFiles::AppendLine(PlatformFiles::InDataFolder(kPurchasesFile), Dump(line)))
        engine::Debug::LogError("Plugin stand-in: the sandbox purchase could not be written to " + std::string(kPurchasesFile));
    // Consumables stay owned until the game consumes them; the store reports them again at the
    // next start, as a phone's store does.
    if (m_consumables.count(productId)) m_unconsumed.push_back({productId, orderId, receiptText});
    return {orderId, receiptText};
}

// Takes the order id, not the product id. An unknown or already consumed order is ignored: nothing
// is written and no callback is sent.
void DesktopPlugin::ConsumePurchase(const std::string& orderId) {
    auto it = std::find_if(m_unconsumed.begin(), m_unconsumed.end(),
                           [&](const OwnedOrder& o) { return o.orderId == orderId; });
    if (it == m_unconsumed.end()) return;
    m_unconsumed.erase(it);
    // The purchase line stays in the file. This extra line cancels it when LoadPurchases replays
    // the file, so the log is only ever appended to.
    ordered_json line;
    line["consumed"] = orderId;
    if (!PlatformFiles::AppendLine(PlatformFiles::InDataFolder(kPurchasesFile), Dump(line)))
        engine::Debug::LogError("Plugin stand-in: the consumed order could not be written to " + std::string(kPurchasesFile));
    Log("sandbox order " + orderId + " consumed");
}

// Rebuilds the store's state by replaying the file from the top, after a reset so that a second
// InitGame does not double the orders. For example, lines for purchase A, purchase B and
// "consumed" A give m_payUser true, an order count of 2 and B alone as unconsumed.
void DesktopPlugin::LoadPurchases() {
    m_payUser = false;
    m_boughtSubscriptions.clear();
    m_unconsumed.clear();
    m_orderCount = 0;
    auto text = PlatformFiles::ReadAll(PlatformFiles::InDataFolder(kPurchasesFile));
    if (!text) return;
    std::istringstream lines(*text);
    std::string line;
    int bad = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        // Tested first because a "consumed" line has no product_id and would be counted as
        // unreadable below. It works on what is loaded so far, so it has to stand after its
        // purchase in the file.
        if (!j.is_discarded() && j.is_object() && j.contains("consumed") && j["consumed"].is_string()) {
            const std::string id = j["consumed"].get<std::string>();
            std::erase_if(m_unconsumed, [&](const OwnedOrder& o) { return o.orderId == id; });
            continue;
        }
        if (j.is_discarded() || !j.is_object() || !j.contains("product_id") || !j["product_id"].is_string()) {
            ++bad;
            continue;
        }
        m_payUser = true;
        // Consumed orders stay counted, so the next order id continues the numbering instead of
        // reusing a number.
        ++m_orderCount;
        const std::string productId = j["product_id"].get<std::string>();
        // A subscription line without a whole-number time still counts as an order and marks a
        // paying user, but the subscription is not restored.
        if (j.value("subscription", false) && j.contains("time") && j["time"].is_number_integer())
            m_boughtSubscriptions.emplace_back(productId, j["time"].get<int64_t>());
        // Both the order id and the receipt are needed, since InitGame passes them on when it
        // reports the order again.
        if (m_consumables.count(productId) && j.contains("order_id") && j["order_id"].is_string() &&
            j.contains("receipt") && j["receipt"].is_string())
            m_unconsumed.push_back({productId, j["order_id"].get<std::string>(), j["receipt"].get<std::string>()});
    }
    // Bad lines are skipped one by one, so a damaged line does not cost the purchases around it.
    if (bad) engine::Debug::LogWarning("Plugin stand-in: " + std::to_string(bad) + " unreadable lines in " + kPurchasesFile);
}

// Appends one line per report with the time in milliseconds, the method name and its arguments in
// call order. A failed write is only warned about, and the game gets no answer either way.
void DesktopPlugin::WriteAnalytics(const std::string& method, const PluginArgs& args) {
    ordered_json line;
    line["time_ms"] = engine::WallClock::UtcNowMicros() / 1000;
    line["call"] = method;
    ordered_json list = ordered_json::array();
    for (const auto& a : args) list.push_back(ArgJson(a));
    line["args"] = std::move(list);
    if (!PlatformFiles::AppendLine(PlatformFiles::InDataFolder(kAnalyticsFile), Dump(line)))
        engine::Debug::LogWarning("Plugin stand-in: the analytics report could not be written to " + std::string(kAnalyticsFile));
}

// Reads the delay, title, message and id from positions 0, 1, 4 and 5. A missing delay or id
// becomes 0, so plans without an id share id 0 and replace one another.
void DesktopPlugin::PlanNotification(const PluginArgs& args) {
    PlannedNotification n;
    n.delaySeconds = ArgInt(args, 0).value_or(0);
    n.title = ArgTextOrNull(args, 1);
    n.message = ArgTextOrNull(args, 4);
    n.id = ArgInt(args, 5).value_or(0);
    // The delay is widened before the multiplication: one hour is 3600 * 1000000 = 3600000000
    // microseconds, already beyond a 32-bit int.
    n.firesAtUtcMicros = engine::WallClock::UtcNowMicros() + int64_t(n.delaySeconds) * 1000000;
    // A new plan of the same id replaces the old one, as on the phone.
    m_notifications.erase(std::remove_if(m_notifications.begin(), m_notifications.end(),
                                         [&](const PlannedNotification& p) { return p.id == n.id; }),
                          m_notifications.end());
    m_notifications.push_back(n);
    // The local offset is added for the log text alone; the plan itself stays in UTC.
    Log("local notification " + std::to_string(n.id) + " planned for " +
        PlatformFiles::DateTimeText(n.firesAtUtcMicros + int64_t(engine::WallClock::LocalOffsetSeconds()) * 1000000) +
        " local time: " + n.message.value_or("(no text)"));
    SaveNotifications();
}

// Replaces the plans in memory with those in the file. An absent file simply means no plans, while
// an unreadable one is also warned about; entries that are not objects are skipped.
void DesktopPlugin::LoadNotifications() {
    m_notifications.clear();
    auto text = PlatformFiles::ReadAll(PlatformFiles::InDataFolder(kNotificationsFile));
    if (!text) return;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        engine::Debug::LogWarning(std::string("Plugin stand-in: ") + kNotificationsFile + " is unreadable; no plan is kept");
        return;
    }
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        PlannedNotification n;
        n.id = e.value("id", 0);
        n.delaySeconds = e.value("delay_seconds", 0);
        // The file holds milliseconds, so a saved time loses its last three digits: 1234567
        // microseconds are written as 1234 and come back as 1234000.
        n.firesAtUtcMicros = e.value("fires_at_utc_ms", int64_t(0)) * 1000;
        if (e.contains("title") && e["title"].is_string()) n.title = e["title"].get<std::string>();
        if (e.contains("message") && e["message"].is_string()) n.message = e["message"].get<std::string>();
        m_notifications.push_back(n);
    }
}

// Writes the whole list each time, so the file mirrors m_notifications after each plan or
// cancellation. The local time is there for a person reading the file; LoadNotifications takes the
// UTC value and ignores it.
void DesktopPlugin::SaveNotifications() {
    ordered_json list = ordered_json::array();
    const int64_t offset = int64_t(engine::WallClock::LocalOffsetSeconds()) * 1000000;
    for (const auto& n : m_notifications) {
        ordered_json e;
        e["id"] = n.id;
        // An absent text is written as null, which the is_string tests in LoadNotifications turn
        // back into none, so it stays distinct from an empty text.
        e["title"] = n.title ? ordered_json(*n.title) : ordered_json(nullptr);
        e["message"] = n.message ? ordered_json(*n.message) : ordered_json(nullptr);
        e["delay_seconds"] = n.delaySeconds;
        e["fires_at_utc_ms"] = n.firesAtUtcMicros / 1000;
        e["fires_at_local"] = PlatformFiles::DateTimeText(n.firesAtUtcMicros + offset);
        list.push_back(std::move(e));
    }
    if (!PlatformFiles::WriteAtomically(PlatformFiles::InDataFolder(kNotificationsFile), Dump(list, 2)))
        engine::Debug::LogWarning(std::string("Plugin stand-in: the notification plan could not be written to ") +
                                  kNotificationsFile);
}

}  // namespace platform
