// The uploads, the full synchronisation, the ping and the standard batches, against the
// loopback back end and the player's real database.
#include <gtest/gtest.h>

#include <climits>

#include "BackendTestFixture.h"
#include "backend/AccountCommands.h"
#include "backend/PingCommand.h"
#include "backend/SyncCommands.h"
#include "backend/SyncFullCommand.h"
#include "core/SondryDateTime.h"
#include "data/FastPropertiesHelper.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/UserType.h"
#include "data/WPlayerPrefs.h"
#include "engine/Time.h"

using namespace tamrik;
using backend_test::BackendTest;

namespace {

// Server time that the fixture hands to SondryDateTime. The value does not fit in 32 bits, hence
// the 64-bit type and suffix.
constexpr int64_t kServerMillis = 1767607200000LL;

// Keeps the order of the batch, so the comparisons below check the sequence of the commands as
// well as which ones are there.
std::vector<std::string> Names(const CommandList& batch) {
    std::vector<std::string> names;
    for (const CommandPtr& c : batch) names.push_back(c->TypeName());
    return names;
}

pb::InventoryMetaData Inventory(int32_t coins, int32_t life, int32_t ball = 0) {
    pb::InventoryMetaData m;
    m.set_coins(coins);
    m.set_life(life);
    m.set_zorbelball(ball);
    return m;
}

// MergeDelta is static and needs neither server nor database, so this is a plain TEST. Examples:
// 300 - 500 coins gives 0, 4 + 3 lives gives 5, 4 - 7 lives gives 0, and INT32_MAX + INT32_MAX
// coins stays at INT32_MAX, so the sum must not be formed in 32 bits.
TEST(DeltaMerge, AddsFieldByFieldClampedBelowAtZeroAndLivesToFive) {
    struct Row {
        int32_t serverCoins, serverLife, serverBall, deltaCoins, deltaLife, deltaBall;
        int32_t coins, life, ball;
    };
    const Row rows[] = {
        {300, 4, 0, -500, 0, 0, 0, 4, 0},                  // a spend larger than the balance
        {300, 4, 2, 0, -7, 1, 300, 0, 3},                  // lives below 0
        {300, 4, 2, 25, 3, -2, 325, 5, 0},                 // lives above 5
        {INT32_MAX, 5, 0, INT32_MAX, 0, 0, INT32_MAX, 5, 0},  // no wrap-around
        {10, 2, 1, 0, 0, 0, 10, 2, 1},                     // an empty delta
    };
    for (const Row& r : rows) {
        pb::InventoryMetaData server = Inventory(r.serverCoins, r.serverLife, r.serverBall);
        server.set_usertype(3);
        server.set_lifetime("2026-01-05 10:00:00");
        server.set_piggybank(40);
        pb::InventoryMetaData delta = Inventory(r.deltaCoins, r.deltaLife, r.deltaBall);
        // The delta's 9s differ from the server's 3 and 40 on purpose: if the merge copied or
        // added these fields, the checks on user type and piggy bank would fail.
        delta.set_usertype(9);
        delta.set_piggybank(9);
        const pb::InventoryMetaData m = SyncFullCommand::MergeDelta(server, delta);
        EXPECT_EQ(m.coins(), r.coins) << r.serverCoins << " + " << r.deltaCoins;
        EXPECT_EQ(m.life(), r.life) << r.serverLife << " + " << r.deltaLife;
        EXPECT_EQ(m.zorbelball(), r.ball);
        // What the delta cannot change keeps the server's value.
        EXPECT_EQ(m.usertype(), 3);
        EXPECT_EQ(m.lifetime(), "2026-01-05 10:00:00");
        EXPECT_EQ(m.piggybank(), 40);
    }
}

// Healthy means that the server's id equals the local one or is exactly one higher: 41/42 passes,
// 41/40 and 41/43 do not. INT32_MAX against INT32_MIN must fail too, although a wrapped local + 1
// would make them look like neighbours.
TEST(PingHealth, SyncIdsEqualOrOneAheadAreHealthy) {
    struct Row {
        int32_t local, server;
        bool healthy;
    };
    const Row rows[] = {{41, 41, true},  {41, 42, true},         {41, 40, false},      {41, 43, false},
                        {0, 0, true},    {-1, 0, true},          {INT32_MAX, INT32_MIN, false}, {INT32_MAX, INT32_MAX, true}};
    for (const Row& r : rows) EXPECT_EQ(PingReply::IsSyncIdHealthy(r.local, r.server), r.healthy) << r.local << " / " << r.server;
}

class BatchTest : public BackendTest {
protected:
    // The base set-up runs first because the steps after it use what it prepares, such as the
    // links. The level query then comes before the server time, which is written to a table in the
    // player's database.
    void SetUp() override {
        BackendTest::SetUp();
        links.mapCurrent = true;
        // The player's database holds the property table the server time is kept in.
        LevelHelper::Instance().GetHighestLevelUserWon();
        SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(kServerMillis, std::nullopt);
    }
    // Sends a batch and runs frames until its request was answered and the answer applied.
    void SendAndWait(CommandList batch) {
        // The count is read before sending, so a rise can only come from a later request. A rise
        // shows that the request arrived, not that its answer was applied, hence the further
        // waits. ASSERT in this void helper leaves only the helper; the calling test goes on.
        const int before = server->RequestCount();
        BackendCaller::Instance().Send(std::move(batch));
        ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
        WaitForHttp();
        // The answer is handled in the frame that clears the request slot.
        ASSERT_TRUE(RunUntil([] { return !BackendCaller::Instance().requestInFlight; }));
        host().RunFrames(3);
    }
    // Builds the batch without sending it. Building is not free of effects: it sets and clears the
    // flags of CommandManager, so the number and order of these calls matter in the tests. The
    // optional pointer receives the builder's send decision.
    CommandList GameStart(bool* sent = nullptr) {
        bool send = false;
        CommandList batch = CommandManager::BuildGameStartCommands(send);
        if (sent) *sent = send;
        return batch;
    }
};

// GoOffline takes away the time set in SetUp. The short batch leaves GetInfoSent set; the first
// full batch uses that up by leaving out GetInfoCommand, and the second full batch carries it
// again. Nothing is sent, so level 1 stays unsynced and its upload shows up in both full batches.
TEST_F(BatchTest, WithoutAServerTimeTheMapSendsOnlyInfoAndPingAndTheFullBatchSkipsTheInfo) {
    SondryDateTime::GoOffline();
    LevelHelper::Instance().SaveOrUpdateLevel(1, 100, 1);
    EXPECT_EQ(Names(GameStart()), (std::vector<std::string>{"GetInfoCommand", "PingCommand"}));
    EXPECT_TRUE(CommandManager::GetInfoSent());
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(kServerMillis, std::nullopt);
    EXPECT_EQ(Names(GameStart()), (std::vector<std::string>{"SyncLevelCommand"}));
    EXPECT_FALSE(CommandManager::GetInfoSent());
    // A full batch clears the flag: the next one asks for the information again.
    EXPECT_EQ(Names(GameStart()), (std::vector<std::string>{"GetInfoCommand", "SyncLevelCommand"}));
}

// Building the level-win batch is enough to set the flag that makes the next game-start batch
// leave out the uploads. As nothing is sent here, the level and the coins stay unsynced, so their
// return in a later batch depends on the flag alone.
TEST_F(BatchTest, AfterAWonLevelTheNextGameStartBatchSkipsTheUploadsUnlessItComesFromTheMap) {
    LevelHelper::Instance().SaveOrUpdateLevel(4, 900, 2);
    InventoryHelper::Instance().AddItemAmount(InventoryItemType::Coins, 30, false);
    EXPECT_EQ(Names(CommandManager::BuildLevelWinCommands()), (std::vector<std::string>{"SyncLevelCommand", "SyncInventoryCommand"}));
    EXPECT_EQ(Names(GameStart()), (std::vector<std::string>{"GetInfoCommand"}));
    // The flag is cleared by the full batch, so the one after carries the uploads again.
    EXPECT_EQ(Names(GameStart()), (std::vector<std::string>{"GetInfoCommand", "SyncLevelCommand", "SyncInventoryCommand"}));

    // Sets the flag again; this time previousMap is true, and the uploads must be in the very next
    // batch.
    CommandManager::BuildLevelWinCommands();
    links.previousMap = true;
    links.mapCurrent = false;
    EXPECT_EQ(Names(GameStart()), (std::vector<std::string>{"GetInfoCommand", "SyncLevelCommand", "SyncInventoryCommand"}));
}

TEST_F(BatchTest, ACheatReportStopsTheGameStartBatchAndTheFocusInPingOnceRestored) {
    // Starts as true so that the false checked below has to be written by GameStart.
    bool sent = true;
    links.mapCurrent = false;
    EXPECT_TRUE(GameStart(&sent).empty());
    EXPECT_FALSE(sent) << "neither on the map nor coming from it";

    links.mapCurrent = true;
    // From here the map is current, so the empty batch can only be due to the report. The focus-in
    // batch still goes out and carries a ping while the report is held; after Restored it holds
    // the information alone.
    LifeHackHelper::Hacked(true);
    EXPECT_TRUE(GameStart(&sent).empty());
    EXPECT_FALSE(sent);
    EXPECT_EQ(Names(CommandManager::BuildFocusInCommands()), (std::vector<std::string>{"GetInfoCommand", "PingCommand"}));
    LifeHackHelper::Restored();
    EXPECT_EQ(Names(CommandManager::BuildFocusInCommands()), (std::vector<std::string>{"GetInfoCommand"}));
    EXPECT_TRUE(CommandManager::GetInfoSent());
}

// The answer to an upload speaks for the rows as they were sent. It may mark a level as synced
// only if the stored row still equals the sent one; otherwise the better result would never go up.
TEST_F(BatchTest, ALevelImprovedWhileItsUploadIsInFlightIsUploadedAgainNeverLost) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    LevelHelper& levels = LevelHelper::Instance();
    levels.SaveOrUpdateLevel(3, 1000, 1);
    auto first = std::make_shared<SyncLevelCommand>();
    const int before = server->RequestCount();
    BackendCaller::Instance().Send(CommandList{first});
    // Won again, better, before the answer arrives; and a new level.
    levels.SaveOrUpdateLevel(3, 5000, 3);
    levels.SaveOrUpdateLevel(4, 200, 1);
    ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
    WaitForHttp();
    EXPECT_EQ(server->StoredLevel(user, 3), std::make_pair(1000, 1));
    // Level 3 now holds 5000 against the 1000 that was accepted, so it must stay unsynced. Level 4
    // was not part of the request and must not be marked by its answer either.
    const LevelEntity three = levels.GetLevelEntity(3);
    EXPECT_EQ(three.Score, 5000) << "the older result sent must not replace the newer one";
    EXPECT_EQ(three.Stars, 3);
    EXPECT_EQ(three.Synced, 0);
    EXPECT_EQ(levels.GetLevelEntity(4).Synced, 0);

