// A level whose end cannot be written (another program holds the player's database locked, or
// the disk takes no more bytes, from the first roll on) is marked as not kept in the level
// runner's line; the same run without the fault is kept.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "LevelRun.h"
#include "engine/Debug.h"
#include "level/WMain.h"
#include "support/EngineTest.h"
#include "support/FullDisk.h"
#include "data/DataGuard.h"

namespace {

// Holds the database's write lock from another connection until released.
class WriteLock {
public:
    explicit WriteLock(const std::string& db) {
        if (sqlite3_open_v2(db.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot lock " << db << ": " << sqlite3_errmsg(m_db);
    }
    ~WriteLock() {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    sqlite3* m_db = nullptr;
};

// The runner's data folder for one test, put back after it.
class DataFolder {
public:
    DataFolder() {
        if (const char* old = std::getenv("TAMRIK_DATA_DIR")) m_old = old;
        ::setenv("TAMRIK_DATA_DIR", m_dir.path().c_str(), 1);
    }
    ~DataFolder() {
        if (m_old) ::setenv("TAMRIK_DATA_DIR", m_old->c_str(), 1);
        else ::unsetenv("TAMRIK_DATA_DIR");
    }
    std::string Database() const { return m_dir.file("Tolm3DataBase.db"); }

private:
    testing_support::TempDir m_dir;
    std::optional<std::string> m_old;
};

enum class Fault { None, Locked, FullDisk };

struct Case {
    const char* name;
    // The scripted player wins; nobody shooting loses, a failure counted for the map's next level.
    bool player;
    Fault fault;
    bool won;
    bool kept;
    // Frames the fault lasts from the first frame the player's database is there (some of the
    // level's own writes fail, its end's do not); 0: from the game's start to the level's end.
    int faultFrames = 0;
};

// The stored best score of a level, read by a connection of its own (what another program, or
// the next run, finds committed); -1 when there is no row.
int StoredScore(const std::string& db, int level) {
    sqlite3* h = nullptr;
    int score = -1;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT score FROM Levels WHERE levelNo = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(st, 1, level);
            if (sqlite3_step(st) == SQLITE_ROW) score = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return score;
}

class UnstoredResultTest : public ::testing::TestWithParam<Case> {};

TEST_P(UnstoredResultTest, TheRunnersLineSaysWhetherTheLevelsEndWasStored) {
    const Case& c = GetParam();
    DataFolder folder;
    std::optional<WriteLock> lock;
    std::optional<testing_support::FullDisk> full;
    tamrik::LevelRunOptions options;
    options.level = 12;
    options.scriptedPlayer = c.player;
    options.previousFails = c.player ? 0 : 1;
    int faultedFrames = 0;
    bool writeFailed = false;
    options.beforeFrame = [&] {
        tamrik::WMain* main = tamrik::WMain::Instance();
        if (c.faultFrames > 0) {
            if (faultedFrames == c.faultFrames) return;
            if (faultedFrames == 0 && !std::filesystem::exists(folder.Database())) return;
            if (++faultedFrames == c.faultFrames) {
                writeFailed = tamrik::FailedWriteTold();
                lock.reset();
                full.reset();
                return;
            }
        } else if (!main || !main->gameIsStarted) {
            return;
        }
        if (c.fault == Fault::Locked && !lock) lock.emplace(folder.Database());
        if (c.fault == Fault::FullDisk && !full) full.emplace();
    };
    engine::Debug::SetConsoleEnabled(false);
    const tamrik::LevelRunResult run = tamrik::RunLevel(options);
    full.reset();
    engine::Debug::SetConsoleEnabled(true);
    lock.reset();
    ASSERT_TRUE(run.finished) << run.Line();
    ASSERT_EQ(run.won, c.won) << run.Line();
    EXPECT_EQ(run.resultKept, c.kept) << run.Line();
    const bool marked = run.Line().find(" (not kept: its result could not be stored)") != std::string::npos;
    EXPECT_EQ(marked, !c.kept) << run.Line();
    if (c.faultFrames > 0) {
        EXPECT_TRUE(writeFailed) << "no write failed while the fault lasted";
    }
    // A won level that is kept has its row committed by the time its line is made.
    if (c.won && c.kept) {
        EXPECT_EQ(StoredScore(folder.Database(), 12), run.score) << run.Line();
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, UnstoredResultTest,
                         ::testing::Values(Case{"WonAndStored", true, Fault::None, true, true},
                                           Case{"WonWithTheDatabaseLocked", true, Fault::Locked, true, false},
                                           Case{"WonOnAFullDisk", true, Fault::FullDisk, true, false},
                                           Case{"LostAndCounted", false, Fault::None, false, true},
                                           Case{"LostOnAFullDisk", false, Fault::FullDisk, false, false},
                                           Case{"WonAfterTheDatabaseWasLockedAWhile", true, Fault::Locked, true, true, 120},
                                           Case{"WonAfterTheDiskWasFullAWhile", true, Fault::FullDisk, true, true, 120}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
