/*
 * Runs a real LogWriter on the fixture's data folder and checks what ends up on disk. A test
 * queues lines with Log, has them written by Flush, Stop or the writer's own wake-up, then reads
 * the files back. Tests about contents read after Flush or Stop, when the queued lines are out;
 * the two timing tests poll the disk instead. Lines are compared mainly through Body, which cuts
 * the 28-character stamp, so those checks need no fixed clock.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "core/LogWriter.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/WallClock.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using namespace tamrik;
using testing_support::EngineTest;

// Binary mode keeps the line ends as written, so the size of the returned text can be compared
// with byte counts.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file that does not exist yet reads as no lines, which lets the polling tests start before the
// writer has made it.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// What follows the time stamp: "Level | Tag:message".
std::string Body(const std::string& line) { return line.size() > 28 ? line.substr(28) : std::string(); }

// Polls every 5 ms and asks once more after the deadline, so a condition that came true during the
// last sleep still counts.
template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

class LogWriterTest : public EngineTest {
protected:
    std::string Working() const { return dataDir() + "/tamrik.log"; }
    std::string Archived() const { return dataDir() + "/temp/tamrik-archived.log"; }
};

TEST_F(LogWriterTest, WritesStampedLinesWithLevelAndTagNames) {
    int64_t at = 0;
    ASSERT_TRUE(engine::WallClock::ParseIso("2026-03-05T17:04:09.250Z", at));
    engine::WallClock::SetManual(at);
    {
        LogWriter w(dataDir());
        w.Log(LogTags::PingReply, "Ping is healthy, send start commands.", nullptr, 3);
        // Levels 1 to 4 have names of their own; 0, 9 and -1 fall outside and must come out as
        // Error. The message repeats the expected name, so each line shows its own answer.
        const std::pair<int, const char*> levels[] = {{0, "Error"}, {1, "Error"}, {2, "Warning"}, {3, "Log"},
                                                      {4, "Exception"}, {9, "Error"}, {-1, "Error"}};
        for (auto [level, name] : levels) w.Log(LogTags::LEAGUE, name, nullptr, level);
        w.Log(static_cast<LogTags>(110), "unnamed tag", nullptr, 3);
        w.Flush();
    }
    auto lines = ReadLines(Working());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "05-03-2026 | 17:04:09.250 | Log | PingReply:Ping is healthy, send start commands.");
    EXPECT_EQ(Body(lines[1]), "Error | LEAGUE:Error");
    EXPECT_EQ(Body(lines[2]), "Error | LEAGUE:Error");
    EXPECT_EQ(Body(lines[3]), "Warning | LEAGUE:Warning");
    EXPECT_EQ(Body(lines[4]), "Log | LEAGUE:Log");
    EXPECT_EQ(Body(lines[5]), "Exception | LEAGUE:Exception");
    EXPECT_EQ(Body(lines[6]), "Error | LEAGUE:Error");
    EXPECT_EQ(Body(lines[7]), "Error | LEAGUE:Error");
    EXPECT_EQ(Body(lines[8]), "Log | 110:unnamed tag");
}

TEST_F(LogWriterTest, StampIsUtcWithLeadingZeros) {
    std::string s;
    LogWriter::AppendStamp(s, 0);
    EXPECT_EQ(s, "01-01-1970 | 00:00:00.000");
    s.clear();
    int64_t at = 0;
    ASSERT_TRUE(engine::WallClock::ParseIso("2024-02-29T23:59:59.007Z", at));
    LogWriter::AppendStamp(s, at + 999);  // sub-millisecond part is dropped
    EXPECT_EQ(s, "29-02-2024 | 23:59:59.007");
}

TEST_F(LogWriterTest, FillsTheFormatOnlyWhenArgumentsAreGiven) {
    {
        LogWriter w(dataDir());
        // An empty argument list must act like no list at all: the braces stay in the text.
        std::vector<FormatArg> none;
        std::vector<FormatArg> one{FormatArg("x")};
        w.Log(LogTags::Common, "a {0}", &none, 3);
        w.Log(LogTags::Common, "a {0}", nullptr, 3);
        w.Log(LogTags::Common, "a {0}", &one, 3);
        // A format that does not match its arguments throws and queues nothing.
        EXPECT_THROW(w.Log(LogTags::Common, "a {1}", &one, 3), std::invalid_argument);
        w.Flush();
    }
    auto lines = ReadLines(Working());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Body(lines[0]), "Log | Common:a {0}");
    EXPECT_EQ(Body(lines[1]), "Log | Common:a {0}");
    EXPECT_EQ(Body(lines[2]), "Log | Common:a x");
}

TEST_F(LogWriterTest, HundredthWaitingLineWakesTheWriter) {
    LogWriter w(dataDir());
    w.SetAutoSaveInterval(60000);
    w.Flush();  // the next wait uses the long interval
    for (int i = 0; i < 99; ++i) w.Log(LogTags::Common, "line", nullptr, 3);
    // 300 ms is far below the 60 s interval, so a line on disk here would mean the count woke the
    // writer too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadLines(Working()).size(), 0u) << "99 lines must wait for the interval";
    w.Log(LogTags::Common, "line", nullptr, 3);
    // The 10 s limit is shorter than the interval, so success has to come from the hundredth line.
    EXPECT_TRUE(WaitFor([&] { return ReadLines(Working()).size() == 100; }, std::chrono::seconds(10)));
}

TEST_F(LogWriterTest, FewLinesAreWrittenAfterTheAutoSaveInterval) {
    LogWriter w(dataDir());
    w.Flush();  // a fresh wait of 1000 ms starts now
    auto t0 = std::chrono::steady_clock::now();
    w.Log(LogTags::Common, "alone", nullptr, 3);
    ASSERT_TRUE(WaitFor([&] { return ReadLines(Working()).size() == 1; }, std::chrono::seconds(10)));
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    // The wait began with the Flush, a little before t0, so slightly less than 1000 ms may be
    // measured; 800 leaves room for that and still rules out an immediate write.
    EXPECT_GE(waited.count(), 800);
}

TEST_F(LogWriterTest, EveryQueuedLineIsWrittenWhenStopped) {
    {
        LogWriter w(dataDir());
        w.SetAutoSaveInterval(60000);
        std::vector<std::thread> producers;
        for (int t = 0; t < 4; ++t)
            producers.emplace_back([&w, t] {
                std::vector<FormatArg> args{FormatArg(t), FormatArg(0)};
                for (int i = 0; i < 2500; ++i) {
                    args[1] = FormatArg(i);
                    w.Log(LogTags::Common, "t{0} #{1}", &args, 3);
                }
            });
        // Joining first makes "last words" the last line queued, which the check on lines.back()
        // relies on.
        for (auto& p : producers) p.join();
        w.Log(LogTags::Common, "last words", nullptr, 3);
        w.Stop();
        EXPECT_FALSE(w.running());
    }
    auto lines = ReadLines(Working());
    ASSERT_EQ(lines.size(), 10001u);
    EXPECT_EQ(Body(lines.back()), "Log | Common:last words");
    // Each producer's lines keep their order.
    std::vector<int> next(4, 0);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string b = Body(lines[i]);
        ASSERT_EQ(b.substr(0, 14), "Log | Common:t") << b;
        // In "Log | Common:t2 #57" the t is character 13, the producer's digit 14, and the number
        // starts at 17. This holds while producer numbers have one digit.
        int t = b[14] - '0';
        ASSERT_EQ(b.substr(17), std::to_string(next[size_t(t)])) << b;
        ++next[size_t(t)];
    }
}

struct RollCase {
    int64_t existingBytes;
    bool rolls;
};

class LogRollOverTest : public LogWriterTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(LogRollOverTest, RollsOverOnceTheFileHasReachedTwoMebibytes) {
    const RollCase c = GetParam();
    fs::create_directories(dataDir() + "/temp");
    { std::ofstream(Working(), std::ios::binary) << std::string(size_t(c.existingBytes), 'o'); }
    { std::ofstream(Archived(), std::ios::binary) << "older archive\n"; }
    {
        LogWriter w(dataDir());
        w.Log(LogTags::Common, "next", nullptr, 3);
        w.Stop();
    }
    std::string working = ReadAll(Working());
    std::string archived = ReadAll(Archived());
    if (c.rolls) {
        EXPECT_EQ(archived.size(), size_t(c.existingBytes));
        EXPECT_EQ(Body(working), "Log | Common:next\n");
    } else {
        EXPECT_EQ(archived, "older archive\n");
        // 28 bytes of stamp plus 18 for "Log | Common:next" and its line end. One byte below the
        // limit the line is still appended, so the file may end up above it: 2097151 + 46 =
        // 2097197.
        EXPECT_EQ(working.size(), size_t(c.existingBytes) + 28 + 18);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LogRollOverTest,
                         ::testing::Values(RollCase{2097151, false}, RollCase{2097152, true}, RollCase{3000000, true}),
                         [](const ::testing::TestParamInfo<RollCase>& info) {
                             return "Bytes" + std::to_string(info.param.existingBytes);
                         });

TEST_F(LogWriterTest, RollOverInsideABatchLosesNoLine) {
    const std::string payload(1000, 'p');
    const int count = 2300;  // about 2.35 MB of lines
    {
        LogWriter w(dataDir());
        w.SetAutoSaveInterval(60000);
        std::vector<FormatArg> args{FormatArg(0), FormatArg(payload)};
        for (int i = 0; i < count; ++i) {
            args[0] = FormatArg(i);
            w.Log(LogTags::Common, "{0:00000} {1}", &args, 3);
        }
        w.Stop();
    }
    auto archived = ReadLines(Archived());
    auto working = ReadLines(Working());
    EXPECT_GE(fs::file_size(Archived()), uintmax_t(LogFile::MaxFileSize));
    // The file may pass the limit by less than one line, so 1100 covers a line of 1048 bytes.
    EXPECT_LT(fs::file_size(Archived()), uintmax_t(LogFile::MaxFileSize) + 1100);
    ASSERT_EQ(archived.size() + working.size(), size_t(count));
    ASSERT_FALSE(working.empty());
    // Numbers start at 0, so the first line of the new file carries the count of archived lines:
    // 02002 after 2002 of them. A lost or doubled line at the roll would shift it.
    EXPECT_EQ(Body(working.front()).substr(13, 5), Format("{0:00000}", archived.size()));
}

TEST_F(LogWriterTest, CopyAndDeleteTheFiles) {
    LogWriter w(dataDir());
    w.Log(LogTags::Common, "copied", nullptr, 3);
    w.Flush();
    w.file().CopyTo(w.file().loggedPath());
    EXPECT_EQ(ReadAll(w.file().loggedPath()), ReadAll(Working()));
    EXPECT_FALSE(w.file().busy());
    EXPECT_EQ(w.file().CompressedFile(), dataDir() + "/tamrik.zip");
    { std::ofstream(Archived()) << "archive\n"; }
    // Removes the working file and the archive but keeps the copy at loggedPath.
    w.DeleteLogFile();
    EXPECT_FALSE(fs::exists(Working()));
    EXPECT_FALSE(fs::exists(Archived()));
    EXPECT_TRUE(fs::exists(w.file().loggedPath()));
}

TEST_F(LogWriterTest, MissingDataFolderIsReportedOnTheConsole) {
    const std::string gone = dataDir() + "/not-there";
    {
        LogWriter w(gone);
        w.Log(LogTags::Common, "dropped", nullptr, 3);
        w.Stop();
    }
    EXPECT_TRUE(m_log->Contains("Cannot create streamWriter : "));
    EXPECT_FALSE(fs::exists(gone)) << "the writer must not make the data folder itself";
}

TEST_F(LogWriterTest, NativeLogsCaptureWarningsAndErrorsOnly) {
    auto w = std::make_shared<LogWriter>(dataDir());
    w->EnableNativeLogs();
    // A second registration would write each captured message twice and break the count of five.
    w->EnableNativeLogs();  // once only
    engine::Debug::Log("plain message");
    engine::Debug::LogWarning("engine warning {0}");
    // An assert is written at level Log, and its second text follows on a line of its own without
    // a stamp.
    engine::Debug::Write(engine::LogType::Assert, "assertion", "at somewhere");
    engine::Debug::LogException("boom", "Root/Child");
    w->Stop();
    auto lines = ReadLines(Working());
    std::vector<std::string> bodies;
    for (auto& l : lines) bodies.push_back(Body(l).empty() ? l : Body(l));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(Body(lines[0]), "Warning | LogManager:engine warning {0}");
    EXPECT_EQ(Body(lines[1]), "Log | LogManager:assertion");
    EXPECT_EQ(lines[2], "at somewhere");
    EXPECT_EQ(Body(lines[3]), "Exception | LogManager:boom");
    EXPECT_EQ(lines[4], "Root/Child");
}

}  // namespace
