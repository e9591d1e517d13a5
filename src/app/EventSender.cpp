/*
 * Moves game events from callers to the analytics facade through a locked queue and one background
 * thread. The thread sleeps, empties the queue and sleeps again; an event that finds analytics
 * inactive or without a facade is turned to text and put in a cache, which Dispose tries to send.
 * Start launches the thread, Dispose flushes and ends it, and ResetStatics clears everything so
 * that Start can work again. s_queueLock guards both the queue and the cache.
 */
#include "app/EventSender.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>

#include "app/ShellLinks.h"
#include "app/VyxAnalytics.h"
#include "core/LogManager.h"
#include "data/InboxDAO.h"

namespace tamrik {

namespace {
// Wakes the event thread early when it is told to stop.
std::mutex g_sleepMutex;
std::condition_variable g_sleep;

// Destroying a std::thread that is still joinable ends the process with std::terminate, so the
// thread is joined at exit even when Dispose was not called.
void StopAndJoinAtExit() { EventSender::ResetStatics(); }
}  // namespace

void EventSender::Start() {
    if (s_eventThread) return;
    LogManager::Debug(LogTags::EventSender, "Event Sender is started.");
    // Set before the thread is created, since its loop would end at once on a false flag.
    s_isRunning.store(true);
    // Start can run again after ResetStatics, but the exit handler needs registering just once.
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = true;
        std::atexit(StopAndJoinAtExit);
    }
    s_eventThread = std::make_unique<std::thread>(EventThreadLoop);
    pthread_setname_np(s_eventThread->native_handle(), kThreadName);
}

void EventSender::EventThreadLoop() {
    // No runtime to attach to on this platform: the facade is plain code.
    while (s_isRunning.load()) {
        {
            std::unique_lock<std::mutex> lock(g_sleepMutex);
            // The predicate sends a spurious wake-up back to waiting, so the wait ends early only
            // for a stop.
            g_sleep.wait_for(lock, std::chrono::milliseconds(kSleepMilliseconds), [] { return !s_isRunning.load(); });
        }
        if (!s_isRunning.load()) break;
        ConsumeQueuedEvents();
    }
}

// Runs the last pass on the calling thread. The queue goes first because consuming it may add to
// the cache, which is sent next; a failure in either is logged and the stop still follows.
void EventSender::Dispose() {
    LogManager::Debug(LogTags::EventSender, "Event Sender is disposed.");
    try {
        ConsumeQueuedEvents();
        SendCachedEvents();
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::EventSender, "Exception on dispose Error:{0}, Stack:{1}", e.what(), "");
    }
    s_isRunning.store(false);
    g_sleep.notify_all();
    // The thread ends after its current pass; it stays recorded, so it is never started again.
    if (s_eventThread && s_eventThread->joinable() && s_eventThread->get_id() != std::this_thread::get_id())
        s_eventThread->join();
}

void EventSender::SendEventThreaded(const std::string& name, std::optional<int32_t> l, std::optional<int32_t> v,
                                    const Text& st1, const Text& st2, const Text& st3) {
    EnqueueEvent(name, l, v, st1, st2, st3, nullptr);
}

// Picks the payload type by event name. A name found in none of the lists gets null, and its event
// is later sent with an empty JSON text.
std::shared_ptr<const JsonEventData> EventSender::DefaultPayload(const std::string& name) {
    if (name == "LevelStart" || name == "DataHack") {
        auto p = std::make_shared<JsonStartLevel>();
        p->FillChampionsLeagueData();
        JsonInventory inventory;
        inventory.FillInventoryData();
        p->inventory = inventory;
        int32_t inboxLives = 0;
        try {
            // A failed count is logged and reported as 0 lives, so the event still goes out.
            inboxLives = InboxDAO::Instance().GetCount();
        } catch (const std::exception& e) {
            LogManager::Warning(LogTags::EventSender, "The inbox could not be counted: {0}", e.what());
        }
        p->number_of_inbox_lives = std::to_string(inboxLives);
        return p;
    }
    if (name == "BoosterUse") {
        auto p = std::make_shared<JsonSessionDataWithInventory>();
        p->FillChampionsLeagueData();
        return p;
    }
    static const char* const kBaseNames[] = {"MusicStatusChanged", "SoundStatusChanged", "FriendStatus",
                                             "ClosedTeamRequest",  "ClosedTeamRespond",  "SuggestedTeamFull",
                                             "CLLeaderboardOpen",  "SupportSend",        "LifeUse",
                                             "LifeInboxError",     "EpisodeNavigationClose", "ConsentPopup",
                                             "FacebookConnect",    "Search",             "ABTestEnter"};
    for (const char* n : kBaseNames) {
        if (name == n) {
            auto p = std::make_shared<JsonBaseData>();
            p->FillChampionsLeagueData();
            return p;
        }
    }
    return nullptr;
}

