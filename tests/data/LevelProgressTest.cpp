// Level progress, the cached property accessors and the once-operation counters.
#include "DataTestFixture.h"
#include "data/FastPropertiesHelper.h"
#include "data/LevelHelper.h"
#include "data/OnceDataHelper.h"

using namespace tamrik;
using data_test::DataTest;

// Checks that stored progress never gets worse, that cached values keep up with the database and
// that resets spare what is meant to last. LevelHelper merges each result into one row per level
// and marks the row unsynced when it improved; its cached highest level is then read again. The
// property and once-counter tests write, restart or reset, and compare the helper's answer with
// the stored one. The last test fills the table through its own SQLite connection before
// LevelHelper first uses it, so that opening it runs the merge.
TEST_F(DataTest, TheBestResultOfALevelNeverDecreases) {
    struct Case {
        int score, stars;
        int expectScore, expectStars;
        bool marksUnsynced;
    };
    const std::vector<Case> cases = {
        {4000, 3, 5000, 3, true},  // more stars, lower score
        {6000, 1, 6000, 2, true},  // higher score, fewer stars
        {5000, 2, 5000, 2, false}, // nothing better
        {5000, 3, 5000, 3, true},  // equal score, more stars
        {100, 0, 5000, 2, false},
    };
    for (const Case& c : cases) {
        auto& levels = LevelHelper::Instance();
        levels.Reset();
        // Each case starts from level 12 with 5000 points and 2 stars, already synced, so a synced
        // value of 0 afterwards must come from the save under test.
        LevelEntity stored(std::nullopt, 12, 5000, 2, 1);
        ASSERT_TRUE(levels.UpdateLevelEntity(stored));
        ASSERT_TRUE(levels.SaveOrUpdateLevel(12, c.score, c.stars));
        LevelEntity row = levels.GetLevelEntity(12);
        // Score and stars are each kept at their own maximum. A result of 4000 with 3 stars gives
        // 5000 and 3, a pair that was never reached in one game.
        EXPECT_EQ(row.Score, c.expectScore) << c.score << "/" << c.stars;
        EXPECT_EQ(row.Stars, c.expectStars) << c.score << "/" << c.stars;
        // The row goes back to unsynced when something improved. A result that is no better leaves
        // it synced, so it is not sent again for nothing.
        EXPECT_EQ(row.Synced, c.marksUnsynced ? 0 : 1) << c.score << "/" << c.stars;
        EXPECT_EQ(RawValue("select count(*) from Levels"), "1");
    }
}

TEST_F(DataTest, TheHighestWonLevelGivesTheCapsAndFollowsEverySave) {
    auto& levels = LevelHelper::Instance();
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 0);
    // With no level won, both caps are 1 and not 0, so the first level is open.
    EXPECT_EQ(levels.GetLeaderboardLevel(), 1);
    EXPECT_EQ(levels.GetMaxReachedCoreLevel(), 1);
    EXPECT_FALSE(levels.IsAllLevelsCompleted());

    levels.SaveOrUpdateLevel(3, 10, 1);
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 3);
    levels.SaveOrUpdateLevel(8, 10, 1);
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 8);
    levels.SaveOrUpdateLevel(2340, 10, 1);
    // After winning the last level the core level stays at 2340, while the leaderboard level is
    // one past the highest win: 2340 + 1 = 2341.
    EXPECT_EQ(levels.GetMaxReachedCoreLevel(), 2340);
    EXPECT_EQ(levels.GetLeaderboardLevel(), 2341);
    EXPECT_TRUE(levels.IsAllLevelsCompleted());
    // Removing the best row must refresh the cached maximum too; it falls back to the next stored
    // win, level 8.
    levels.RemoveLevelEntity(levels.GetLevelEntity(2340));
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 8);
    RestartGame();
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 8);
    auto& again = LevelHelper::Instance();
    again.Reset();
    EXPECT_EQ(again.GetHighestLevelUserWon(), 0) << "no row left";
    LevelEntity row(std::nullopt, 4, 10, 1, 0);
    EXPECT_TRUE(again.UpdateLevelEntity(row));
    EXPECT_EQ(again.GetHighestLevelUserWon(), 4) << "a level read as none won is read again after a change";
}

TEST_F(DataTest, SentResultsAreMarkedSynced) {
    auto& levels = LevelHelper::Instance();
    levels.SaveOrUpdateLevel(1, 10, 1);
    levels.SaveOrUpdateLevel(2, 20, 2);
    auto unsynced = levels.GetUnSyncedLevels();
    ASSERT_TRUE(unsynced);
    ASSERT_EQ(unsynced->size(), 2u);
    // The rows are updated in place: the count stays at 2, so marking adds no duplicates.
    ASSERT_TRUE(levels.MarkLevelsSynced(*unsynced));
    EXPECT_FALSE(levels.AreThereUnSyncedLevelsCount());
    EXPECT_EQ(RawValue("select count(*) from Levels"), "2");
    // The score rises from 20 to 30, and that improvement puts the level back among those to be
    // sent.
    levels.SaveOrUpdateLevel(2, 30, 2);
    EXPECT_TRUE(levels.AreThereUnSyncedLevelsCount());
}

