/*
 * Builds and tears down the surroundings of a test: a random-named temporary folder, a locked
 * record of console messages, and a headless engine host that takes the folder as its data
 * directory. SetUp attaches the record before it creates the host, and TearDown reads the record
 * before it lets it go. The recorder's methods share one mutex, since messages may come from
 * several threads.
 */
#include "support/EngineTest.h"

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/StaticState.h"

namespace testing_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    fs::path base = fs::temp_directory_path() / ("tamrik-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(base);
    m_path = base.string();
}

TempDir::~TempDir() {
    // With an error code, remove_all does not throw on a file system error, which from a
    // destructor would end the process.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

LogCapture::LogCapture() {
    // Registered in the body, when the mutex, the start time and the list already exist, as a
    // message may arrive at once.
    m_handler = engine::Debug::AddHandler([this](const std::string& m, const std::string&, engine::LogType t) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({t, m, std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count()});
    });
}
LogCapture::~LogCapture() { engine::Debug::RemoveHandler(m_handler); }

std::vector<std::string> LogCapture::messages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (auto& l : m_lines) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(const std::string& needle) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& l : m_lines)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(engine::LogType type) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (auto& l : m_lines) n += l.type == type ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

std::string LogCapture::Tail(size_t count) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string out;
    char at[32];
    // With 70 lines and a count of 60 it starts at 10; with 5 lines it starts at 0, as the
    // unsigned subtraction would wrap.
    for (size_t i = m_lines.size() > count ? m_lines.size() - count : 0; i < m_lines.size(); ++i) {
        std::snprintf(at, sizeof at, "%8.3f ", m_lines[i].at);
        out += at + m_lines[i].text + "\n";
    }
    return out;
}

engine::EngineConfig EngineTest::Config() {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = m_dir.path();
    return cfg;
}

void EngineTest::SetUp() {
    engine::Debug::SetConsoleEnabled(false);
    m_log = std::make_unique<LogCapture>();
    m_host = std::make_unique<engine::HeadlessHost>(Config());
    // Every class-wide value of the game back to its start, as in a new process.
    engine::StaticState::ResetAll();
}

void EngineTest::TearDown() {
    if (HasFailure() && m_log)
        std::fprintf(stderr, "The engine's last log lines (real seconds since the test began):\n%s", m_log->Tail(60).c_str());
    // Every class-wide value back (the resources' overrides and folder too), so that nothing a
    // test set reaches the next one.
    engine::StaticState::ResetAll();
    m_host.reset();
    m_log.reset();
    engine::Debug::SetConsoleEnabled(true);
}

void EngineTest::Restart() {
    // Frees the old host first: the assignment alone would build the new one while the old one
    // still existed.
    m_host.reset();
    m_host = std::make_unique<engine::HeadlessHost>(Config());
}

}  // namespace testing_support