// The level slot changes only when the caller gave one: for a league player at league level 12, l
// = 340 is queued as -12, and an absent l stays absent.
void EventSender::EnqueueEvent(const std::string& name, std::optional<int32_t> l, std::optional<int32_t> v,
                               const Text& st1, const Text& st2, const Text& st3,
                               std::shared_ptr<const JsonEventData> payload) {
    LogManager::Debug(LogTags::EventSender, "Adding new event to queue > {0}", name);
    // Built here and not on the event thread, so the payload shows the game's state when the event
    // happened, not when it is sent.
    if (!payload) payload = DefaultPayload(name);
    // A league player's events carry minus the league's level in the level slot.
    if (l && ShellLinks::Meta().IsInChampionsLeague()) l = -ShellLinks::Meta().ChampionsLeagueLevel();
    QueuedEvent e{name, l, v, st1, st2, st3, std::move(payload)};
    std::lock_guard<std::mutex> lock(s_queueLock);
    s_eventQueue.push_back(std::move(e));
}

// Takes one event at a time until the queue is empty, including events added meanwhile. The lock
// covers just the removal, so callers can enqueue during a send and ConsumeEvent can take the same
// lock for the cache.
void EventSender::ConsumeQueuedEvents() {
    for (;;) {
        QueuedEvent e{"", 0, 0, std::string(), std::string(), std::string(), nullptr};
        bool taken = false;
        {
            std::lock_guard<std::mutex> lock(s_queueLock);
            if (!s_eventQueue.empty()) {
                e = std::move(s_eventQueue.front());
                s_eventQueue.pop_front();
                taken = true;
            }
        }
        if (!taken) return;
        // A nameless event is dropped.
        if (e.N.empty()) continue;
        try {
            ConsumeEvent(e);
        } catch (const std::exception& ex) {
            // The failed event is already off the queue, so it is lost, but the ones behind it are
            // still handled.
            LogManager::Warning(LogTags::EventSender, "Can not consume event {0}, Error:{1}, Stack:{2}", e.N, ex.what(), "");
        }
    }
}

void EventSender::ConsumeEvent(const QueuedEvent& e) {
    LogManager::Debug(LogTags::EventSender, "Consuming event > {0}", e.N);
    const std::string json = e.JsonData ? e.JsonData->ToJsonText() : std::string();
    AnalyticsFacade* facade = VyxAnalytics::Facade();
    if (VyxAnalytics::IsActive() && facade) {
        facade->SendEvent(e.N, e.L, e.V, e.St1, e.St2, e.St3, json);
        return;
    }
    std::lock_guard<std::mutex> lock(s_queueLock);
    s_cachedEvents.push_back(CachedEvent{e.N, e.L, e.V, e.St1, e.St2, e.St3, json});
}

// Sends from the back, so the event cached last goes out first. Without a facade the cache is left
// as it was.
void EventSender::SendCachedEvents() {
    AnalyticsFacade* facade = VyxAnalytics::Facade();
    if (!facade) {
        LogManager::Warning(LogTags::VyxAnalytics, "Trying to send event but Facade is not ready!");
        return;
    }
    for (;;) {
        CachedEvent c;
        {
            std::lock_guard<std::mutex> lock(s_queueLock);
            if (s_cachedEvents.empty()) return;
            // Removed before sending, with the lock released in between, so a slow send does not
            // hold up callers; an event whose send throws is not put back.
            c = std::move(s_cachedEvents.back());
            s_cachedEvents.pop_back();
        }
        facade->SendEvent(c.n, c.l, c.v, c.st1, c.st2, c.st3, c.data);
    }
}

void EventSender::SendEventToServer(const std::string& name, const std::string& jsonText) {
    ShellLinks::Backend().SendEventCommand(name, jsonText);
}

size_t EventSender::QueuedCount() {
    std::lock_guard<std::mutex> lock(s_queueLock);
    return s_eventQueue.size();
}

size_t EventSender::CachedCount() {
    std::lock_guard<std::mutex> lock(s_queueLock);
    return s_cachedEvents.size();
}

bool EventSender::ThreadStarted() { return s_eventThread != nullptr; }

void EventSender::ResetStatics() {
    s_isRunning.store(false);
    g_sleep.notify_all();
    if (s_eventThread) {
        // Joined before s_queueLock is taken: the thread's running pass needs that lock, and
        // holding it here would leave both waiting forever. A thread cannot join itself, hence the
        // id check.
        if (s_eventThread->joinable() && s_eventThread->get_id() != std::this_thread::get_id()) s_eventThread->join();
        s_eventThread.reset();
    }
    std::lock_guard<std::mutex> lock(s_queueLock);
    s_eventQueue.clear();
    s_cachedEvents.clear();
}

}  // namespace tamrik
