// Level, inventory, event and account tables; inbox and leaderboards.
#include <sys/stat.h>

#include <filesystem>

#include "DataTestFixture.h"
#include "data/AccountDao.h"
#include "data/EventDAO.h"
#include "data/InboxDAO.h"
#include "data/InventoryDao.h"
#include "data/LevelDao.h"
#include "data/LevelHelper.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/TeamLeaderboardDAO.h"
#include "data/UserIdHelper.h"
#include "support/FullDisk.h"

using namespace tamrik;
using data_test::DataTest;

// A lookup that finds no row answers with an entity without an Id that carries the asked level
// number and zeros. The row counts come last, so an insert made by one of the reads before them
// would show.
TEST_F(DataTest, UnknownLevelsAndItemsReadAsZeroWithoutAddingRows) {
    LevelDao levels;
    LevelEntity unplayed = levels.GetLevelEntity(42);
    EXPECT_FALSE(unplayed.Id);
    EXPECT_EQ(unplayed.LevelNo, 42);
    // One check on the sum covers the three fields, which works as long as none of them is
    // negative.
    EXPECT_EQ(unplayed.Score + unplayed.Stars + unplayed.Synced, 0);
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 0);
    EXPECT_FALSE(levels.AreThereUnSyncedLevelsCount());
    EXPECT_FALSE(levels.GetUnSyncedLevels());

    auto& inventory = InventoryDao::Instance();
    EXPECT_EQ(inventory.GetInventoryItemCount(InventoryItemType::StartBomb), 0);
    EXPECT_FALSE(inventory.HasInventoryItemCount(InventoryItemType::StartBomb));
    // RawValue gives text, so the plus joins strings: two empty tables read as "0" and "0", which
    // makes "00" and not a numeric sum.
    EXPECT_EQ(RawValue("select count(*) from Levels") + RawValue("select count(*) from Inventory"), "00");
}

// Fills the table with 1000 synced rows and one unsynced row, then calls RemoveSynced once. A
// single call leaves 700 of the synced rows for later calls.
TEST_F(DataTest, RemoveSyncedTakesAtMost300RowsAtATime) {
    LevelDao levels;
    std::vector<LevelEntity> rows;
    for (int i = 1; i <= 1000; ++i) rows.emplace_back(std::nullopt, i, i * 10, 1, 1);
    // The last argument is the synced flag. Level 1001 is the one row that has 0 there, so it must
    // survive the removal and be the one row listed as unsynced.
    rows.emplace_back(std::nullopt, 1001, 5, 1, 0);
    levels.CreateManyEntities(rows);
    levels.RemoveSynced();
    // 1001 rows less one batch of 300 leaves 701.
    EXPECT_EQ(levels.CountAll(), 701);
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 1001);
    auto unsynced = levels.GetUnSyncedLevels();
    ASSERT_TRUE(unsynced);
    EXPECT_EQ(unsynced->size(), 1u);
}

TEST_F(DataTest, EventsKeepTheServersIdAndEligibleListsAreNoneWhenEmpty) {
    EventDAO events;
    EXPECT_FALSE(events.FindAllEligibles());
    // The data holds a single quote, which would end an SQL text literal if it were pasted into a
    // statement. Reading it back whole further down shows that the quote is stored as data.
    EventEntity e(90210, 3, 1767700000, 10, 200, 0, 4, 0, std::string("{\"goal\":\"it's\"}"));
    events.CreateEntity(e);
    // The entity keeps the id it was given instead of receiving one from the table, and the raw
    // query confirms that the row has the same id.
    EXPECT_EQ(e.Id, 90210);
    EXPECT_EQ(RawValue("select id from Events"), "90210");
    events.UpdateEventEligibleStatus(90210, 1);
    auto eligible = events.FindAllEligibles();
    ASSERT_TRUE(eligible);
    EXPECT_EQ(eligible->at(0).Data, "{\"goal\":\"it's\"}");
    EXPECT_EQ(eligible->at(0).EndTime, 1767700000);
}

// An unknown name gives an entity without an Id, not an error, so callers test Id to learn whether
// the account exists.
TEST_F(DataTest, AccountsAreFoundByAccountName) {
    AccountDao accounts;
    EXPECT_FALSE(accounts.GetAccountEntity("x").Id);
    // The apostrophe is in the lookup key, so both the insert and the later search by name have to
    // cope with it.
    AccountEntity a(std::nullopt, "o'neil", "$argon2id$v=19$salted", std::string("Neil"), std::nullopt);
    accounts.CreateEntity(a);
    EXPECT_EQ(accounts.GetAccountEntity("o'neil").Password, "$argon2id$v=19$salted");
    accounts.Reset();
    EXPECT_EQ(accounts.CountAll(), 0);
}