    // The second upload takes whatever is still unsynced, levels 3 and 4 together, and this time
    // nothing changes on the way, so no unsynced level remains.
    SendAndWait(CommandList{std::make_shared<SyncLevelCommand>()});
    EXPECT_EQ(server->StoredLevel(user, 3), std::make_pair(5000, 3));
    EXPECT_EQ(server->StoredLevel(user, 4), std::make_pair(200, 1));
    EXPECT_FALSE(levels.AreThereUnSyncedLevelsCount());
}

// A refused request still counts as answered, so SendAndWait returns as usual. The level must keep
// Synced at 0, since that is what puts it into a later batch.
TEST_F(BatchTest, AFailedLevelUploadLeavesTheLevelsUnsynced) {
    LogIn();
    LevelHelper::Instance().SaveOrUpdateLevel(2, 700, 2);
    server->PushFault({loopback::Fault::Kind::ResultCode, 3});
    SendAndWait(CommandList{std::make_shared<SyncLevelCommand>()});
    EXPECT_EQ(LevelHelper::Instance().GetLevelEntity(2).Synced, 0);
    EXPECT_TRUE(Logged("PerformFailureOperation"));
}

TEST_F(BatchTest, AChestUploadReachesTheServerAndItsAcceptanceMarksTheSentLevel) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    // The links report level 30 as not yet uploaded, which brings SyncChestCommand into the batch,
    // after the inventory and before the login id. No level was saved, so SyncLevelCommand is
    // absent.
    links.chestLevel = 30;
    links.chestSynced = false;
    CommandList batch = GameStart();
    ASSERT_EQ(Names(batch), (std::vector<std::string>{"GetInfoCommand", "SyncInventoryCommand", "SyncChestCommand",
                                                     "AutoLoginIdCommand"}));
    SendAndWait(std::move(batch));
    EXPECT_EQ(server->StoredChest(user), 30);
    // The links record a level when its upload is accepted. It must be the 30 that was sent, and
    // recorded once.
    EXPECT_EQ(links.chestUploads, (std::vector<int32_t>{30}));
}

