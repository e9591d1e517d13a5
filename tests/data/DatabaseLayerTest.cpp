// The database file, its connection, statements and transactions.
#include <sys/stat.h>

#include <algorithm>

#include "DataTestFixture.h"
#include "data/DatabaseManager.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SqliteException.h"
#include "data/UserIdHelper.h"
#include "core/CoreLinks.h"
#include "engine/Application.h"
#include "support/FullDisk.h"

using namespace tamrik;
using data_test::DataTest;

namespace {

// Looks the manager up anew at each call and keeps no reference, so it still works after
// RestartGame() or PlayerData::ResetStatics() has dropped the earlier one. Tests where Instance()
// may answer null call it directly instead.
DatabaseManager& Db() {
    DatabaseManager* m = DatabaseManager::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
}

}  // namespace

// Asking for the path must not create the file. By the time DbFileReady() answers true the copy is
// in place, although no connection has been opened for it.
TEST_F(DataTest, FirstStartCopiesTheSeedIntoThePrivateFolderForThisUserOnly) {
    EXPECT_FALSE(std::filesystem::exists(DbPath()));
    EXPECT_EQ(DatabaseManager::FullDbPath(), DbPath());
    ASSERT_TRUE(Db().Database().DbFileReady());
    EXPECT_FALSE(Db().Database().IsOpen()) << "the connection opens at the first statement";

    ASSERT_TRUE(std::filesystem::exists(DbPath()));
    struct stat st {};
    ASSERT_EQ(::stat(DbPath().c_str(), &st), 0);
    // st_mode also carries the file type, so the mask leaves just the permission bits. 0600 is
    // read and write for the owner and nothing for the group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The byte-for-byte comparison has to come before the first statement, since a connection that
    // switches a file to write-ahead logging can change its header.
    EXPECT_EQ(ReadFile(DbPath()), ReadFile(DatabaseManager::SeedFolder() + "/Tolm3DataBase.db"));
}

// A first start on a full disk cannot copy the seed; the copy is tried again at each write,
// quietly while the disk stays full, and player data is kept from the first write that finds
// room.
TEST_F(DataTest, AFirstStartOnAFullDiskKeepsDataFromTheFirstWriteThatFindsRoom) {
    {
        // The disk counts as full while this object lives, so the closing brace of the block is
        // what gives room back to the writes further down.
        testing_support::FullDisk full;
        EXPECT_FALSE(Db().Database().DbFileReady());
        EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(3, 300, 2));
        // The same save is repeated on purpose: with DbFileReady() above, that makes three failed
        // attempts, and the log count below must still be 1.
        EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(3, 300, 2));
    }
    const std::vector<std::string> lines = m_log->messages();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("could not be copied") != std::string::npos; }),
              1)
        << "the retries that fail add no line";
    EXPECT_FALSE(std::filesystem::exists(DbPath()));
    // With no database file the read falls back to 0 instead of throwing, so a caller can't tell
    // it from a player who has won nothing.
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 0);

    // Nothing is restarted in between: the save itself sets off the new copy and then writes its
    // row into it.
    EXPECT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(3, 300, 2));
    EXPECT_TRUE(Db().Database().DbFileReady());
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 3);
    // In the player's folder the seed is first written under a name containing ".seed-" beside the
    // database. Neither the failed attempts nor the good one may leave such a file behind.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DbPath()).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".seed-"), std::string::npos) << entry.path();
    // The restart drops what is held in memory, so the 3 read afterwards has to come from the
    // file.
    RestartGame();
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 3);
}

