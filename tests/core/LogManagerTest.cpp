/*
 * Checks what the log manager writes, where and when, by reading its file back from the test's
 * data folder. The manager comes into being with the first logged line and starts its file with a
 * five-line banner, so expected line counts are five plus the test's own lines. Lines wait in
 * memory until a flush, a quit or the engine's shutdown, which is why the tests force one of these
 * before reading.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using namespace tamrik;

std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Cuts the 28-character prefix, so comparisons start at the level. A line with nothing after the
// prefix gives an empty string.
std::string Body(const std::string& line) { return line.size() > 28 ? line.substr(28) : std::string(); }

// Each test logs into its own data folder: the manager of an earlier test is let go first.
class LogManagerTest : public testing_support::EngineTest {
protected:
    // The manager is static and outlives a test. Letting it go once the new engine is up makes the
    // next logged line open a file in this test's folder.
    void SetUp() override {
        EngineTest::SetUp();
        LogManager::Quit();
    }
    // Reverse order of the set-up: the manager goes before the engine fixture does.
    void TearDown() override {
        LogManager::Quit();
        EngineTest::TearDown();
    }
    std::string Working() const { return dataDir() + "/tamrik.log"; }
    std::vector<std::string> Bodies() {
        LogManager::Flush();
        std::vector<std::string> out;
        for (auto& l : ReadLines(Working())) out.push_back(Body(l));
        return out;
    }
};

const std::vector<std::string> kBanner = {
    "Log | LogManager:",
    "Log | LogManager:**************************************************",
    "Log | LogManager:***********   LOG MANAGER IS INITED   ************",
    "Log | LogManager:**************************************************",
    "Log | LogManager:",
};

TEST_F(LogManagerTest, FirstCallWritesTheBannerThenTheLine) {
    LogManager::Debug(LogTags::PingReply, "Ping is healthy, send start commands.");
    LogManager::Warning(LogTags::LIFE, "lives {0} of {1}", 3, 5);
    // Braces inside an argument are plain text and are not formatted a second time.
    LogManager::Error(LogTags::NETWORK, "{0}", "outside {0} text");
    auto lines = Bodies();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), kBanner);
    EXPECT_EQ(lines[5], "Log | PingReply:Ping is healthy, send start commands.");
    EXPECT_EQ(lines[6], "Warning | LIFE:lives 3 of 5");
    EXPECT_EQ(lines[7], "Error | NETWORK:outside {0} text");
}

TEST_F(LogManagerTest, ResetStartsAFreshFileWithTheBanner) {
    LogManager::Debug(LogTags::Common, "before the reset");
    LogManager::Flush();
    fs::create_directories(dataDir() + "/temp");
    { std::ofstream(dataDir() + "/temp/tamrik-archived.log") << "old\n"; }
    LogManager::Reset();
    LogManager::Debug(LogTags::Common, "after the reset");
    auto lines = Bodies();
    // Five banner lines, the reset notice and the line after it; the line written before the reset
    // is gone.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 5), kBanner);
    EXPECT_EQ(lines[5], "Log | LogManager:LogManager is reset.");
    EXPECT_EQ(lines[6], "Log | Common:after the reset");
    EXPECT_FALSE(fs::exists(dataDir() + "/temp/tamrik-archived.log"));
}

TEST_F(LogManagerTest, DisabledLoggingMakesNoManager) {
    LogManager::Enabled = false;
    LogManager::Debug(LogTags::Common, "nothing");
    LogManager::Flush();
    EXPECT_FALSE(fs::exists(Working()));
    // The flag is static, so it has to be set back or later tests would log nothing.
    LogManager::Enabled = true;
    LogManager::Reset();  // no manager yet: nothing to reset
    EXPECT_FALSE(fs::exists(Working()));
}

TEST_F(LogManagerTest, ConsoleModeWritesNothingToTheFile) {
    LogManager::SetLogToConsole(true);
    LogManager::Warning(LogTags::SCENE, "loaded {0}", "Map");
    // Without arguments the text is not treated as a format, so the braces stay and nothing
    // throws.
    LogManager::Debug(LogTags::SCENE, "kept {0}");
    EXPECT_TRUE(m_log->Contains("SCENE:loaded Map"));
    EXPECT_TRUE(m_log->Contains("SCENE:kept {0}"));
    EXPECT_EQ(m_log->Count(engine::LogType::Warning), 1);
    LogManager::SetLogToConsole(false);
    auto lines = Bodies();
    EXPECT_EQ(lines, kBanner) << "only the banner of the manager made by the first call";
}

TEST_F(LogManagerTest, ConsoleModeFormatsEvenAnEmptyArgumentList) {
    LogManager::SetLogToConsole(true);
    // A pointer to an empty list still means "format this": {0} has no argument and throws, and
    // doubled braces shrink to single ones.
    std::vector<FormatArg> none;
    EXPECT_THROW(LogManager::Log(LogTags::SCENE, "missing {0}", &none, LogManager::LevelLog), std::invalid_argument);
    LogManager::Log(LogTags::SCENE, "braces {{ok}}", &none, LogManager::LevelLog);
    EXPECT_TRUE(m_log->Contains("SCENE:braces {ok}"));
}

TEST_F(LogManagerTest, FormatIsCutBeforeTheArgumentsGoIn) {
    std::string format(7590, 'f');
    format += "{0}";  // 7593 characters: the item is cut away
    LogManager::Debug(LogTags::Common, format, "argument");
    // 7499 + 3 is 7502 characters. The cut at 7500 leaves a lone opening brace, which is a
    // malformed format, so the call throws and adds no line.
    std::string exact = std::string(7499, 'e') + "{0}";  // the item straddles the cut
    EXPECT_THROW(LogManager::Debug(LogTags::Common, exact, "argument"), std::invalid_argument);
    std::string fits = std::string(7497, 'g') + "{0}";  // 7500: kept whole, the line grows past it
    LogManager::Debug(LogTags::Common, fits, std::string(200, 'a'));
    std::string wide;
    // 3751 characters make 7502 UTF-16 units. The cut at 7500 units keeps 3750 whole characters of
    // four bytes each.
    for (int i = 0; i < 3751; ++i) wide += "\xF0\x9F\x98\x80";  // two UTF-16 units each
    LogManager::Debug(LogTags::Common, wide);
    auto lines = Bodies();
    // Five banner lines plus three: the call that threw left nothing behind.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[5], "Log | Common:" + std::string(7500, 'f'));
    EXPECT_EQ(lines[6], "Log | Common:" + std::string(7497, 'g') + std::string(200, 'a'));
    // 13 is the length of "Log | Common:".
    EXPECT_EQ(lines[7].size(), 13u + 3750u * 4u);
}

TEST_F(LogManagerTest, EngineQuitWritesEveryWaitingLine) {
    // An interval this long keeps the periodic save out of the way, so the lines reach the file
    // through the quit event. The zero on the next line must not replace it.
    LogManager::SetAutoSaveInterval(60000);
    LogManager::SetAutoSaveInterval(0);  // ignored
    for (int i = 0; i < 50; ++i) LogManager::Debug(LogTags::Common, "line {0}", i);
    m_host.reset();  // the engine shuts down and raises its quit event
    auto lines = ReadLines(Working());
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(Body(lines.back()), "Log | Common:line 49");
    // A line after the quit starts a writer again, in the same file and without a banner.
    LogManager::Debug(LogTags::Common, "after the quit");
    LogManager::Quit();
    lines = ReadLines(Working());
    // One more than before, since a second banner would have made it 61.
    ASSERT_EQ(lines.size(), 56u);
    EXPECT_EQ(Body(lines.back()), "Log | Common:after the quit");
    // The host was let go above, so the fixture gets a running engine back before its tear-down.
    Restart();
}

TEST_F(LogManagerTest, AWriterLeftOnAnEarlierDataFolderGivesWayToTheNextEnginesFolder) {
    m_host.reset();
    LogManager::Debug(LogTags::Common, "after the quit");  // a writer again, on this folder
    {
        testing_support::TempDir other;
        engine::EngineConfig cfg = Config();
        cfg.dataDir = other.path();
        m_host = std::make_unique<engine::HeadlessHost>(cfg);
        LogManager::Debug(LogTags::Common, "on the next folder");
        LogManager::Flush();
        const auto lines = ReadLines(other.path() + "/tamrik.log");
        // The new folder gets its own banner plus one line, although the manager was last writing
        // elsewhere.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(Body(lines[2]), kBanner[2]);
        EXPECT_EQ(Body(lines[5]), "Log | Common:on the next folder");
        // Manager and host both let go of the second folder before it goes out of scope.
        LogManager::Quit();
        m_host.reset();
    }
    // The first file must still end with its own last line, so nothing from the second engine
    // landed there.
    const auto first = ReadLines(Working());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(Body(first.back()), "Log | Common:after the quit");
    Restart();
}

TEST_F(LogManagerTest, LastSendLogFileTimeLivesInTheSettingsStore) {
    EXPECT_EQ(LogManager::LastSendLogFileTime(), "");
    LogManager::SetLastSendLogFileTime(std::string("2026-01-05-10"));
    EXPECT_EQ(engine::SettingsStore::GetString("last_send_log_file_time"), "2026-01-05-10");
    // An empty optional removes the key instead of storing an empty text.
    LogManager::SetLastSendLogFileTime(std::nullopt);
    EXPECT_FALSE(engine::SettingsStore::HasKey("last_send_log_file_time"));
}

}  // namespace