// Message id and origin together identify an entry. The pair ("msg'1", 1) is refused the second
// time, while ("msg'1", 4) is accepted because the origin differs.
TEST_F(DataTest, InboxKeepsOneEntryPerMessageAndOrigin) {
    auto& inbox = InboxDAO::Instance();
    EXPECT_TRUE(inbox.AddEntry("Daily Bonus", "msg'1", 1, InboxDAO::DAILY_BONUS_LIVES_TYPE));
    EXPECT_FALSE(inbox.AddEntry("Daily Bonus", "msg'1", 1, InboxDAO::DAILY_BONUS_LIVES_TYPE));
    EXPECT_TRUE(inbox.AddEntry("Star Chest", "msg'1", 4, InboxDAO::DAILY_BONUS_LIVES_TYPE));
    EXPECT_TRUE(inbox.AddEntry("Ann", "m2", 0, InboxDAO::ASK_LIVES_TYPE));
    // CountMessage looks at the pair too: "msg'1" is stored twice by now, but just once with
    // origin 1.
    EXPECT_EQ(inbox.CountMessage("msg'1", 1), 1);
    EXPECT_EQ(inbox.GetCount(), 3);
    // The bonus and the chest entry share this type, and Ann's request for lives has another, so
    // two of the three are counted.
    EXPECT_EQ(inbox.GetCountByType(InboxDAO::DAILY_BONUS_LIVES_TYPE), 2);
    auto all = inbox.GetAllEntries();
    ASSERT_TRUE(all);
    // Entries come back in the order they were added, which puts the chest entry at index 1. Its
    // origin 4 reads as FromStarChest.
    EXPECT_EQ(all->at(1).From, "Star Chest");
    EXPECT_EQ(all->at(1).MessageOriginType, MessageOriginType::FromStarChest);
    EXPECT_EQ(all->at(1).MessageType, MessageType::ReceiveLife);
    inbox.RemoveEntry(*all->at(0).Id);
    EXPECT_EQ(inbox.GetCount(), 2);
}

TEST_F(DataTest, OldTableLayoutsGainTheirNewColumnsInOrder) {
    ASSERT_NE(DatabaseManager::Instance(), nullptr);
    // The old tables are made by hand before either DAO is touched, because the Instance calls
    // below are what bring a table to the new layout.
    DatabaseManager::Instance()->ExecuteUpdate("CREATE TABLE `InboxEntries` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `from` TEXT NOT NULL)");
    DatabaseManager::Instance()->ExecuteUpdate(
        "CREATE TABLE `PlayersLeaderboard` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, `nickName` TEXT NOT NULL, `teamId` INTEGER NOT NULL,"
        " `teamName` TEXT NOT NULL, `badge` TEXT NOT NULL, `score` INTEGER NOT NULL, `clScore` INTEGER NOT NULL DEFAULT(0),"
        " `updateTime` INTEGER NOT NULL, `userId` INTEGER NOT NULL)");
    DatabaseManager::Instance()->ExecuteUpdate("insert into InboxEntries (`from`) values ('Ann')");
    // Clearing the log here keeps messages from the set-up out of the count of migrations below.
    m_log->Clear();
    auto& inbox = InboxDAO::Instance();
    PlayersLeaderboardDAO::Instance();
    // The whole column list is compared, so the order counts as well: the three new columns must
    // follow the old ones as messageId, fromId, type.
    EXPECT_EQ(RawQuery("select name from pragma_table_info('InboxEntries')"),
              (std::vector<std::vector<std::string>>{{"id"}, {"from"}, {"messageId"}, {"fromId"}, {"type"}}));
    // Column ids count from zero. The old table has nine columns, 0 to 8, so the added one must be
    // number 9.
    EXPECT_EQ(RawValue("select name from pragma_table_info('PlayersLeaderboard') where cid=9"), "leaderboardType");
    int warnings = 0;
    for (auto& line : m_log->messages()) warnings += line.find("Migrated from old") != std::string::npos;
    // Three columns were added to the inbox and one to the leaderboard, with one log line per
    // column.
    EXPECT_EQ(warnings, 4);
    // The row stored under the old layout is still readable after the migration.
    EXPECT_EQ(inbox.GetAllEntries()->at(0).From, "Ann");
    EXPECT_TRUE(inbox.AddEntry("Bob", "m", 1, 1));

    // A second start finds the new layout and migrates nothing.
    RestartGame();
    m_log->Clear();
    InboxDAO::Instance();
    PlayersLeaderboardDAO::Instance();
    EXPECT_FALSE(m_log->Contains("Migrated"));
}