// In a folder made for the run alone the seed is copied in place, not beside the file and then
// linked: a copy a full disk cut short is removed, and the next write that finds room puts it
// in place.
TEST_F(DataTest, InAFolderMadeForTheRunTheSeedIsCopiedInPlace) {
    // Starts a run whose config names no data folder, which makes the host provide one for the run
    // alone. The singletons are dropped before the host goes, so none outlives the host it was
    // made under. Each call ends with a new folder, and thus with another first start.
    auto ownFolder = [this] {
        PlayerData::ResetStatics();
        m_host.reset();
        engine::EngineConfig own = Config();
        own.dataDir.clear();
        m_host = std::make_unique<engine::HeadlessHost>(own);
        return DatabaseManager::FullDbPath();
    };
    std::string path = ownFolder();
    // Checks the premise: in an ordinary folder the other way of copying would be used, and the
    // checks below would prove nothing about the copy in place.
    ASSERT_TRUE(engine::Application::isInThrowawayDataFolder(path));
    ASSERT_TRUE(Db().Database().DbFileReady());
    EXPECT_EQ(ReadFile(path), ReadFile(DatabaseManager::SeedFolder() + "/Tolm3DataBase.db"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The first folder already holds a complete copy, so the full-disk half needs a folder of its
    // own to be a first start again.
    path = ownFolder();
    {
        testing_support::FullDisk full;
        EXPECT_FALSE(Db().Database().DbFileReady());
        EXPECT_FALSE(std::filesystem::exists(path)) << "the copy cut short is removed";
        EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(3, 300, 2));
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    // The earlier failures must not be remembered as final: the same manager copies the seed now
    // and stores the row.
    EXPECT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(3, 300, 2));
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 3);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".seed-"), std::string::npos) << entry.path();
    PlayerData::ResetStatics();
    Restart();
}

// The player's database syncs its commits and shares its file; one in a folder removed when the
// run ends (a headless run without a folder of its own) is never synced, is held by its one
// connection, keeps what a commit replaces in memory only (no log or journal file beside it),
// and keeps its data across a close and a rollback too.
TEST_F(DataTest, OnlyADatabaseInAFolderMadeForTheRunGoesUnsyncedAndUnshared) {
    auto pragma = [](const char* name) {
        const auto rows = Db().ExecuteQuery(std::string("PRAGMA ") + name);
        return rows && !rows->Rows.empty() ? rows->Rows[0][name].AsText().value_or("?") : std::string("?");
    };
    EXPECT_EQ(pragma("synchronous"), "1") << "NORMAL";
    EXPECT_EQ(pragma("journal_mode"), "wal");
    EXPECT_EQ(pragma("locking_mode"), "normal");
    PlayerData::ResetStatics();
    m_host.reset();
    engine::EngineConfig own = Config();
    own.dataDir.clear();
    m_host = std::make_unique<engine::HeadlessHost>(own);
    ASSERT_TRUE(engine::Application::isInThrowawayDataFolder(DatabaseManager::FullDbPath()));
    EXPECT_EQ(pragma("synchronous"), "0") << "OFF";
    EXPECT_EQ(pragma("journal_mode"), "memory");
    EXPECT_EQ(pragma("locking_mode"), "exclusive");
    EXPECT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(3, 300, 2));
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 3);
    // This has to be checked while the connection that made the write above is still open. Closing
    // can remove such files, and the check would then pass in a mode that does use them.
    for (const char* beside : {"-shm", "-wal", "-journal"})
        EXPECT_FALSE(std::filesystem::exists(DatabaseManager::FullDbPath() + beside)) << beside;
    Db().ExecuteUpdate("create table kept(v INTEGER)");
    Db().ExecuteUpdate("insert into kept values (7)");
    {
        // Never committed, so the end of the block rolls back both an added row and a changed one.
        // The table goes from {7} through {9, 8} back to {7}, undone from what the connection
        // holds in memory.
        DbTransaction undone;
        Db().ExecuteUpdate("insert into kept values (8)");
        Db().ExecuteUpdate("update kept set v = 9 where v = 7");
    }
    // Closing discards the connection and everything it held in memory, so the next query has to
    // open the file again and find the row there.
    Db().Close();
    const auto kept = Db().ExecuteQuery("select v from kept");
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->Rows.size(), 1u) << "the rolled-back insert is gone after a close";
    EXPECT_EQ(kept->Rows.at(0)["v"].AsInt32(), 7) << "read back after a rollback and a close";
    EXPECT_EQ(pragma("locking_mode"), "exclusive");
    // Leaves the throwaway run: singletons first, then the host, so that the next statement opens
    // the player's database with the settings checked at the top.
    PlayerData::ResetStatics();
    Restart();
    EXPECT_EQ(pragma("synchronous"), "1") << "the player's folder again";
}