// The chest level may be reported as uploaded only on an explicit acceptance. Each of the three
// faults spoils the answer in another way, and after each one the record of uploads must still be
// empty.
TEST_F(BatchTest, ARefusedOrUnansweredChestUploadKeepsTheLevelToSendAgain) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    links.chestLevel = 20;
    // Refused by the server, an answer left out, and a body that is no answer at all.
    for (loopback::Fault fault : {loopback::Fault{loopback::Fault::Kind::ResultCode, 1},
                                  loopback::Fault{loopback::Fault::Kind::MissingId, 0, 0},
                                  loopback::Fault{loopback::Fault::Kind::NotProtobuf}}) {
        server->PushFault(fault);
        SendAndWait(CommandList{std::make_shared<SyncChestCommand>()});
        EXPECT_TRUE(links.chestUploads.empty()) << int(fault.kind);
        // The server took the write all the same; the next batch starts from its sync id.
        FastPropertiesHelper::Instance().SetSyncId(server->SyncIdOf(user));
    }
    EXPECT_TRUE(links.chestUploads.empty());
    EXPECT_TRUE(Logged("No answer to the chest upload"));
    // A refusal of the chest message alone (maintenance) marks nothing either.
    SyncChestCommand refused;
    pb::GenericMessage answer;
    answer.set_type(pb::SYNC_CHEST_RESPONSE);
    answer.set_resultcode(pb::RESULT_UNDER_MAINTENANCE);
    // Feeds the reply to the command by hand, in the order reply first, then OnSuccess. OnSuccess
    // runs although this message was refused, so the command has to look at its own result code
    // before it marks anything.
    refused.PopulateReplyFromGenericMessage(&answer);
    refused.OnSuccess();
    EXPECT_TRUE(links.chestUploads.empty());
    EXPECT_TRUE(Logged("PerformFailureOperation"));
    // The next upload goes through.
    SendAndWait(CommandList{std::make_shared<SyncChestCommand>()});
    EXPECT_EQ(links.chestUploads, (std::vector<int32_t>{20}));
    EXPECT_EQ(server->StoredChest(user), 20);
}

