// The analytics front (install date, retention marks, ids) and the payload records of the
// event catalogue.
#include <regex>

#include "ShellTestFixture.h"
#include "app/AnalyticsPayloads.h"
#include "core/CoreLinks.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/UserIdHelper.h"
#include "engine/Application.h"

using namespace tamrik;

namespace {

// The tests drive the analytics classes and then look at what they left behind: Property reads the
// stored key/value pairs, and SentEvents turns the facade's recorded SendEvent calls into
// arguments plus a parsed payload. Events pass through a queue, so a test that reads them first
// waits with WaitForQueueEmpty and then checks the count before it indexes the result.
class AnalyticsTest : public shell_test::ShellTest {
protected:
    std::optional<std::string> Property(const std::string& key) { return CoreLinks::Properties().FindValueByKey(key); }
    // The one event the facade got, with its payload parsed.
    struct Sent {
        std::vector<std::optional<std::string>> args;
        // An ordered_json keeps its keys in the order in which they were written, so comparing two
        // payloads also compares their key order.
        nlohmann::ordered_json payload;
    };
    std::vector<Sent> SentEvents() {
        std::vector<Sent> out;
        for (const auto& c : facade.Of("SendEvent")) {
            Sent s{c.args, nullptr};
            // Argument 6 carries the payload text. An event with no text there keeps the null
            // payload set above, because parsing an empty string would throw.
            if (c.args[6] && !c.args[6]->empty()) s.payload = nlohmann::ordered_json::parse(*c.args[6]);
            out.push_back(std::move(s));
        }
        return out;
    }
};

// Returns the keys in written order. That works only because the type is ordered_json; the plain
// json type would sort them by name and the order checks would mean nothing.
std::vector<std::string> Keys(const nlohmann::ordered_json& o) {
    std::vector<std::string> out;
    for (auto it = o.begin(); it != o.end(); ++it) out.push_back(it.key());
    return out;
}

}  // namespace

TEST_F(AnalyticsTest, TheInstallDateIsWrittenOnceInWholeSecondsAndReadOnLaterRuns) {
    AdvanceClock(0);
    engine::WallClock::Advance(750000);  // 0.75 s past the whole second
    VyxAnalytics::Init();
    // The clock counts microseconds and the property holds milliseconds. Dividing first drops the
    // fraction: 5750000 becomes 5 and then 5000, so the extra 0.75 s must not show up in the
    // stored value.
    EXPECT_EQ(Property("InstallDate"), std::to_string(kStart / 1000000 * 1000));
    EXPECT_EQ(VyxAnalytics::installDate().Year(), 2026);

    // A later run: the stored date stays.
    EventSender::ResetStatics();
    // The two resets drop the state held in memory but leave the property store alone, which is
    // what makes the next Init behave like a later run.
    VyxAnalytics::ResetStatics();
    AdvanceClock(86400);
    VyxAnalytics::Init();
    EXPECT_EQ(Property("InstallDate"), std::to_string(kStart / 1000000 * 1000));
    EXPECT_EQ(VyxAnalytics::installDate().Day(), 5);
    // Start-up and the session: a facade with a running session and the device info sent.
    EXPECT_EQ(facade.Of("StartHollinAPISession").size(), 2u);
    // The facade's record spans both runs, so two calls mean one for each Init.
    EXPECT_EQ(facade.Of("SendDeviceInfo").size(), 2u);
}

TEST_F(AnalyticsTest, AnUnreadableInstallDateCountsAs1970) {
    CoreLinks::Properties().UpdateOrCreateValueByKey("InstallDate", "soon");
    VyxAnalytics::SendD1Level25();
    EXPECT_EQ(VyxAnalytics::installDate().Year(), 1970);
    EXPECT_EQ(Property("InstallDate"), "soon");  // nothing stored is lost
    // 1970 is long past 96 hours: no retention marks.
    VyxAnalytics::SendRetentionEvents();
    // The key is not created at all, unlike the player two hours after install in the next test,
    // who gets an empty string.
    EXPECT_EQ(Property("DaysRetention"), std::nullopt);
}