// The table is one the test adds itself. Had the restart copied the seed over the file, the table
// would be gone and the final select would fail.
TEST_F(DataTest, AnExistingDatabaseIsNeverReplacedByTheSeed) {
    Db().ExecuteUpdate("create table keep(v TEXT)");
    Db().ExecuteUpdate("insert into keep values (?)", {"mine"});
    RestartGame();
    EXPECT_EQ(Db().ExecuteQuery("select v from keep")->Rows.at(0)["v"].AsText(), "mine");
}

// After Close() the next statement opens the connection by itself. The count of 1 also shows that
// the table made before the close was kept.
TEST_F(DataTest, TheConnectionReopensAfterAPauseWithoutCallerAction) {
    Db().ExecuteUpdate("create table t(v INTEGER)");
    EXPECT_TRUE(Db().Database().IsOpen());
    Db().Close();
    EXPECT_FALSE(Db().Database().IsOpen());
    Db().ExecuteUpdate("insert into t values (1)");
    EXPECT_TRUE(Db().Database().IsOpen());
    EXPECT_EQ(Db().ExecuteQuery("select count(*) as n from t")->Rows.at(0)["n"].AsInt32(), 1);
}

TEST_F(DataTest, TheConnectionClosesWhenTheAppPausesOrQuits) {
    // Counted before the manager exists, because it hooks itself up when it is made. Other code
    // may have handlers here too, so the test compares differences and not absolute counts.
    const size_t pauseHandlers = engine::Application::pauseChanged.size();
    Db().ExecuteUpdate("create table t(v INTEGER)");
    ASSERT_TRUE(Db().Database().IsOpen());
    EXPECT_EQ(engine::Application::pauseChanged.size(), pauseHandlers + 1);

    engine::Application::SimulatePause(true);
    host().RunFrame();
    EXPECT_FALSE(Db().Database().IsOpen()) << "closed on pause";
    engine::Application::SimulatePause(false);
    host().RunFrame();
    EXPECT_FALSE(Db().Database().IsOpen()) << "a resume alone does not open it";
    // The statement, not the resume, is what brings the connection back.
    Db().ExecuteUpdate("insert into t values (1)");
    EXPECT_TRUE(Db().Database().IsOpen());

    engine::Application::Quit();
    host().RunFrame();
    EXPECT_FALSE(Db().Database().IsOpen()) << "closed at quit";
    // What is stored after the quit (the last saves of a shutdown) still lands in the file.
    Db().ExecuteUpdate("insert into t values (2)");
    // The two rows are the one written after the resume and the one written after the quit.
    EXPECT_EQ(RawValue("select count(*) from t"), "2");

    // Dropping the manager unhooks it; a new one hooks itself once.
    RestartGame();
    EXPECT_EQ(engine::Application::pauseChanged.size(), pauseHandlers);
    // Taken after the restart and before Instance() is called, so no manager is hooked in and the
    // count is a clean base for the + 1 below.
    const size_t quitHandlers = engine::Application::quitting.size();
    ASSERT_NE(DatabaseManager::Instance(), nullptr);
    EXPECT_EQ(engine::Application::pauseChanged.size(), pauseHandlers + 1);
    EXPECT_EQ(engine::Application::quitting.size(), quitHandlers + 1);
    // Dropping the singletons has to take the quit handler away as well. One left behind would be
    // called for a manager that is gone.
    PlayerData::ResetStatics();
    EXPECT_EQ(engine::Application::quitting.size(), quitHandlers);
}