// An accepted upload may mark the inventory as synced only if two things hold: the amounts are
// still those that were sent, and the app is still in the focus the command was sent in. The done
// callback runs exactly once in either case.
TEST_F(BatchTest, AnInventoryUploadMarksSyncedOnlyWhatIsUnchangedAndInTheSameFocus) {
    LogIn();
    InventoryHelper& inv = InventoryHelper::Instance();
    struct Row {
        const char* what;
        bool spendMeanwhile;
        bool focusChanges;
        bool synced;
    };
    const Row rows[] = {
        {"unchanged", false, false, true},
        {"50 coins spent while on its way", true, false, false},
        {"the app lost and regained focus", false, true, false},
    };
    for (const Row& r : rows) {
        // Gives each row something to upload; without unsynced items the command would be dropped
        // before sending.
        inv.AddItemAmount(InventoryItemType::Coins, 100, false);
        ASSERT_TRUE(inv.AreThereUnsyncedItems());
        int done = 0;
        const int before = server->RequestCount();
        BackendCaller::Instance().Send(CommandList{std::make_shared<SyncInventoryCommand>([&] { ++done; })});
        // Once the request has reached the server its answer is on its way.
        ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
        // The change happens after the request has reached the server and before the answer is
        // handled. In the second row 100 coins are added and 50 spent meanwhile, so the accepted
        // amount is 50 too high and the row must stay unsynced.
        if (r.spendMeanwhile) {
            ASSERT_TRUE(inv.SpendItemIfPossible(InventoryItemType::Coins, 50, false));
        }
        // Raising the focus number makes the answer belong to an earlier focus. The coins are
        // unchanged here, so the focus alone must keep the row unsynced.
        if (r.focusChanges) ++links.focus;
        ASSERT_TRUE(RunUntil([&] { return done > 0; })) << r.what;
        EXPECT_EQ(done, 1) << r.what;
        EXPECT_EQ(!inv.AreThereUnsyncedItems(), r.synced) << r.what;
        // Two of the rows leave unsynced items behind; marking them by hand lets the next row
        // start from the same state, and leaves nothing to send for the dropped command after the
        // loop.
        inv.MarkInventoriesAsSynced();
    }
    // A command whose rows became synced before sending is dropped, and its done still runs.
    int done = 0;
    auto dropped = std::make_shared<SyncInventoryCommand>([&] { ++done; });
    EXPECT_FALSE(dropped->IsValid());
    EXPECT_EQ(done, 1);
}

// Level 2 is saved before the request and travels with it, levels 5, 9 and 12 exist only on the
// server, and level 13 is won after sending. Afterwards the first four must be present and synced,
// while 13 must survive the replacement and stay unsynced, because the server has not seen it.
TEST_F(BatchTest, AFullSyncReplacesTheLevelsKeepsWhatWasWonMeanwhileAndCallsBackOnce) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    server->StoreLevel(user, 5, 500, 1);
    server->StoreLevel(user, 12, 1200, 3);
    server->StoreLevel(user, 9, 900, 2);
    LevelHelper& levels = LevelHelper::Instance();
    levels.SaveOrUpdateLevel(2, 200, 2);
    const int before = WPlayerPrefs::GetPrefInt("NewSyncLevels", 0);
    int calls = 0;
    bool lastSuccess = false;
    auto sync = std::make_shared<SyncFullCommand>([&](bool success, bool) {
        ++calls;
        lastSuccess = success;
    });
    BackendCaller::Instance().Send(CommandList{sync});
    levels.SaveOrUpdateLevel(13, 300, 1);  // won while the request is on its way
    ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
    host().RunFrames(3);
    // Checked only after three more frames, so a second callback arriving late would be counted
    // too.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lastSuccess);
    // Each full sync that replaces the levels raises this stored counter by one, so the test
    // compares with the value read beforehand.
    EXPECT_EQ(WPlayerPrefs::GetPrefInt("NewSyncLevels", 0), before + 1);
    for (int level : {2, 5, 9, 12}) {
        EXPECT_GT(levels.GetLevelEntity(level).Score, 0) << level;
        EXPECT_EQ(levels.GetLevelEntity(level).Synced, 1) << "the server holds level " << level;
    }
    EXPECT_EQ(levels.GetLevelEntity(13).Score, 300);
    EXPECT_EQ(levels.GetLevelEntity(13).Synced, 0);
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 13);
}

