#include "support/EngineTest.h"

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
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

LogCapture::LogCapture() {
    m_handler = engine::Debug::AddHandler([this](const std::string& m, const std::string&, engine::LogType t) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.emplace_back(t, m);
    });
}
LogCapture::~LogCapture() { engine::Debug::RemoveHandler(m_handler); }

std::vector<std::string> LogCapture::messages() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    for (auto& l : m_lines) out.push_back(l.second);
    return out;
}

bool LogCapture::Contains(const std::string& needle) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& l : m_lines)
        if (l.second.find(needle) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(engine::LogType type) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (auto& l : m_lines) n += l.first == type ? 1 : 0;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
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
    // Every class-wide value back (the resources' overrides and folder too), so that nothing a
    // test set reaches the next one.
    engine::StaticState::ResetAll();
    m_host.reset();
    m_log.reset();
    engine::Debug::SetConsoleEnabled(true);
}

void EngineTest::Restart() {
    m_host.reset();
    m_host = std::make_unique<engine::HeadlessHost>(Config());
}

}  // namespace testing_support
