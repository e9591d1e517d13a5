// Eight level runners started at once on one data folder: they take turns on it, so no level
// is stored twice and the settings file stays whole.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/EngineTest.h"

// Starts the level runner eight times at once against one temporary data folder and checks what
// the eight leave behind together. Each child gets this process's environment with the data folder
// replaced, and writes its output to a log beside that folder. The parent waits for all of them,
// counts the wins in the logs, and only then reads the database, the settings file and the
// folder's file names, so nothing is checked while a runner may still be writing.
extern char** environ;

namespace {

// Gives each result row as text, with NULL turned into an empty string. A failed open or prepare
// also returns no rows, but it records a test failure first, so a caller that expects an empty
// result cannot pass by mistake.
std::vector<std::vector<std::string>> Rows(const std::string& db, const std::string& sql) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << db;
        // SQLite usually hands out a handle even when the open fails, so it is closed here too.
        sqlite3_close(h);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(h);
        sqlite3_close(h);
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            row.push_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return rows;
}

TEST(RunnersOnOneFolderTest, EightAtOnceLeaveNoDoubledLevelAndAWholeSettingsFile) {
    testing_support::TempDir dir;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TAMRIK_DATA_DIR=", 0) != 0) env.emplace_back(*e);
    // The loop above left out any inherited entry of this name, so the children find just this
    // one.
    env.push_back("TAMRIK_DATA_DIR=" + dir.path());
    std::vector<char*> envp;
    // These pointers reach into the strings of env, so env must not change until the last spawn.
    // The null added next ends the list.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<pid_t> children;
    for (int i = 0; i < 8; ++i) {
        // Even children get the arguments 1 and 3, odd ones 2 and 3, four of each, so their ranges
        // overlap.
        std::string exe = TAMRIK_LEVEL_RUNNER, first = std::to_string(1 + i % 2), last = "3";
        // The log lies outside the data folder, so the scan at the end does not meet it. The wait
        // loop builds the same name again from the parent's process id and the index.
        const std::string log = dir.path() + "/../runner-" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".out";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Error output joins the log; descriptor 1 has to be opened first, since this copies it.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        char* argv[] = {exe.data(), first.data(), last.data(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        children.push_back(pid);
    }
    int won = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "runner " << i;
        const std::string log = dir.path() + "/../runner-" + std::to_string(::getpid()) + "-" + std::to_string(i) + ".out";
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        for (size_t at = ss.str().find(": won,"); at != std::string::npos; at = ss.str().find(": won,", at + 1)) ++won;
        std::filesystem::remove(log);
    }
    // With no win the query for doubled levels would find nothing and prove nothing.
    ASSERT_GT(won, 0) << "some levels were won, so there are rows to double";

    const std::string db = dir.path() + "/Tolm3DataBase.db";
    EXPECT_TRUE(Rows(db, "select levelNo, count(*) from Levels group by levelNo having count(*) > 1").empty());
    EXPECT_FALSE(Rows(db, "select levelNo from Levels").empty());

    std::ifstream settings(dir.path() + "/settings-store.json");
    ASSERT_TRUE(settings.good());
    std::stringstream text;
    text << settings.rdbuf();
    // The last argument turns exceptions off: broken text gives a discarded value to test instead
    // of a throw.
    const auto parsed = nlohmann::json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "the settings file is whole";
    EXPECT_TRUE(parsed.is_object());
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name << " was left behind";
        EXPECT_EQ(name.find(".corrupt"), std::string::npos) << name << ": a settings file was damaged";
    }
}

}  // namespace