// A read run again and again is compiled once per connection: each run still sees what was
// written since, what the table now holds, and the values bound for it; a run that fails
// leaves the next one whole, and the connection still closes with reads compiled.
TEST_F(DataTest, AReadRunAgainSeesTheDataAsItIsNow) {
    Db().ExecuteUpdate("create table t(v INTEGER)");
    const std::string count = "select count(*) as n from t";
    const std::string find = "select v from t where v=?";
    // 99 stands for "no table came back". It differs from each count expected here, so a query
    // that gave nothing can't be mistaken for one that found no rows.
    auto rows = [](const std::optional<DataTable>& table) { return table ? table->Rows.size() : size_t(99); };
    EXPECT_EQ(Db().ExecuteQuery(count)->Rows.at(0)["n"].AsInt32(), 0);
    Db().ExecuteUpdate("insert into t values (1)");
    Db().ExecuteUpdate("insert into t values (2)");
    EXPECT_EQ(Db().ExecuteQuery(count)->Rows.at(0)["n"].AsInt32(), 2);
    EXPECT_EQ(rows(Db().ExecuteQuery(find, {1})), 1u);
    EXPECT_EQ(rows(Db().ExecuteQuery(find, {3})), 0u);
    // The text has one placeholder and gets no value. SQLite keeps bindings when a statement is
    // reset, so without a check this run could quietly search for the 3 bound just before.
    EXPECT_THROW(Db().ExecuteQuery(find), SqliteException) << "a value missing";
    EXPECT_EQ(rows(Db().ExecuteQuery(find, {2})), 1u);
    // For v = 1 the sum is 1 - 9223372036854775807 - 2 = -9223372036854775808, whose absolute
    // value does not fit in 64 bits, so SQLite raises an error on that row. For v = 2 it is
    // -9223372036854775807, whose absolute value is exactly INT64_MAX. The text therefore
    // compiles, fails while row 1 exists and succeeds once it is deleted.
    const std::string overflow = "select abs(v - 9223372036854775807 - 2) as a from t";
    EXPECT_THROW(Db().ExecuteQuery(overflow), SqliteException) << "fails while stepping";
    Db().ExecuteUpdate("delete from t where v=1");
    EXPECT_EQ(Db().ExecuteQuery(overflow)->Rows.at(0)["a"].AsInt64(), INT64_MAX);
    // Changes the table under reads that are already compiled: the count text was prepared when t
    // had one column and runs again below.
    Db().ExecuteUpdate("alter table t add column w TEXT default 'x'");
    const auto all = Db().ExecuteQuery("select * from t");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->Columns.size(), 2u);
    {
        DbTransaction tx;
        Db().ExecuteUpdate("insert into t values (5, 'y')");
        // The rows are v = 2, left after the delete, and the uncommitted v = 5. The read shares
        // the connection of the transaction, so it sees both.
        EXPECT_EQ(Db().ExecuteQuery(count)->Rows.at(0)["n"].AsInt32(), 2) << "inside the transaction";
    }
    EXPECT_EQ(Db().ExecuteQuery(count)->Rows.at(0)["n"].AsInt32(), 1) << "rolled back";
    // The last connection to close folds the log back and removes it: only a real close does.
    Db().Close();
    EXPECT_FALSE(std::filesystem::exists(DbPath() + "-wal"));
    // A compiled statement belongs to its connection, so after the close the text must be compiled
    // again and not taken from the earlier one.
    EXPECT_EQ(Db().ExecuteQuery(count)->Rows.at(0)["n"].AsInt32(), 1);
}

// Text after the first statement is ignored without an error, in both calls. ExecuteQuery() also
// carries out a statement that writes, so 3 is stored while the drop after it never runs, leaving
// 1 and 3.
TEST_F(DataTest, OnlyTheFirstStatementOfATextRuns) {
    Db().ExecuteUpdate("create table t(v INTEGER)");
    Db().ExecuteUpdate("insert into t values (1); insert into t values (2)");
    Db().ExecuteQuery("insert into t values (3); drop table t");
    auto rows = Db().ExecuteQuery("select v from t order by v");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->Rows.size(), 2u);
    EXPECT_EQ(rows->Rows[0]["v"].AsInt32(), 1);
    EXPECT_EQ(rows->Rows[1]["v"].AsInt32(), 3);
}