// A full disk from the start of the run: the inbox's table cannot be made. The inbox reads as
// empty and refuses changes, with the failures logged, and no call throws; its table is made
// once there is room. A removal the disk refuses keeps the entry, and so does its backup.
TEST_F(DataTest, OnAFullDiskTheInboxReadsAsEmptyRefusesChangesAndIsMadeOnceThereIsRoom) {
    // The database has to be open before the disk fills up, so that the failures below come from
    // making the table and not from opening the database.
    ASSERT_NE(DatabaseManager::Instance(), nullptr);
    // The inbox table must not exist yet, or there would be nothing left to make on the full disk.
    ASSERT_EQ(RawValue("select count(*) from sqlite_master where name='InboxEntries'"), "0");
    m_log->Clear();
    {
        // The disk counts as full while this object lives, so the end of the block is what gives
        // the room back.
        testing_support::FullDisk full;
        InboxDAO& inbox = InboxDAO::Instance();
        EXPECT_EQ(inbox.GetCount(), 0);
        EXPECT_EQ(inbox.GetCountByType(InboxDAO::DAILY_BONUS_LIVES_TYPE), 0);
        EXPECT_EQ(inbox.CountMessage("m1", 1), 0);
        EXPECT_FALSE(inbox.GetAllEntries());
        EXPECT_FALSE(inbox.AddEntry("Daily Bonus", "m1", 1, InboxDAO::DAILY_BONUS_LIVES_TYPE));
        EXPECT_FALSE(inbox.RemoveEntry(1));
        // An inbox without its table reads as empty but does not count as empty when saving: the
        // save fails here, whereas saving a truly empty inbox succeeds.
        EXPECT_FALSE(inbox.SaveToFile("42"));
    }
    EXPECT_TRUE(m_log->Contains("Making the inbox table failed"));
    EXPECT_EQ(RawValue("select count(*) from sqlite_master where name='InboxEntries'"), "0");

    InboxDAO& inbox = InboxDAO::Instance();
    ASSERT_TRUE(inbox.AddEntry("Daily Bonus", "m1", 1, InboxDAO::DAILY_BONUS_LIVES_TYPE));
    // The backup is written while there is room, so that a file exists for the refused removal to
    // leave in place.
    ASSERT_TRUE(inbox.SaveToFile("42"));
    const auto stored = inbox.GetAllEntries();
    ASSERT_TRUE(stored && stored->size() == 1u);
    {
        // The table exists this time, so it is the change to the rows that the full disk refuses.
        testing_support::FullDisk full;
        EXPECT_FALSE(inbox.RemoveEntry(*stored->front().Id));
        EXPECT_FALSE(inbox.AddEntry("Ann", "m2", 0, InboxDAO::ASK_LIVES_TYPE));
    }
    // One entry is left: Ann's was not added and the bonus was not removed.
    EXPECT_EQ(inbox.GetCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(InboxDAO::BackupPath("42")));
    EXPECT_TRUE(inbox.RemoveEntry(*stored->front().Id));
    EXPECT_EQ(inbox.GetCount(), 0);
}

namespace {
// Builds one server row. Badge and team name are fixed so that tests spell out just the fields
// they are about, and the league score and update time default to zero.
PlayersLeaderboardEntry Player(std::string nick, int64_t userId, int score, int cl = 0, int64_t updated = 0) {
    PlayersLeaderboardEntry e;
    e.nickname = std::move(nick);
    e.userId = userId;
    e.score = score;
    e.clScore = cl;
    e.updateTime = updated;
    e.teamBadge = "badge";
    e.teamName = "team";
    return e;
}
// Reduces rows to their nicknames for comparing order. No result and an empty result both give an
// empty list, so this helper cannot tell them apart.
std::vector<std::string> Nicks(const std::optional<std::vector<PlayersLeaderboardEntity>>& rows) {
    std::vector<std::string> out;
    if (rows)
        for (auto& r : *rows) out.push_back(r.NickName);
    return out;
}
}  // namespace