TEST_F(AnalyticsTest, RetentionMarksFollowTheHoursSinceInstall) {
    struct Step {
        int64_t hoursSinceInstall;
        const char* marks;
    };
    // The marks depend on what is already stored as well as on the hours. At 80 h three marks are
    // appended, so the first player goes from "11" to "11111", while the second, who has none yet,
    // gets "111". A second call within the same period, as at 31 h or 90 h, adds nothing.
    const std::vector<std::vector<Step>> players = {
        {{2, ""}, {30, "1"}, {31, "1"}, {50, "11"}, {80, "11111"}, {90, "11111"}, {96, "11111"}},
        {{80, "111"}},
        {{100, "<absent>"}},  // from 96 h on nothing is read or written
    };
    for (size_t p = 0; p < players.size(); ++p) {
        // Every player starts from a fresh shell and without marks, since marks left by the player
        // before would be extended.
        ResetShell();
        OpenDatabase();
        CoreLinks::Properties().RemoveKey("DaysRetention");
        CoreLinks::Properties().UpdateOrCreateValueByKey("InstallDate", std::to_string(kStart / 1000));
        for (const Step& step : players[p]) {
            // The hours are int64_t because the product is in microseconds: 100 h is 360000000000,
            // far beyond a 32-bit int.
            engine::WallClock::SetManual(kStart + step.hoursSinceInstall * 3600 * 1000000);
            VyxAnalytics::SendRetentionEvents();
            // A missing key reads as "<absent>", which keeps it apart from a key that holds an
            // empty string.
            EXPECT_EQ(Property("DaysRetention").value_or("<absent>"), std::string(step.marks))
                << "player " << p << " at " << step.hoursSinceInstall << " h";
        }
    }
}

TEST_F(AnalyticsTest, TheDeviceIdFallsBackToTheAdvertisingIdThenToAGuidKeptForTheRun) {
    VyxAnalytics::Init();
    const std::string id = VyxAnalytics::GetDeviceId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << id;
    // This id arrives after GetDeviceId has already handed out a GUID, so the GUID stays. In the
    // second run below the id arrives before the first question and is used instead.
    VyxAnalytics::Facade()->OnAdvertisingIdReceived.Invoke("ad-id-1");
    EXPECT_EQ(VyxAnalytics::GetDeviceId(), id);

    EventSender::ResetStatics();
    VyxAnalytics::ResetStatics();
    VyxAnalytics::Init();
    VyxAnalytics::Facade()->OnAdvertisingIdReceived.Invoke("ad-id-2");
    EXPECT_EQ(VyxAnalytics::AdvertisingId(), "ad-id-2");
    EXPECT_EQ(VyxAnalytics::GetDeviceId(), "ad-id-2");

    // The session id is a fresh GUID each time.
    const std::string session = VyxAnalytics::SessionId();
    VyxAnalytics::UpdateSessionId();
    // A GUID's text is 32 hex digits and 4 hyphens.
    EXPECT_EQ(VyxAnalytics::SessionId().size(), 36u);
    EXPECT_NE(VyxAnalytics::SessionId(), session);
}