// 100 is SQLITE_ROW: the select offers a row where ExecuteUpdate() expects the statement to
// finish. The table needs its one row for this, since a select on an empty table finishes at once.
TEST_F(DataTest, AnUpdateThatYieldsARowFailsWithTheStepResult) {
    Db().ExecuteUpdate("create table t(v INTEGER)");
    Db().ExecuteUpdate("insert into t values (1)");
    try {
        Db().ExecuteUpdate("select v from t");
        FAIL() << "no exception";
    } catch (const SqliteException& e) {
        EXPECT_NE(std::string(e.what()).find("Could not execute SQL statement.(100) ErrorCode:100"), std::string::npos) << e.what();
        EXPECT_EQ(e.ErrorCode(), 100);
    }
}

TEST_F(DataTest, RowsKeepNullsAnswerNullForUnknownColumnsAndKeep64BitValues) {
    Db().ExecuteUpdate("create table t(a INTEGER, b TEXT, c REAL, d BLOB)");
    // 3000000000 is above the 32-bit limit of 2147483647, and the blob has a zero byte in the
    // middle, so neither a narrowed integer nor a blob cut at its first zero would pass.
    Db().ExecuteUpdate("insert into t values (?,?,?,?)", {int64_t(3000000000LL), DbValue(), 1.25, DbValue::Blob{1, 0, 2}});
    auto table = Db().ExecuteQuery("select * from t");
    ASSERT_TRUE(table);
    const DataRow& row = table->Rows.at(0);
    EXPECT_EQ(table->Columns, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(row["a"].AsInt64(), 3000000000LL);
    EXPECT_TRUE(row["b"].IsNull());
    EXPECT_DOUBLE_EQ(row["c"].AsDouble(), 1.25);
    ASSERT_NE(row["d"].AsBlob(), nullptr);
    EXPECT_EQ(*row["d"].AsBlob(), (DbValue::Blob{1, 0, 2}));
    // An unknown column reads as null and does not throw, so a misspelled column name in a
    // FromRow() looks just like an empty field.
    EXPECT_TRUE(row["nope"].IsNull());
}

// The message quotes the statement with its placeholder still in it. That keeps secrets out only
// as long as callers bind them and do not build them into the text.
TEST_F(DataTest, ABadStatementReportsItsTextButNeverTheBoundValues) {
    m_log->Clear();
    try {
        Db().ExecuteUpdate("insert into no_such_table values (?)", {"token-s3cr3t"});
        FAIL() << "no exception";
    } catch (const SqliteException& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("FullQuery=|insert into no_such_table values (?)|"), std::string::npos) << what;
        EXPECT_EQ(what.find("s3cr3t"), std::string::npos);
    }
    // A failing write of a secret through a service logs the failure, not the secret.
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 0);
    // The trigger makes each insert into simple_properties abort with a known word. It is added
    // after the service's first use above, so that only the write under test runs into it.
    Db().ExecuteUpdate("create trigger refuse before insert on simple_properties begin select raise(ABORT, 'refused'); end");
    UserIdHelper::Instance().SetToken(std::string("token-s3cr3t"));
    EXPECT_FALSE(UserIdHelper::Instance().WriteToDb());
    EXPECT_TRUE(m_log->Contains("refused"));
    for (const auto& line : m_log->messages()) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

// The inner transaction loses 2 without harming 1 before it or 3 after it, because rolling back a
// nested one undoes its own writes alone. The second block loses 4 since it ends without Commit().
TEST_F(DataTest, TransactionsKeepAllOrNothingAndNest) {
    Db().ExecuteUpdate("create table t(v INTEGER)");
    {
        DbTransaction outer;
        Db().ExecuteUpdate("insert into t values (1)");
        {
            DbTransaction inner;
            Db().ExecuteUpdate("insert into t values (2)");
        }  // rolled back alone
        Db().ExecuteUpdate("insert into t values (3)");
        outer.Commit();
    }
    {
        DbTransaction dropped;
        Db().ExecuteUpdate("insert into t values (4)");
    }
    auto rows = RawQuery("select v from t order by v");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[1][0], "3");
}

