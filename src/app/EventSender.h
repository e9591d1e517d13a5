// Analytics events on their way out. Game code queues an event on the main thread with a short
// locked append; the thread "EventThread" wakes every 100 ms and hands the queued events, one
// by one, to the analytics facade while analytics is active, or keeps them in a cache that is
// flushed (newest first) when analytics starts again or the game quits. One lock guards the
// queue and the cache and is held for one append, removal or dequeue only.
//
// The typed senders build the events of the catalogue: their slots (the level slot is the
// highest won level + 1 and the first text the back-end user id unless said otherwise) and
// their payloads.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/QueuedEvent.h"
#include "data/InventoryItemType.h"
#include "engine/StaticState.h"

namespace tamrik {

// A back-end command as the server events name it: its type's name and its time-out.
struct AnalyticsCommandInfo {
    std::string typeName;
    int timeout = 15;
};
// A socket failure: the name of its code and its message.
struct AnalyticsSocketError {
    std::string codeName;
    std::string message;
};
// What the lives check recorded about a cheat: the level, the league stage and the inventory.
struct LifeHackRecord {
    int level = 0;
    int stage = 0;
    JsonInventory inventory;
};

class EventSender {
public:
    static constexpr int kSleepMilliseconds = 100;
    static constexpr const char* kThreadName = "EventThread";
    using Text = std::optional<std::string>;
    using Gifts = std::vector<std::pair<InventoryItemType, int>>;

    // Starts the event thread once; later calls do nothing.
    static void Start();
    // At quit: drains the queue and the cache on the calling thread, then stops the thread.
    // The thread is not started again.
    static void Dispose();
    // Queues an event with the default payload of its name.
    static void SendEventThreaded(const std::string& name, std::optional<int32_t> l, std::optional<int32_t> v,
                                  const Text& st1, const Text& st2, const Text& st3);
    // Hands every cached event to the facade, newest first.
    static void SendCachedEvents();
    // Sends one event straight to the back end (no queue, no retry).
    static void SendEventToServer(const std::string& name, const std::string& jsonText);
    // One pass of the event thread: takes events until the queue is empty.
    static void ConsumeQueuedEvents();

    // The typed senders.
    static void SendFacebookConnectEvent(std::optional<int32_t> value, const Text& text, const Text& connectFrom);
    static void SendFacebookDisconnectEvent(std::optional<int32_t> value, const Text& text2, const Text& text3);
    static void SendLevelStartEvent(int32_t level, const Text& text2, const Text& text3);
    static void SendLevelEndEvent(std::shared_ptr<const JsonLevelEndData> data);
    static void SendMirlChestEvent(const Gifts& gifts);
    static void SendStarChestEvent(const Gifts& gifts);
    static void SendDailyBonusEvent(InventoryItemType itemType, int amount);
    static void SendCLRewardClaimEvent(std::shared_ptr<const JsonLevelStarChest> data);
    static void SendStClaimEvent(int number, std::optional<int32_t> value, std::shared_ptr<const JsonLevelStarChest> data);
    static void SendLifeHackEvent(const LifeHackRecord& lifeHack, bool restored);
    static void SendChangeNameEvent(const Text& oldName, const Text& newName);
    static void SendNickEvent(const Text& nick, std::optional<int32_t> createType);
    static void SendJoinRequestResponseEvent(bool accepted, std::optional<int64_t> teamId, std::optional<int64_t> leaderId);
    static void SendSuggestedTeamFullEvent(int number, std::optional<int32_t> value);
    static void SendServerTimeOutEvent(const std::vector<AnalyticsCommandInfo>& commands);
    static void SendServerErrorEvent(const std::vector<AnalyticsCommandInfo>& commands, const std::string& error);
    static void SendServerAbortEvent(const std::vector<AnalyticsCommandInfo>& commands);
    static void SendSocketDisconnectedEvent(const std::optional<AnalyticsSocketError>& error);
    static void SendSocketConnectionErrorEvent(int timeout);
    // These build their payload and queue nothing.
    static JsonSpendData SendSpendingData(const std::string& item, int coinsBefore, int number1, int number2,
                                          const Text& lifeRefill);
    static std::optional<JsonPurchaseData> SendPurchaseAnalyticsData(int number, const Text& productId,
                                                                     const Text& transactionId, const Text& orderId,
                                                                     int coinsBefore, const Text& errorText);
    static JsonBuyCoinsData SendBuyCoinsDialogOpenEvent(int number, const Text& text);
    // The friends and booster-use reports send nothing.
    static void SendFriendsAnalyticsEvent() {}
    static void SendBoosterUse(const std::string& /*name*/) {}
    // The "Code ... UserInfo" part of a store error text, "" without one.
    static std::string ErrorCodeOf(const Text& errorText);

    // Tests: how many events wait, how many are cached, and whether the thread runs.
    static size_t QueuedCount();
    static size_t CachedCount();
    static bool IsRunning() { return s_isRunning.load(); }
    static bool ThreadStarted();
    // Tests: stops and joins the thread and forgets every event.
    static void ResetStatics();

private:
    static void EnqueueEvent(const std::string& name, std::optional<int32_t> l, std::optional<int32_t> v,
                             const Text& st1, const Text& st2, const Text& st3,
                             std::shared_ptr<const JsonEventData> payload);
    static std::shared_ptr<const JsonEventData> DefaultPayload(const std::string& name);
    static void ConsumeEvent(const QueuedEvent& e);
    static void EventThreadLoop();

    static inline std::mutex s_queueLock;
    static inline std::deque<QueuedEvent> s_eventQueue;
    static inline std::vector<CachedEvent> s_cachedEvents;
    static inline std::atomic<bool> s_isRunning{false};
    static inline std::unique_ptr<std::thread> s_eventThread;
};

TAMRIK_RESET_STATICS(EventSender);

}  // namespace tamrik