TEST_F(AnalyticsTest, Md5SumIsLowerCaseHex) {
    EXPECT_EQ(VyxAnalytics::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(VyxAnalytics::Md5Sum("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Sixty-four bytes fill one MD5 block exactly, so the padding needs a second block. The input
    // after it holds bytes above 0x7F.
    EXPECT_EQ(VyxAnalytics::Md5Sum(std::string(64, 'a')), "014842d480b571495a4a0363793f7367");
    EXPECT_EQ(VyxAnalytics::Md5Sum("\xc3\xa9t\xc3\xa9"), "deaf6a1e9612a4d8c221e68ee23d58d2");
}

TEST_F(AnalyticsTest, StartAndStopWithoutAFacadeOnlyWarn) {
    // Init has not run, so there is no facade; both calls must return normally and leave only
    // their warning.
    VyxAnalytics::StartAnalytics();
    EXPECT_FALSE(VyxAnalytics::IsActive());
    VyxAnalytics::StopAnalytics();
    EXPECT_TRUE(m_log->Contains("Trying to start but Facade is not ready!"));
    EXPECT_TRUE(m_log->Contains("Trying to stop but Facade is not ready!"));
}

TEST_F(AnalyticsTest, TheInventoryRecordCountsUnlimitedLifeInWholeMinutes) {
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, 340, false, false);
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::StartRocket, 2, false, false);
    // The amount is given in hours: 150 s is 2.5 minutes, and the record below keeps 2.
    LifeStatusHelper::Instance().AddUnlimitedLife(150.0f / 3600.0f);
    JsonInventory inventory;
    inventory.FillInventoryData();
    EXPECT_EQ(inventory.c, 340);
    EXPECT_EQ(inventory.sR, 2);
    EXPECT_EQ(inventory.uL, 2);
    EXPECT_EQ(Keys(inventory.ToJson()), (std::vector<std::string>{"c", "nL", "uL", "dB", "dF", "dT", "sB", "sR"}));
}

TEST_F(AnalyticsTest, TheDeviceRecordNamesTheNetwork) {
    const std::vector<std::pair<engine::NetworkReachability, std::string>> cases = {
        {engine::NetworkReachability::NotReachable, "offline"},
        {engine::NetworkReachability::ReachableViaCarrierDataNetwork, "mobile"},
        {engine::NetworkReachability::ReachableViaLocalAreaNetwork, "wifi"},
    };
    for (const auto& [reachability, name] : cases) {
        engine::Application::setInternetReachability(reachability);
        EXPECT_EQ(JsonCpu::Current().wifi, name);
    }
    // The reachability is static and would outlast this test, so it is set back to the local
    // network.
    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(AnalyticsTest, PayloadsWriteBaseFieldsFirstAndNestedRecordsAsObjects) {
    meta.inLeague = true;
    meta.leagueLevelNo = 4;
    meta.leagueId = 900;
    JsonFacebookDisconnectData data;
    data.max_level_after = 8;
    data.discon_type = std::string("UserDisconnect");
    // Copies the league values from the fixture's meta into the record, so it has to run after
    // meta is set and before ToJson.
    data.FillChampionsLeagueData();
    const JsonObject json = data.ToJson();
    EXPECT_EQ(Keys(json), (std::vector<std::string>{"aid", "device_id", "app_version", "cl_stage", "cl_id", "online",
                                                    "max_level_after", "connect_from", "discon_type"}));
    EXPECT_EQ(json["cl_stage"], 4);
    EXPECT_EQ(json["cl_id"], 900);
    // connect_from was never set, yet its key is written with null instead of being left out.
    EXPECT_TRUE(json["connect_from"].is_null());
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(json["device_id"].get<std::string>().rfind(engine::Application::deviceUniqueIdentifier() + "|", 0), 0u);

    JsonTimeout timeout;
    timeout.ping.drovik.result2 = 120;
    EXPECT_EQ(timeout.ToJson()["ping"]["drovik"]["result2"], 120);
}

// ---- the catalogue ----

TEST_F(AnalyticsTest, ChestGiftsCountTheirItemsAndSkipTheRest) {
    VyxAnalytics::Init();
    // Only the bomb and the rocket belong in the chest's gifts. The other three entries do not
    // stop the event, and gift kinds that were not given are written as 0.
    EventSender::SendMirlChestEvent({{InventoryItemType::StartBomb, 1},
                                     {InventoryItemType::StartRocket, 2},
                                     {InventoryItemType::None, 5},
                                     {InventoryItemType::UserType, 5},
                                     {InventoryItemType::Life, 3}});
    EventSender::SendStarChestEvent({{InventoryItemType::Life, 5}, {InventoryItemType::Coins, 50}, {InventoryItemType::Stars, 9}});
    EventSender::SendDailyBonusEvent(InventoryItemType::Life, 2);
    ASSERT_TRUE(WaitForQueueEmpty());
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].args[0], "MirlChest");
    EXPECT_EQ(sent[0].payload["gifts"],
              nlohmann::ordered_json::parse(R"({"coin":0,"startRocket":2,"starBomb":1,"zorbelBall":0,"zorbelFire":0,"zorbelTwister":0})"));
    EXPECT_TRUE(m_log->Contains("Error creating SendChest Event"));  // the life is no chest gift
    // Five lives appear as life_refill 1, so this field does not carry the number of lives; the
    // daily bonus below does carry it, under "life".
    EXPECT_EQ(sent[1].payload["gifts"]["life_refill"], 1);
    EXPECT_EQ(sent[1].payload["gifts"]["coin"], 50);
    EXPECT_EQ(sent[2].args[0], "DailyBonusClaim");
    EXPECT_EQ(sent[2].args[5], "Life");
    EXPECT_EQ(sent[2].payload["gifts"]["life"], 2);
    // The level slot is the highest won level + 1, the first text the user id.
    EXPECT_EQ(sent[2].args[1], "1");
    EXPECT_EQ(sent[2].args[3], std::to_string(UserIdHelper::Instance().UserId()));
}