// What waits on a transaction hears the outermost one's end: at once with no transaction, after
// the commit (another connection sees the rows by then), or false when it or the transaction around it was
// rolled back, nested commits included.
TEST_F(DataTest, WhatWaitsOnATransactionHearsWhetherItsWritesWereStored) {
    Db().ExecuteUpdate("create table t(v INTEGER)");
    std::vector<std::string> heard;
    // Registers a callback that notes the outcome and the row count read at the moment it runs, so
    // the list shows order and visibility together. The label is captured by value because the
    // callback may run long after this lambda has returned.
    auto wait = [&](std::string what) {
        DbTransaction::WhenStored([this, &heard, what](bool stored) {
            const std::string rows = RawValue("select count(*) from t");
            heard.push_back(what + (stored ? " stored, rows " : " undone, rows ") + rows);
        });
    };
    wait("none open");
    {
        DbTransaction outer;
        Db().ExecuteUpdate("insert into t values (1)");
        {
            DbTransaction inner;
            wait("inner, committed");
            inner.Commit();
        }
        {
            DbTransaction inner;
            Db().ExecuteUpdate("insert into t values (2)");
            wait("inner, rolled back");
        }
        wait("outer");
        // The two heard so far are "none open", told at once, and the rolled-back inner one, whose
        // fate was already settled. The committed inner one can still be undone by the outer.
        EXPECT_EQ(heard.size(), 2u) << "nothing committed inside waits for the outermost commit";
        outer.Commit();
    }
    {
        DbTransaction dropped;
        Db().ExecuteUpdate("insert into t values (3)");
        {
            DbTransaction inner;
            wait("committed inside a dropped one");
            inner.Commit();
        }
    }
    // The rolled-back inner one reads 0 rows because the outer insert is not committed yet. The
    // next two hear in the order they registered, both after the commit and with 1 row. The last
    // inner commit is undone with its outer transaction, so row 3 is gone and the count stays at
    // 1.
    EXPECT_EQ(heard, (std::vector<std::string>{"none open stored, rows 0", "inner, rolled back undone, rows 0",
                                               "inner, committed stored, rows 1", "outer stored, rows 1",
                                               "committed inside a dropped one undone, rows 1"}));
}

// A manager is made before CoreLinks::Properties() is used, here and again after the restart.
// RemoveKey() deletes the row instead of blanking its value, hence the count of 0.
TEST_F(DataTest, TheLowerLayersPropertiesLandInTheDatabase) {
    ASSERT_NE(DatabaseManager::Instance(), nullptr);
    CoreLinks::Properties().UpdateOrCreateValueByKey("key_chc", "0 1767607200");
    CoreLinks::Properties().UpdateOrCreateValueByKey("ServerPingTime", "1767607100");
    CoreLinks::Properties().RemoveKey("ServerPingTime");
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='key_chc'"), "0 1767607200");
    EXPECT_EQ(RawValue("select count(*) from simple_properties where pkey='ServerPingTime'"), "0");
    RestartGame();
    ASSERT_NE(DatabaseManager::Instance(), nullptr);
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey("key_chc"), "0 1767607200");
}

// Runs the fixture with a resource root that holds no seed. The root is changed last, so nothing
// in the base SetUp() can replace it, and before a test asks for the manager. The folder is a
// protected member so that a test can put files of its own into it.
class MissingSeedTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        engine::Resources::SetRoot(m_emptyRoot.path());
    }
    testing_support::TempDir m_emptyRoot;
};