TEST_F(BatchTest, AFullSyncWithADeltaMergesItAndLeavesTheInventoryToBeSentBack) {
    LogIn();
    InventoryHelper& inv = InventoryHelper::Instance();
    // A first full sync makes the device's inventory the server's.
    for (bool withDelta : {false, true}) {
        loopback::Scenario scenario;
        if (withDelta) scenario.deltaInventory = Inventory(-30, 0, 2);
        server->SetScenario(scenario);
        // Read anew in each round, just before sending. The second round thus starts from the
        // amounts that the first sync left on both sides, and the delta is the only change: 30
        // coins fewer, never below 0, and 2 balls more.
        const int32_t coins = inv.GetItemAmount(InventoryItemType::Coins);
        const int32_t balls = inv.GetItemAmount(InventoryItemType::ZorbelBall);
        int calls = 0;
        BackendCaller::Instance().Send(CommandList{std::make_shared<SyncFullCommand>([&](bool, bool) { ++calls; })});
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
        host().RunFrames(2);
        if (!withDelta) {
            // Without a delta, device and server hold the same inventory after the sync, so
            // nothing may be left to upload.
            EXPECT_FALSE(inv.AreThereUnsyncedItems());
            continue;
        }
        EXPECT_EQ(inv.GetItemAmount(InventoryItemType::Coins), std::max(coins - 30, 0));
        EXPECT_EQ(inv.GetItemAmount(InventoryItemType::ZorbelBall), balls + 2);
        EXPECT_TRUE(inv.AreThereUnsyncedItems()) << "the merged inventory is not on the server yet";
    }
}

// A ping is in step when the server's id is equal or one ahead and the last device is not another
// one. Offset 1 passes, 2 and -1 do not; Other fails even at offset 0, and Skip leaves the
// decision to the offset, so 0 passes and 5 fails.
TEST_F(BatchTest, APingInStepSendsTheGameStartBatchOutOfStepAFullSync) {
    LogIn();
    struct Row {
        int32_t offset;
        loopback::Scenario::PingDevice device;
        bool healthy;
    };
    const Row rows[] = {
        {0, loopback::Scenario::PingDevice::Last, true},   {1, loopback::Scenario::PingDevice::Last, true},
        {2, loopback::Scenario::PingDevice::Last, false},  {-1, loopback::Scenario::PingDevice::Last, false},
        {0, loopback::Scenario::PingDevice::Other, false}, {5, loopback::Scenario::PingDevice::Skip, false},
        {0, loopback::Scenario::PingDevice::Skip, true},
    };
    for (const Row& r : rows) {
        // Each ping after the app came back to the front, as a focus-in batch sends it.
        ++links.focus;
        loopback::Scenario scenario;
        scenario.pingSyncIdOffset = r.offset;
        scenario.pingDevice = r.device;
        server->SetScenario(scenario);
        const int syncsBefore = links.fullSyncs;
        const int requestsBefore = server->RequestCount();
        SendAndWait(CommandList{std::make_shared<PingCommand>()});
        // The game-start batch (or nothing) follows.
        RunUntil([&] { return server->RequestCount() - requestsBefore >= 2; }, r.healthy ? 5 : 0.5);
        WaitForHttp();
        // An answer out of step asks the links for a full sync, which this fixture only counts;
        // that is why the request count stays at 1 in those rows.
        EXPECT_EQ(links.fullSyncs - syncsBefore, r.healthy ? 0 : 1) << r.offset;
        // In step, the game-start batch followed the ping.
        EXPECT_EQ(server->RequestCount() - requestsBefore, r.healthy ? 2 : 1) << r.offset;
    }
    // A second healthy ping in the same focus (one repeated after a failure) brings no second
    // game-start batch.
    const int requestsBefore = server->RequestCount();
    SendAndWait(CommandList{std::make_shared<PingCommand>()});
    RunUntil([&] { return server->RequestCount() - requestsBefore >= 2; }, 0.5);
    WaitForHttp();
    EXPECT_EQ(server->RequestCount() - requestsBefore, 1);
}