TEST_F(DataTest, ServerLeaderboardsAreStoredUnchangedAndOrderedWithTies) {
    // Two of the nicknames contain quotes, and one of those also spells out an SQL statement. They
    // must come back letter for letter, with the table still there.
    std::vector<PlayersLeaderboardEntry> list = {
        Player("O'Hara", 11, 50, 3, 200), Player("x'); DROP TABLE PlayersLeaderboard; --", 12, 50, 3, 100), Player("", 13, 50, 4, 900),
        Player("top", 14, 80)};
    list[0].teamName = "";
    list[1].teamBadge = "it's";
    PlayersLeaderboardDAO::Instance().UpdateFromBackend(list, 1);
    // UpdateFromBackend writes the defaults for an empty nickname and an empty team name into the
    // caller's own list, whose order stays as it was.
    EXPECT_EQ(list[2].nickname, "Player");
    EXPECT_EQ(list[0].teamName, "Zorbel Master");
    auto rows = PlayersLeaderboardDAO::Instance().GetLeaderBoardEntries(1);
    // The score of 80 leads. Among the three scores of 50, league score 4 beats 3, and between the
    // two with 3 the earlier update time, 100 before 200, goes first.
    EXPECT_EQ(Nicks(rows), (std::vector<std::string>{"top", "Player", "x'); DROP TABLE PlayersLeaderboard; --", "O'Hara"}));
    EXPECT_EQ(rows->at(2).Badge, "it's");
    EXPECT_EQ(rows->at(3).TeamName, "Zorbel Master");
}

TEST_F(DataTest, ALongServerListReplacesItsTypeAndAFailedInsertKeepsTheOldRows) {
    auto& dao = PlayersLeaderboardDAO::Instance();
    std::vector<PlayersLeaderboardEntry> big;
    for (int i = 0; i < 1200; ++i) big.push_back(Player("p" + std::to_string(i), 1000 + i, i));
    dao.UpdateFromBackend(big, 1);
    // A row of another leaderboard type stands by to show that replacing type 1 leaves type 2
    // alone.
    std::vector<PlayersLeaderboardEntry> other = {Player("friend", 7, 3)};
    dao.UpdateFromBackend(other, 2);
    EXPECT_EQ(RawValue("select count(*) from PlayersLeaderboard where leaderboardType=1"), "1200");

    // The database refuses one row of the next list: the whole update is undone.
    DatabaseManager::Instance()->ExecuteUpdate(
        "create trigger refuse before insert on PlayersLeaderboard when new.nickName='bad' begin select raise(ABORT, 'refused'); end");
    // The acceptable row comes first, so the refusal can strike when part of the update has
    // already been done.
    std::vector<PlayersLeaderboardEntry> next = {Player("new", 1, 1), Player("bad", 2, 2)};
    EXPECT_THROW(dao.UpdateFromBackend(next, 1), SqliteException);
    // A count of 1200 means that both the removal of the old rows and the insert of "new" were
    // undone.
    EXPECT_EQ(RawValue("select count(*) from PlayersLeaderboard where leaderboardType=1"), "1200");

    // An empty list empties its own type only.
    std::vector<PlayersLeaderboardEntry> none;
    dao.UpdateFromBackend(none, 1);
    EXPECT_EQ(RawValue("select count(*) from PlayersLeaderboard where leaderboardType=1"), "0");
    EXPECT_EQ(Nicks(dao.GetLeaderBoardEntries(2)), (std::vector<std::string>{"friend"}));
}

TEST_F(DataTest, ThePlayersOwnRowsFollowTheirNameLevelAndLeague) {
    auto& user = UserIdHelper::Instance();
    // The player's id must be stored before the list arrives, since the row to adjust is the one
    // whose userId matches it.
    user.SetUserId(77);
    ASSERT_TRUE(user.WriteToDb());
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(30, 100, 1));
    meta.leagueFloor = 6;
    std::vector<PlayersLeaderboardEntry> list = {Player("me-on-server", 77, 1, 2), Player("you", 78, 5, 9)};
    PlayersLeaderboardDAO::Instance().UpdateFromBackend(list, 1);
    // The player had no nickname: the server's becomes theirs.
    EXPECT_EQ(user.NickName(), "me-on-server");
    auto rows = RawQuery("select nickName, score, clScore from PlayersLeaderboard where userId=77");
    // The server sent score 1 and league score 2 for the player. The stored row has 31, one more
    // than the won level 30, and 6, the league floor set above.
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"me-on-server", "31", "6"}}));
    EXPECT_EQ(RawValue("select clScore from PlayersLeaderboard where userId=78"), "9");
}