TEST_F(MissingSeedTest, WritesFailLoudlyAndReadsGiveDefaults) {
    DatabaseManager& db = Db();
    EXPECT_FALSE(db.Database().DbFileReady());
    EXPECT_TRUE(m_log->Contains("doesn't exist in the shipped data folder"));
    // "select 1" needs no table, so its empty answer comes from the missing file alone. Reads give
    // no value here, while writes throw.
    EXPECT_FALSE(db.ExecuteQuery("select 1").has_value());
    EXPECT_THROW(db.ExecuteUpdate("create table t(v INTEGER)"), SqliteException);
    EXPECT_TRUE(m_log->Contains("Can't execute the query, verify DB origin file"));

    // The services tell their callers that nothing was saved.
    EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(3, 100, 1));
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 0);
    EXPECT_FALSE(std::filesystem::exists(DbPath())) << "no empty database is made up in place of the seed";
}

// A file under the right name is not enough: its content is checked before the copy, so a broken
// seed can't become the player's database and then block a good one.
TEST_F(MissingSeedTest, ASeedThatIsNoDatabaseIsNotCopied) {
    std::filesystem::create_directories(m_emptyRoot.path() + "/Database");
    WriteFile(m_emptyRoot.path() + "/Database/Tolm3DataBase.db", "this is not a database at all");
    EXPECT_FALSE(Db().Database().DbFileReady());
    EXPECT_TRUE(m_log->Contains("is not a database"));
    EXPECT_FALSE(std::filesystem::exists(DbPath()));
}

TEST_F(DataTest, ADamagedDatabaseIsReportedLeftUntouchedAndTheGameGoesOn) {
    // Written before the manager is first used, so the start finds an existing file. It must then
    // neither read it as a database nor copy the seed over it.
    std::string garbage(8192, '\x5a');
    WriteFile(DbPath(), garbage);

    EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(5, 900, 2));
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 0);
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 0);
    EXPECT_EQ(UserIdHelper::Instance().DeviceId().size(), 22u) << "an id for this run";
    EXPECT_FALSE(UserIdHelper::Instance().WriteToDb());
    // This write neither throws nor returns a result, so its failure shows only in the read that
    // finds nothing.
    CoreLinks::Properties().UpdateOrCreateValueByKey("key_chc", "1 2");
    EXPECT_EQ(CoreLinks::Properties().FindValueByKey("key_chc"), std::nullopt);

    EXPECT_TRUE(m_log->Contains("is damaged"));
    RestartGame();
    EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(5, 900, 2));
    // The manager goes before the bytes are compared, so that anything written while it shuts down
    // would be noticed too.
    PlayerData::ResetStatics();
    EXPECT_EQ(ReadFile(DbPath()), garbage);
}

TEST_F(DataTest, ALockedFileFailsTheWriteAndLosesNothing) {
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(1, 100, 1));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // A second connection takes the write lock and holds it until the ROLLBACK below, which
    // changes nothing and just lets go.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    m_log->Clear();
    EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(2, 200, 2));
    EXPECT_TRUE(m_log->Contains("locked")) << "a clear line names the cause";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The same save works once the lock is gone, without a restart, and level 1 still has its
    // score of 100.
    EXPECT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2, 200, 2));
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 2);
    EXPECT_EQ(LevelHelper::Instance().GetLevelEntity(1).Score, 100);
}

TEST_F(DataTest, NoManagerIsMadeWhileThePrivateFolderIsUnknown) {
    // A shell whose private folder is empty until the test fills it in, which plays a start where
    // the folder is not known yet.
    struct NoFolderYet : data_test::RecordingShell {
        std::string folder;
        std::string PrivateFolder() override { return folder; }
    } noFolder;
    DataLinks::SetShell(&noFolder);
    EXPECT_EQ(DatabaseManager::Instance(), nullptr);
    EXPECT_TRUE(m_log->Contains("First init SondryNativeTools!"));
    // Without a manager the service answers false, as for any failed save, so its callers need no
    // check of their own.
    EXPECT_FALSE(LevelHelper::Instance().SaveOrUpdateLevel(1, 1, 1));
    noFolder.folder = dataDir();
    ASSERT_NE(DatabaseManager::Instance(), nullptr) << "the next call tries again";
    EXPECT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(1, 1, 1));
    // DataLinks was given a pointer to a local object, so the fixture's shell has to be put back
    // before that object goes out of scope.
    DataLinks::SetShell(&shell);
}