// Three phases: an order that switches both settings on, an order of 0 answered too late, and the
// same 0 answered in time. The late one must change nothing, the last one must switch both off.
TEST_F(BatchTest, PingOrdersSwitchTheLivesCheckAndTheNotificationsAndAStaleAnswerAppliesNothing) {
    LogIn();
    loopback::Scenario scenario;
    scenario.pingCommand = 0x901;
    server->SetScenario(scenario);
    SendAndWait(CommandList{std::make_shared<PingCommand>()});
    EXPECT_TRUE(LifeHackHelper::FeatureFlagLifeHack());
    EXPECT_EQ(WPlayerPrefs::GetPrefInt("NotificationsFlag", 0), 1);
    EXPECT_TRUE(Logged("Forced log requested."));

    scenario.pingCommand = 0;
    server->SetScenario(scenario);
    // Remembers how many requests there were, so that the wait below matches the new ping and not
    // the one from the first phase.
    const size_t seen = server->Requests().size();
    BackendCaller::Instance().Send(CommandList{std::make_shared<PingCommand>()});
    ASSERT_TRUE(RunUntilRequestWith(pb::PING_MSG, seen));
    // The request is already with the server, so its answer now belongs to an older focus. Raised
    // before sending, the number would be the command's own and the answer would count as current.
    ++links.focus;  // answered after the app lost and regained focus
    WaitForHttp();
    host().RunFrames(3);
    EXPECT_TRUE(LifeHackHelper::FeatureFlagLifeHack()) << "a stale answer must change nothing";
    EXPECT_EQ(WPlayerPrefs::GetPrefInt("NotificationsFlag", 0), 1);

    SendAndWait(CommandList{std::make_shared<PingCommand>()});
    EXPECT_FALSE(LifeHackHelper::FeatureFlagLifeHack());
    // The default is 1 here and 0 in the checks above, the opposite of the expected value each
    // time, so a preference that was never written fails the check.
    EXPECT_EQ(WPlayerPrefs::GetPrefInt("NotificationsFlag", 1), 0);
}

// One ping and two repeats make three requests, all of them refused. The third failure ends the
// series and puts the count back to 0, so a later ping again has its two repeats.
TEST_F(BatchTest, AFailingPingIsRepeatedTwiceThenTheCountStartsAgain) {
    LogIn();
    server->PushFault({loopback::Fault::Kind::ResultCode, 1, 0, 0, -1});
    const int before = server->RequestCount();
    BackendCaller::Instance().Send(CommandList{std::make_shared<PingCommand>()});
    RunUntil([&] { return server->RequestCount() - before >= 3; }, 8);
    // Time for a fourth ping, which must not come.
    RunUntil([] { return false; }, 1.2);
    WaitForHttp();
    EXPECT_EQ(server->RequestCount() - before, 3);
    EXPECT_EQ(LifeHackHelper::FailedPingCount(), 0);
    // SetUp had set the server time, so its absence shows that the failed series took it away.
    // Batches built from now on hold only the information and a ping.
    EXPECT_FALSE(SondryDateTime::IsSet());
}

TEST_F(BatchTest, ALevelWonOfflineReachesTheServerOnceAfterReconnecting) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    LevelHelper::Instance().SaveOrUpdateLevel(7, 4200, 3);
    // Nothing gets through without a connection, but building this batch still sets the flag that
    // makes a following game-start batch leave out the uploads.
    CommandManager::SendLevelWinCommands();
    WaitForHttp();
    EXPECT_FALSE(server->StoredLevel(user, 7).has_value());
    EXPECT_EQ(LevelHelper::Instance().GetLevelEntity(7).Synced, 0);

    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Back on the map after the level.
    for (int i = 0; i < 2; ++i) {
        // Two rounds are run because the first batch after a won level can skip the uploads; the
        // next one then carries level 7.
        const int before = server->RequestCount();
        CommandManager::SendGameStartCommands();
        ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
        WaitForHttp();
        host().RunFrames(3);
    }
    EXPECT_EQ(server->StoredLevel(user, 7), std::make_pair(4200, 3));
    EXPECT_EQ(LevelHelper::Instance().GetLevelEntity(7).Synced, 1);
    // Counts the entries for level 7 in every request the server has received, adding 1 for each
    // match. Exactly one means that it was neither lost by the offline attempt nor sent again in
    // the other round.
    int uploads = 0;
    for (const pb::BaseRequest& request : server->Requests())
        for (const pb::GenericMessage& m : request.messages()) {
            if (m.type() != pb::SYNC_LEVEL_MSG) continue;
            pb::SyncLevelMessage body;
            ASSERT_TRUE(body.ParseFromString(m.data()));
            for (const auto& p : body.progress()) uploads += p.levelno() == 7;
        }
    EXPECT_EQ(uploads, 1);
}

}  // namespace

