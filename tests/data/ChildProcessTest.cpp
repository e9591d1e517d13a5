// Writers in a child process: killed in the middle of a write of several rows, or running out
// of file space. The parent then finds the last whole state on disk.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DataTestFixture.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/UserIdHelper.h"

using namespace tamrik;
using data_test::DataTest;

namespace {

struct StopAt {
    int rowsLeft;
    int fd;
};

// Called by SQLite for every row a statement changes; at the chosen row the child tells the
// parent and waits there to be killed.
void StopHook(void* arg, int, const char*, const char*, sqlite3_int64) {
    auto* stop = static_cast<StopAt*>(arg);
    if (--stop->rowsLeft > 0) return;
    char c = 'x';
    (void)!::write(stop->fd, &c, 1);
    for (;;) ::pause();
}

bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) == 1;
}

struct Writer {
    const char* name;
    std::function<void()> before;  // the last whole state, written by the parent
    int stopAtRow;
    std::function<void()> write;   // run by the child, killed at stopAtRow
    std::function<void(DataTest&)> check;
};

class ChildProcessTest : public DataTest {
protected:
    // Runs write in a child and kills it when SQLite is about to change its stopAtRow-th row.
    void KillWriterMidway(const Writer& w) {
        w.before();
        PlayerData::ResetStatics();  // no open connection crosses the fork
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            StopAt stop{w.stopAtRow, fds[1]};
            DatabaseManager::Instance()->ExecuteQuery("select 1");
            sqlite3_update_hook(DatabaseManager::Instance()->Database().Handle(), StopHook, &stop);
            w.write();
            ::_exit(3);  // the write ended without reaching the row
        }
        ::close(fds[1]);
        bool stopped = WaitReadable(fds[0], 20000);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ::close(fds[0]);
        ASSERT_TRUE(stopped) << w.name << ": the child never reached row " << w.stopAtRow;
        ASSERT_TRUE(WIFSIGNALED(status)) << w.name;

        PlayerData::ResetStatics();
        EXPECT_EQ(RawValue("PRAGMA integrity_check"), "ok") << w.name;
        w.check(*this);
    }
};

PlayersLeaderboardEntry Entry(int i, const std::string& prefix) {
    PlayersLeaderboardEntry e;
    e.nickname = prefix + std::to_string(i);
    e.userId = 1000 + i;
    e.score = i;
    e.teamName = "t";
    e.teamBadge = "b";
    return e;
}

}  // namespace

TEST_F(ChildProcessTest, AWriterKilledBetweenTwoRowsLeavesTheLastWholeState) {
    const std::vector<Writer> writers = {
        {"identity",
         [] {
             auto& u = UserIdHelper::Instance();
             u.SetUserId(1);
             u.SetToken(std::string("token-1"));
             u.SetFacebookId(std::string("fb-1"));
             ASSERT_TRUE(u.WriteToDb());
         },
         5,
         [] {
             auto& u = UserIdHelper::Instance();
             u.SetUserId(2);
             u.SetToken(std::string("token-2"));
             u.SetFacebookId(std::string("fb-2"));
             u.WriteToDb();
         },
         [](DataTest& t) {
             auto& u = UserIdHelper::Instance();
             EXPECT_EQ(u.UserId(), 1);
             EXPECT_EQ(u.Token(), "token-1");
             EXPECT_EQ(u.FacebookId(), "fb-1");
             (void)t;
         }},
        {"leaderboard",
         [] {
             std::vector<PlayersLeaderboardEntry> list;
             for (int i = 0; i < 300; ++i) list.push_back(Entry(i, "old"));
             PlayersLeaderboardDAO::Instance().UpdateFromBackend(list, 1);
         },
         301,  // every old row deleted, the first new one about to go in
         [] {
             std::vector<PlayersLeaderboardEntry> list;
             for (int i = 0; i < 300; ++i) list.push_back(Entry(i, "new"));
             PlayersLeaderboardDAO::Instance().UpdateFromBackend(list, 1);
         },
         [](DataTest&) {
             auto rows = PlayersLeaderboardDAO::Instance().GetLeaderBoardEntries(1);
             ASSERT_TRUE(rows);
             EXPECT_EQ(rows->size(), 300u);
             EXPECT_EQ(rows->front().NickName.substr(0, 3), "old");
         }},
        {"inventory",
         [] {
             ServerInventory r;
             r.coins = 100;
             r.zorbelBall = 1;
             r.stars = 10;
             r.lives = 5;
             ASSERT_TRUE(InventoryHelper::Instance().SyncInventoryFromBackend(r, true));
         },
         4,
         [] {
             ServerInventory r;
             r.coins = 999;
             r.zorbelBall = 9;
             r.stars = 99;
             r.lives = 5;
             InventoryHelper::Instance().SyncInventoryFromBackend(r, true);
         },
         [](DataTest&) {
             auto& inv = InventoryHelper::Instance();
             EXPECT_EQ(inv.GetItemAmount(InventoryItemType::Coins), 100);
             EXPECT_EQ(inv.GetItemAmount(InventoryItemType::ZorbelBall), 1);
             EXPECT_EQ(inv.GetItemAmount(InventoryItemType::Stars), 10);
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        KillWriterMidway(w);
    }
}

TEST_F(ChildProcessTest, RunningOutOfFileSpaceFailsTheWriteAndKeepsWhatWasSaved) {
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(1, 10, 1));
    PlayerData::ResetStatics();
    const std::string stderrFile = dataDir() + "/../child-stderr-" + std::to_string(::getpid());
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        // What the child says on stderr, where a player would see it when the log cannot grow.
        const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(err, 2);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{256 * 1024, 256 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int saved = 0;
        bool failed = false;
        for (int level = 2; level < 5000 && !failed; ++level) {
            if (LevelHelper::Instance().SaveOrUpdateLevel(level, level * 10, 1)) saved = level;
            else failed = true;
        }
        // Later failures add nothing to stderr.
        for (int i = 0; i < 3; ++i) LevelHelper::Instance().SaveOrUpdateLevel(saved + 1, 10, 1);
        std::string report = std::to_string(failed ? saved : -1);
        (void)!::write(fds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    char buf[32] = {};
    ASSERT_TRUE(WaitReadable(fds[0], 60000));
    ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_GT(n, 0);
    int lastSaved = std::atoi(buf);
    ASSERT_GT(lastSaved, 1) << "the file limit was never reached";

    std::ifstream said(stderrFile);
    std::string line, all;
    int lines = 0;
    while (std::getline(said, line)) {
        if (line.find("player data could not be saved") != std::string::npos) ++lines;
        all += line + "\n";
    }
    std::filesystem::remove(stderrFile);
    EXPECT_EQ(lines, 1) << all;

    EXPECT_EQ(RawValue("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(RawValue("select max(levelNo) from Levels"), std::to_string(lastSaved));
    EXPECT_EQ(RawValue("select count(*) from Levels"), std::to_string(lastSaved)) << "every save reported as done is there";
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), lastSaved);
    EXPECT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(lastSaved + 1, 5, 1)) << "writes work again with space";
}