TEST_F(DataTest, TeamScoresUpdateInBothLeaderboards) {
    auto& teams = TeamLeaderboardDAO::Instance();
    // Team 5 is put in both leaderboards and team 6 in the first one alone, so an update across
    // leaderboards has two rows to change.
    std::vector<TeamLeaderboardEntry> list = {{5, "Bee's", 10, "b", 100, 1}, {6, "Wasps", 8, "w", 90, 2}};
    teams.UpdateFromBackend(list, 1);
    teams.UpdateFromBackend({{5, "Bee's", 10, "b", 100, 3}}, 2);
    // False means that nothing was changed: the score already stands at 100 here, and in the next
    // call the team does not exist.
    EXPECT_FALSE(teams.UpdateTeamScoreIfPossible(5, 100, 1)) << "same score";
    EXPECT_FALSE(teams.UpdateTeamScoreIfPossible(99, 1, 1)) << "no such team";
    EXPECT_TRUE(teams.UpdateTeamScoreIfPossibleInAllLeaderboards(5, 140));
    EXPECT_EQ(RawQuery("select score from TeamLeaderboard where teamId=5 order by leaderboardType"),
              (std::vector<std::vector<std::string>>{{"140"}, {"140"}}));
    // The second argument is a difference, not a new score: 90 with -5 gives 85.
    teams.UpdateUserTeamIfPossible(6, -5);
    EXPECT_EQ(teams.GetLeaderBoardEntries(1)->at(1).Score, 85);
    EXPECT_EQ(teams.GetLeaderBoardEntries(1)->at(0).Name, "Bee's");
}

TEST_F(DataTest, InboxBackupRoundTripsAndAnEmptyInboxRemovesIt) {
    auto& inbox = InboxDAO::Instance();
    inbox.AddEntry("Ann's \"friend\"", "m1", 0, 0);
    inbox.AddEntry("Daily Bonus", "m2", 1, 1);
    ASSERT_TRUE(inbox.SaveToFile("77"));
    // The name passed to SaveToFile becomes the file name in the data directory, with .dat added.
    std::string path = dataDir() + "/77.dat";
    ASSERT_TRUE(std::filesystem::exists(path));
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask drops the file type bits and keeps the permissions: the owner may read and write,
    // and nobody else has access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    inbox.Reset();
    inbox.AddEntry("Someone else", "m9", 0, 0);
    ASSERT_TRUE(inbox.LoadFromFile("77"));
    auto all = inbox.GetAllEntries();
    ASSERT_TRUE(all);
    // Loading adds to what the inbox holds instead of replacing it: the entry written after the
    // reset and the two from the backup make three.
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ(all->at(1).From, "Ann's \"friend\"");  // id 1 named the stored row: updated in place
    EXPECT_EQ(all->at(2).MessageId, "m2");
    EXPECT_TRUE(std::filesystem::exists(path)) << "the backup stays";

    inbox.Reset();
    // Saving an empty inbox succeeds by deleting the old backup, so a later load cannot bring back
    // entries that are gone.
    ASSERT_TRUE(inbox.SaveToFile("77"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(inbox.LoadFromFile("77")) << "no backup is nothing to load";
}

TEST_F(DataTest, AFailedBackupKeepsThePreviousOneAndABrokenOneLoadsNothing) {
    auto& inbox = InboxDAO::Instance();
    inbox.AddEntry("Ann", "m1", 0, 0);
    ASSERT_TRUE(inbox.SaveToFile("77"));
    std::string path = dataDir() + "/77.dat";
    std::string before = ReadFile(path);
    // The temporary file cannot be made: the save fails and the old backup stays whole.
    std::filesystem::create_directory(path + ".tmp");
    // The inbox now differs from the backup, so a save that got through, even in part, would
    // change the file compared below.
    inbox.AddEntry("Bob", "m2", 0, 0);
    EXPECT_FALSE(inbox.SaveToFile("77"));
    EXPECT_TRUE(m_log->Contains("Inbox Dao Save to local file Error"));
    EXPECT_EQ(ReadFile(path), before);
    std::filesystem::remove(path + ".tmp");

    // Not a backup at all: an error; a backup with a malformed entry: that entry is skipped.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"{not json", false}, {"[1,2]", false}, {"{\"entries\":[{\"From\":5,\"FromId\":0,\"Type\":0}]}", true}};
    for (const auto& [broken, loads] : cases) {
        WriteFile(path, broken);
        // The reset clears Ann, Bob and whatever an earlier case might have loaded, so a count of
        // zero speaks for this case alone.
        inbox.Reset();
        EXPECT_EQ(inbox.LoadFromFile("77"), loads) << broken;
        EXPECT_EQ(inbox.GetCount(), 0) << broken;
        // A load leaves the file as it found it, even when it cannot use the content.
        EXPECT_EQ(ReadFile(path), broken);
    }
}