namespace {

// A new installation that finds an account in its cloud record, with the game's own full sync.
struct RestoreLinks : backend_test::TestLinks {
    int64_t cloudId = 0;
    std::optional<std::string> cloudToken;
    int64_t CloudUserId() override { return cloudId; }
    std::optional<std::string> CloudUserToken() override { return cloudToken; }
    // Counts like the test links, but then calls the implementation in IBackendLinks directly, so
    // a real full sync runs and brings the levels back from the server.
    tamrik::CommandPtr CreateSyncFullCommand(std::function<void(bool, bool)> onDone) override {
        ++fullSyncs;
        return IBackendLinks::CreateSyncFullCommand(std::move(onDone));
    }
};

TEST_F(BatchTest, ALoginWithTheCloudAccountRestoresItsProgressThenSendsTheWaitingBatch) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    // Copied out before the helper's token is cleared below; the cloud record needs it to log in
    // to the same account.
    const std::string token = *UserIdHelper::Instance().Token();
    server->StoreLevel(user, 1, 100, 1);
    server->StoreLevel(user, 2, 250, 3);
    // The new installation: no user, no levels, the first one's cloud record.
    LevelHelper::Instance().Reset();
    UserIdHelper::Instance().SetUserId(0);
    UserIdHelper::Instance().SetToken(std::nullopt);
    RestoreLinks cloud;
    cloud.cloudId = user;
    cloud.cloudToken = token;
    // Must be in place before the first command is sent, because the login that this command
    // triggers reads the cloud account from the links.
    BackendLinks::Set(&cloud);
    auto waiting = Cmd();
    BackendCaller::Instance().Send(CommandList{waiting});
    ASSERT_TRUE(RunUntil([&] { return waiting->ends() == 1; }));
    EXPECT_EQ(waiting->successes, 1);
    // One full sync ran before the waiting command ended, and level 2 is back with its 250 points.
    // The account count of 1 shows that the login took the existing account and did not create a
    // second one.
    EXPECT_EQ(cloud.fullSyncs, 1);
    EXPECT_EQ(UserIdHelper::Instance().UserId(), user);
    EXPECT_EQ(LevelHelper::Instance().GetLevelEntity(2).Score, 250);
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 2);
    EXPECT_EQ(server->AccountCount(), 1);
    // Puts the fixture's own links back, since cloud is a local of this test.
    BackendLinks::Set(&links);
}

}  // namespace

