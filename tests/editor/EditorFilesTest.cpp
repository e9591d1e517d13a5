/*
 * Runs the editor's file helpers against a temporary folder and checks both what lands on disk and
 * what is logged. JSON text is compared byte for byte, a write that can't succeed must leave no
 * file, and a chapter is saved, loaded by level number and turned back into a list. The fixture
 * supplies the folder and the captured log to each test.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "editor/EditorFiles.h"
#include "support/EngineTest.h"

using namespace tamrik;

namespace {

class EditorFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogManager::SetLogToConsole(true);
        // Needed by the chapter saves below: a write into a folder that doesn't exist fails, as
        // the second test shows.
        std::filesystem::create_directories(dir.path() + "/LevelData/Chapters");
    }
    // The console switch is static, so it would stay on for later tests in the same run.
    void TearDown() override { LogManager::SetLogToConsole(false); }
    testing_support::TempDir dir;
    testing_support::LogCapture log;
};

TEST_F(EditorFilesTest, JsonIsIndentedByTwoAndEndsWithOneLineBreak) {
    nlohmann::ordered_json v;
    v["b"] = 1;
    v["a"] = {1, 2};
    v["t"] = "é";
    const std::string file = dir.file("x.json");
    ASSERT_TRUE(EditorFiles::SaveJsonFile(file, v));
    // Keys stay in insertion order, b before a, and é is written as its two UTF-8 bytes, not as an
    // escape.
    EXPECT_EQ(*EditorFiles::ReadFile(file), "{\n  \"b\": 1,\n  \"a\": [\n    1,\n    2\n  ],\n  \"t\": \"\xC3\xA9\"\n}\n");
    EXPECT_TRUE(log.Contains("SaveJsonFile===>" + file));
}

TEST_F(EditorFilesTest, AFailedWriteReportsAndLeavesNothing) {
    const std::string file = dir.path() + "/missing/folder/x.json";
    EXPECT_FALSE(EditorFiles::SaveJsonFile(file, nlohmann::ordered_json::object()));
    EXPECT_TRUE(log.Contains("Can not write " + file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(EditorFilesTest, ChapterOfALevelAndTheListForSaving) {
    // Chapter 2 covers levels 21 to 40, so entry i belongs to level 21 + i.
    std::vector<LevelData> entries(20);
    for (int i = 0; i < 20; ++i) entries[i].levelName = "L" + std::to_string(21 + i);
    ASSERT_TRUE(EditorFiles::SaveJsonFile(EditorFiles::ChapterFile(dir.path(), 2), LevelData::ChapterToJson(entries)));

    auto table = EditorFiles::LoadChapter(dir.path(), 21);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->begin()->first, 21);
    EXPECT_EQ(table->at(40).levelName, "L40");
    EXPECT_FALSE(EditorFiles::LoadChapter(dir.path(), 20).has_value());  // chapter 1 has no file
    EXPECT_TRUE(log.Contains("chapter1.json not found"));

    auto list = EditorFiles::ChapterListForSaving(*table, 33);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 20u);
    EXPECT_EQ(list->front().levelName, "L21");
    // A gap in the chapter gives no list at all, not one of 19 entries.
    table->erase(35);
    EXPECT_FALSE(EditorFiles::ChapterListForSaving(*table, 33).has_value());
    EXPECT_TRUE(log.Contains("no entry for level 35"));

    // Valid JSON of the wrong shape: a chapter is an array, and level 41 is the first of chapter
    // 3.
    ASSERT_TRUE(EditorFiles::SaveJsonFile(EditorFiles::ChapterFile(dir.path(), 3), nlohmann::ordered_json::object()));
    EXPECT_FALSE(EditorFiles::LoadChapter(dir.path(), 41).has_value());
    EXPECT_TRUE(log.Contains("Can not parse chapter file"));
}

}  // namespace
