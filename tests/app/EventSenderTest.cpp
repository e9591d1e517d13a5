// The analytics queue: the event thread, the cache kept while analytics is stopped, the league
// level slot and the drain at quit.
#include <chrono>
#include <thread>

#include "ShellTestFixture.h"
#include "app/AnalyticsTags.h"

using namespace tamrik;

namespace {

// Queues events from the test thread, lets the event thread consume them, then reads the result
// from the recording facade, the cache and queue counts and the log. A consumed event reaches the
// facade while analytics is active; with analytics stopped or no facade attached it lands in the
// cache, which a restart or the quit flushes. WaitForQueueEmpty stands between sending and
// checking, since those checks would otherwise race with the event thread.
class EventQueueTest : public shell_test::ShellTest {
protected:
    // Leaves the third slot and the last two unset, so a sent event reads back with nullopt in
    // args[2] and "7" in args[3].
    void Send(const std::string& name, std::optional<int32_t> level = std::nullopt) {
        EventSender::SendEventThreaded(name, level, std::nullopt, std::string("7"), std::nullopt, std::nullopt);
    }
};

}  // namespace

TEST_F(EventQueueTest, TheEventThreadHandsQueuedEventsToTheActiveFacade) {
    VyxAnalytics::Init();
    ASSERT_TRUE(VyxAnalytics::IsActive());
    EXPECT_TRUE(EventSender::IsRunning());
    Send("CloudBackup", 4);
    Send("SupportSend", 4);
    ASSERT_TRUE(WaitForQueueEmpty());
    const auto sent = facade.Of("SendEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args[0], "CloudBackup");
    EXPECT_EQ(sent[0].args[1], "4");
    EXPECT_EQ(sent[0].args[2], std::nullopt);
    EXPECT_EQ(sent[0].args[3], "7");
    EXPECT_EQ(sent[0].args[6], "");  // no default payload for this name
    // A name with a default payload carries it as JSON.
    const auto payload = nlohmann::json::parse(*sent[1].args[6]);
    EXPECT_EQ(payload["app_version"], "100");
    EXPECT_TRUE(payload.contains("cl_stage"));
    EXPECT_TRUE(m_log->Contains("Consuming event > CloudBackup"));
}

TEST_F(EventQueueTest, EventsConsumedWhileStoppedAreCachedAndGoOutNewestFirstOnRestart) {
    VyxAnalytics::Init();
    VyxAnalytics::StopAnalytics();
    Send("first");
    Send("second");
    Send("");  // a nameless event is dropped without a trace
    ASSERT_TRUE(WaitForQueueEmpty());
    EXPECT_EQ(EventSender::CachedCount(), 2u);
    EXPECT_TRUE(facade.Of("SendEvent").empty());
    // A log line that ends right after the mark would show that the nameless event was consumed.
    // The size test comes first because subtracting from a shorter line's unsigned size would wrap
    // around.
    for (const auto& line : m_log->messages()) {
        const std::string mark = "Consuming event > ";
        EXPECT_FALSE(line.size() >= mark.size() && line.compare(line.size() - mark.size(), mark.size(), mark) == 0) << line;
    }
    EXPECT_TRUE(m_log->Contains("Consuming event > second"));

    VyxAnalytics::StartAnalytics();
    EXPECT_EQ(facade.EventNames(), (std::vector<std::string>{"second", "first"}));
    Send("third");
    ASSERT_TRUE(WaitForQueueEmpty());
    EXPECT_EQ(facade.EventNames(), (std::vector<std::string>{"second", "first", "third"}));
    EXPECT_EQ(EventSender::CachedCount(), 0u);
}

TEST_F(EventQueueTest, WithoutAFacadeTheCacheIsKeptAndTheFlushSaysWhy) {
    EventSender::Start();
    Send("early");
    ASSERT_TRUE(WaitForQueueEmpty());
    EXPECT_EQ(EventSender::CachedCount(), 1u);
    // With no facade attached the flush gives up and leaves the event in the cache, so the count
    // stays at 1.
    EventSender::SendCachedEvents();
    EXPECT_EQ(EventSender::CachedCount(), 1u);
    EXPECT_TRUE(m_log->Contains("Trying to send event but Facade is not ready!"));
}

TEST_F(EventQueueTest, StartingTwiceRunsOneThreadAndDisposeDrainsThenStopsForGood) {
    EventSender::Start();
    EventSender::Start();
    EXPECT_TRUE(EventSender::ThreadStarted());
    EXPECT_EQ(m_log->messages().size() > 0, true);
    int starts = 0;
    for (const auto& line : m_log->messages())
        if (line.find("Event Sender is started.") != std::string::npos) ++starts;
    EXPECT_EQ(starts, 1);

    VyxAnalytics::Init();  // attaches the facade; the sender is already running
    VyxAnalytics::StopAnalytics();
    Send("cached");
    // Without this wait "cached" could still be queued at the restart and end up in the cache
    // beside the later event, where a newest-first flush would reverse the expected order.
    ASSERT_TRUE(WaitForQueueEmpty());
    VyxAnalytics::StartAnalytics();
    VyxAnalytics::StopAnalytics();
    Send("queued at quit");
    // Dispose runs on this thread: the queue is drained into the cache and the cache flushed.
    EventSender::Dispose();
    EXPECT_FALSE(EventSender::IsRunning());
    EXPECT_EQ(facade.EventNames(), (std::vector<std::string>{"cached", "queued at quit"}));

    Send("after quit");
    EventSender::Start();  // never again
    // Gives a wrongly started thread time to take the event; the queue still holding 1 shows that
    // nobody consumes any more.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(EventSender::QueuedCount(), 1u);
    EXPECT_EQ(facade.EventNames().size(), 2u);
}

TEST_F(EventQueueTest, ALeaguePlayersLevelSlotCarriesMinusTheLeagueLevel) {
    meta.inLeague = true;
    meta.leagueLevel = 37;
    VyxAnalytics::Init();
    Send("withLevel", 12);
    Send("withoutLevel");
    ASSERT_TRUE(WaitForQueueEmpty());
    const auto sent = facade.Of("SendEvent");
    ASSERT_EQ(sent.size(), 2u);
    // The level 12 is replaced by -37, while an event sent without a level stays without one.
    EXPECT_EQ(sent[0].args[1], "-37");
    EXPECT_EQ(sent[1].args[1], std::nullopt);
}

TEST_F(EventQueueTest, ServerEventsGoStraightToTheBackEnd) {
    // Neither Init nor a wait comes before the checks: the event has reached the back end when the
    // call returns, and the queue is bypassed.
    EventSender::SendEventToServer("LevelPass", "{\"level\":3}");
    ASSERT_EQ(backend.serverEvents.size(), 1u);
    EXPECT_EQ(backend.serverEvents[0], std::make_pair(std::string("LevelPass"), std::string("{\"level\":3}")));
    EXPECT_EQ(EventSender::QueuedCount(), 0u);
}