namespace {

// The id goes into game-start batches until the server has accepted it; after that the stored
// device id keeps it out.
TEST_F(BatchTest, TheDeviceLoginIdIsRegisteredOnceNotAtEveryStart) {
    LogIn();
    // Looks only at the end of the batch, where the login id command stands when there is one; an
    // empty batch gives an empty name.
    auto last = [](const CommandList& batch) { return batch.empty() ? std::string() : batch.back()->TypeName(); };
    CommandList first = GameStart();
    ASSERT_EQ(last(first), "AutoLoginIdCommand");
    // The first batch has been built but not sent, so the id is still unregistered and only the
    // change from map to map can keep it out.
    links.previousMap = true;
    EXPECT_NE(last(GameStart()), "AutoLoginIdCommand") << "map to map sends none";
    links.previousMap = false;
    SendAndWait(std::move(first));
    EXPECT_EQ(WPlayerPrefs::GetPrefString(AutoLoginIdCommand::KeyLastDeviceId, ""), engine::Application::deviceUniqueIdentifier());
    EXPECT_NE(last(GameStart()), "AutoLoginIdCommand");
}

// Each command hands its caller one number: 0 when answered, otherwise a value of its own kind, -4
// for the nickname, 2 for the avatar and 1 for the social user. Callers depend on these values, so
// they must not be unified.
TEST_F(BatchTest, NicknameAvatarAndSocialUserCallBackOnceOnEveryPath) {
    LogIn();
    struct Row {
        const char* what;
        int kind;  // 0 social user, 1 nickname, 2 avatar
        int path;  // 0 answered, 1 the batch refused (no answer to the command), 2 no connection
        int expected;
    };
    const Row rows[] = {
        {"nickname answered", 1, 0, 0},  {"nickname, batch refused", 1, 1, -4},  {"nickname offline", 1, 2, -4},
        {"avatar answered", 2, 0, 0},    {"avatar failing", 2, 1, 2},    {"social user failing", 0, 1, 1},
        {"social user offline", 0, 2, 1},
    };
    for (const Row& r : rows) {
        // 99 is expected by no row, so a callback that passed on nothing useful would show up.
        // Both locals are captured by reference, hence the wait for the call before the row ends.
        int calls = 0, value = 99;
        auto cb = [&](int v) {
            ++calls;
            value = v;
        };
        std::shared_ptr<TextCommand> c = r.kind == 0   ? CreateSocialUserCommand("Kestrel", cb)
                                         : r.kind == 1 ? ChangeNicknameCommand("Kestrel", cb)
                                                       : ChangeUserAvaterCommand("avatar_3", cb);
        if (r.path == 1) server->PushFault({loopback::Fault::Kind::ResultCode, 1});
        // Set in every row, so an offline row does not carry over into the next one. The last row
        // is offline, which is why the connection is restored once more after the loop.
        engine::Application::setInternetReachability(r.path == 2 ? engine::NetworkReachability::NotReachable
                                                                 : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        BackendCaller::Instance().Send(CommandList{c});
        ASSERT_TRUE(RunUntil([&] { return calls > 0; })) << r.what;
        WaitForHttp();
        EXPECT_EQ(calls, 1) << r.what;
        EXPECT_EQ(value, r.expected) << r.what;
    }
    engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Left behind by the nickname change that was answered: the accepted name also marks the user
    // type in the inventory.
    EXPECT_TRUE(InventoryHelper::Instance().IsUserTypeExists(USER_TYPE_NAME_CHANGED));
}

}  // namespace

namespace {

// The check can wait for two reasons, a ping without an answer and a held report. Hacked(false)
// ends the first, while Hacked(true) starts the second, which lasts until the report is dropped.
TEST_F(BatchTest, TheLivesCheckWaitsForAPingAnswerAndHoldsACheatReport) {
    EXPECT_FALSE(LifeHackHelper::WaitHackCheck()) << "the check is off until the server switches it on";
    LifeHackHelper::SetFeatureFlagLifeHack(true);
    ASSERT_NE(SondryDateTime::RecordedServerTime(), 0);
    LifeHackHelper::PingSent();
    EXPECT_TRUE(LifeHackHelper::WaitHackCheck()) << "waiting for a ping answer";
    LifeHackHelper::Hacked(false);
    EXPECT_FALSE(LifeHackHelper::WaitHackCheck()) << "clean";
    LifeHackHelper::Hacked(true);
    EXPECT_TRUE(LifeHackHelper::WaitHackCheck()) << "a cheat is held";
    EXPECT_EQ(LifeHackHelper::Report()->Level, LevelHelper::Instance().GetLeaderboardLevel());
    EXPECT_FALSE(LifeHackHelper::IsRestored());

    // While waiting, the game-start batch is only the information and a ping.
    LifeHackHelper::ClearHackReport();
    LifeHackHelper::PingSent();
    EXPECT_EQ(Names(GameStart()), (std::vector<std::string>{"GetInfoCommand", "PingCommand"}));

    // Three failures in a row: two more pings, then the count starts again.
    const bool again[] = {true, true, false, true};
    for (bool expected : again) EXPECT_EQ(LifeHackHelper::PingFailed(), expected);
}

TEST_F(BatchTest, APingSoonAfterAFullSyncWithADeltaOnlyRecordsTheServerTime) {
    LogIn();
    // Makes it look as if a full sync with a delta had ended just now. Within that short time the
    // ping must not judge the sync ids, as the merged inventory may still be on its way up.
    InventoryHelper::DeltaInventorySyncTimeStamp = engine::Time::realtimeSinceStartup();
    loopback::Scenario scenario;
    scenario.pingSyncIdOffset = 7;  // would ask for a full sync
    server->SetScenario(scenario);
    // Takes away the time set in SetUp, so that IsSet below can only be true through the ping's
    // answer.
    SondryDateTime::GoOffline();
    const int before = server->RequestCount();
    SendAndWait(CommandList{std::make_shared<PingCommand>()});
    // The condition is never true, so frames run for the whole limit; a full sync or a second
    // request started late would still be counted.
    RunUntil([] { return false; }, 0.3);
    EXPECT_TRUE(SondryDateTime::IsSet());
    EXPECT_EQ(links.fullSyncs, 0);
    EXPECT_EQ(server->RequestCount() - before, 1) << "no game-start batch either";
}

}  // namespace

namespace {

TEST_F(BatchTest, TheServerInformationIsKeptAndReadBackAfterARestart) {
    // Before any answer the maximum level reads as 0 and both versions are empty, so the values
    // checked later must come from the server.
    EXPECT_EQ(ServerInfoDataHelper::Instance().MaxLevel(), 0);
    EXPECT_FALSE(ServerInfoDataHelper::Instance().ServerVersion());
    EXPECT_FALSE(ServerInfoDataHelper::Instance().ClientMinVersion());
    LogIn();
    server->SetMaxLevel(2340);
    server->SetForceMinVersion(121);
    int calls = 0;
    bool ok = false;
    SendAndWait(CommandList{std::make_shared<GetInfoCommand>([&](bool success) {
        ++calls;
        ok = success;
    })});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ok);
    // Drops what is held in memory, so the reads below have to come from storage. The minimum
    // version is kept as text, "121", and ClientMinVersionNo turns it into the number 121.
    ServerInfoDataHelper::ResetStatics();  // as after a restart
    EXPECT_EQ(ServerInfoDataHelper::Instance().MaxLevel(), 2340);
    EXPECT_EQ(ServerInfoDataHelper::Instance().ClientMinVersion(), std::optional<std::string>("121"));
    EXPECT_EQ(ServerInfoDataHelper::Instance().ClientMinVersionNo(), 121);

    // An answer of an older focus is not applied and calls nobody back.
    server->SetMaxLevel(100);
    calls = 0;
    const size_t seen = server->Requests().size();
    BackendCaller::Instance().Send(CommandList{std::make_shared<GetInfoCommand>([&](bool) { ++calls; })});
    ASSERT_TRUE(RunUntilRequestWith(pb::GET_INFO_MSG, seen));
    // Raised once the server has the request, which leaves the answer with an older focus. The new
    // maximum of 100 must be ignored, and 2340 stays.
    ++links.focus;
    WaitForHttp();
    host().RunFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ServerInfoDataHelper::Instance().MaxLevel(), 2340);
}

}  // namespace