TEST_F(DataTest, FastPropertiesAreReadOnceAndWrittenOnChange) {
    auto& fast = FastPropertiesHelper::Instance();
    EXPECT_EQ(fast.SyncId(), 0);
    // Reading the sync id returns the default without storing it, whereas reading the team flag
    // below leaves a 0 in its row.
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='KeySyncId'"), "<null>");
    fast.SetSyncId(17);
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='KeySyncId'"), "17");
    EXPECT_FALSE(fast.IsInSocialTeam());
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='KeyIsInSocialTeam'"), "0");
    fast.SetIsInSocialTeam(true);
    // A time past the 32-bit range reads back whole.
    ASSERT_TRUE(fast.UpdateAskLifeAvailableTime(5000000000LL));
    RestartGame();
    auto& again = FastPropertiesHelper::Instance();
    EXPECT_EQ(again.SyncId(), 17);
    EXPECT_TRUE(again.IsInSocialTeam());
    EXPECT_EQ(again.GetAskLifeAvailableTime(), 5000000000LL);
    again.Reset();
    EXPECT_EQ(again.SyncId(), 0);
    EXPECT_EQ(again.GetAskLifeAvailableTime(), 5000000000LL) << "kept by a reset";
}

TEST_F(DataTest, OnceCountersCompleteAndPermanentFlagsSurviveTheirReset) {
    auto& once = OnceDataHelper::Instance();
    // A key that does not exist yet counts from 0, so adding 2 gives 2 and the next increase gives
    // 3.
    ASSERT_TRUE(once.IncreaseKeyBy("life_in", 2));
    EXPECT_EQ(once.FindValue("life_in"), 2);
    once.IncreaseKey("life_in");
    EXPECT_EQ(once.FindValue("life_in"), 3);
    once.SetValue(OnceDataHelper::KeyTutorial10, 2);
    // A value of 2 is below the default limit for being completed, but it meets the limit of 2
    // passed in the next call.
    EXPECT_FALSE(once.IsCompleted(OnceDataHelper::KeyTutorial10));
    EXPECT_TRUE(once.IsCompleted(OnceDataHelper::KeyTutorial10, 2));
    once.CompleteKey(OnceDataHelper::KeyTutorialPrelevel);
    EXPECT_TRUE(once.IsCompleted("TutorialPrelevel"));
    once.PermanentCompleteKey("SeenIntro");
    once.Reset();
    EXPECT_FALSE(once.KeyExists("life_in"));
    EXPECT_FALSE(once.IsCompleted("TutorialPrelevel"));
    EXPECT_TRUE(once.IsPermanentCompleted("SeenIntro"));
    // A permanent key that was never set reads as not completed, so the check above is not passed
    // by a helper that says yes to any name.
    EXPECT_FALSE(once.IsPermanentCompleted("Other"));
}

// A database of an earlier version that holds some levels twice: each level is merged into
// one row with its best score and stars, in one go, and from then on it cannot be doubled.
TEST_F(DataTest, LevelsStoredTwiceAreMergedKeepingTheBestAndStayUnique) {
    // Ends the run so that the old table can be put in place before LevelHelper is used again.
    RestartGame();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
        // The table is built with a plain index on the level number, which allows the doubled rows
        // inserted below.
        const char* sql =
            "CREATE TABLE IF NOT EXISTS `Levels` (`id` INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,"
            " `levelNo` INTEGER NOT NULL, `score` INTEGER NOT NULL DEFAULT 0, `stars` INTEGER NOT NULL DEFAULT 0,"
            " `synced` INTEGER NOT NULL DEFAULT 0);"
            "CREATE INDEX IF NOT EXISTS `Levels_levelNo` ON `Levels` (`levelNo`);"
            "INSERT INTO Levels (levelNo, score, stars, synced) VALUES"
            " (5, 9000, 1, 1), (5, 4000, 3, 1), (5, 100, 0, 1),"  // all sent
            " (6, 700, 1, 1), (6, 800, 2, 0),"                    // one not yet sent
            " (7, 300, 1, 1);";                                   // stored once
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The connection is closed before the helper opens the database, so it holds no lock that
        // could block the merge.
        sqlite3_close(db);
    }
    auto& levels = LevelHelper::Instance();
    // The first read after the start triggers the merge.
    EXPECT_EQ(levels.GetHighestLevelUserWon(), 7);
    EXPECT_EQ(RawValue("select count(*) from Levels"), "3");
    const struct {
        int level, score, stars, synced;
    } expected[] = {{5, 9000, 3, 1}, {6, 800, 2, 0}, {7, 300, 1, 1}};
    for (const auto& e : expected) {
        const LevelEntity row = levels.GetLevelEntity(e.level);
        EXPECT_EQ(row.Score, e.score) << e.level;
        EXPECT_EQ(row.Stars, e.stars) << e.level;
        // The merged row counts as synced only if each of its rows was: level 5 stays at 1, and
        // the unsent row of level 6 makes that level 0.
        EXPECT_EQ(row.Synced, e.synced) << e.level;
    }
    EXPECT_EQ(RawValue("select min(id) from Levels where levelNo = 5"), "1") << "the first row is the one kept";
    // Three rows of level 5 and two of level 6 make 5. Level 7 was stored once and is not counted.
    EXPECT_TRUE(m_log->Contains("Merged 5 stored rows"));

    // Saves after the merge update the one row; a second start finds nothing to merge.
    ASSERT_TRUE(levels.SaveOrUpdateLevel(5, 9500, 2));
    // A first result with no points and no stars succeeds without storing anything.
    ASSERT_TRUE(levels.SaveOrUpdateLevel(8, 0, 0));
    RestartGame();
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(5, 100, 1));
    EXPECT_EQ(RawValue("select count(*) from Levels"), "3") << "a result of 0 and 0 adds no row";
    // The 9500 points joined the 3 stars kept from the merge and left the row unsynced; the weaker
    // 100 and 1 after the restart changed none of it.
    EXPECT_EQ(RawValue("select score || '/' || stars || '/' || synced from Levels where levelNo = 5"), "9500/3/0");
    // The unique index is what stops a level from being stored twice again.
    EXPECT_EQ(RawValue("select count(*) from sqlite_master where name = 'Levels_levelNo_unique'"), "1");
}