TEST_F(AnalyticsTest, ServerEventsWaitForTheProbeAndCutLongErrors) {
    VyxAnalytics::Init();
    const std::vector<AnalyticsCommandInfo> commands = {{"GetInfoCommand", 15}, {"SendEventCommand", 20}};
    EventSender::SendServerTimeOutEvent({});
    backend.connected = false;
    EventSender::SendServerTimeOutEvent(commands);
    EXPECT_TRUE(backend.pings.empty());  // no commands, or no connection: nothing at all

    backend.connected = true;
    EventSender::SendServerErrorEvent(commands, std::string(150, 'e'));
    EventSender::SendServerTimeOutEvent(commands);
    ASSERT_EQ(backend.pings.size(), 2u);
    EXPECT_EQ(EventSender::QueuedCount(), 0u);  // queued only once the probe answers
    JsonPingData ping;
    ping.google.result1 = 33;
    // The stored callbacks are answered in the order of the calls, so the error event is queued
    // before the timeout.
    for (auto& answer : backend.pings) answer(ping);
    ASSERT_TRUE(WaitForQueueEmpty());
    const auto sent = SentEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].args[0], "ServerError");
    EXPECT_EQ(sent[0].args[4], "GetInfoCommandSendEventCommand");
    EXPECT_EQ(sent[0].args[5], std::string(100, 'e'));
    EXPECT_EQ(sent[0].payload["ping"]["google"]["result1"], 33);
    EXPECT_EQ(sent[1].args[0], "ServerTimeout");
    // The timeout event puts a space after each command name, the last one included, whereas the
    // error event above joins the names directly.
    EXPECT_EQ(sent[1].args[4], "GetInfoCommand SendEventCommand ");
    EXPECT_EQ(sent[1].args[5], "20");
}

TEST_F(AnalyticsTest, APurchaseRecordTakesTheStoresErrorCode) {
    // The extracted code runs from "Code=" through the word "UserInfo" and drops the text on both
    // sides. Text without a code, or no text, gives an empty string.
    EXPECT_EQ(EventSender::ErrorCodeOf(std::string("Error Domain=SK Code=2 \"Cancelled\" UserInfo={x}")),
              "Code=2 \"Cancelled\" UserInfo");
    EXPECT_EQ(EventSender::ErrorCodeOf(std::string("no code here")), "");
    EXPECT_EQ(EventSender::ErrorCodeOf(std::nullopt), "");
    EXPECT_FALSE(EventSender::SendPurchaseAnalyticsData(1, std::nullopt, std::nullopt, std::nullopt, 10, std::nullopt));
    EXPECT_TRUE(m_log->Contains("Null empty billing product."));
    auto record = EventSender::SendPurchaseAnalyticsData(1, std::string("coins_small"), std::string("t1"), std::string("o1"),
                                                         120, std::string("x Code=5 UserInfo y"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->error_code, "Code=5 UserInfo");
    EXPECT_EQ(record->hc_before_purchase, "120");
    EXPECT_EQ(EventSender::QueuedCount(), 0u);  // built, not queued
}
