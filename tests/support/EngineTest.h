// Test fixture: a fresh headless engine per test, with its own temporary data folder, and a
// record of the engine console's messages.
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/EngineConfig.h"
#include "engine/HeadlessHost.h"

namespace testing_support {

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Records what the engine console is given (any thread).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> messages() const;
    bool Contains(const std::string& needle) const;
    int Count(engine::LogType type) const;
    void Clear();
    // The last `count` lines, each after the real time it came at (seconds since the capture
    // began): what a failed test prints, so that a failure seen only on a busy machine can be
    // read from the run's output.
    std::string Tail(size_t count) const;

private:
    struct Line {
        engine::LogType type;
        std::string text;
        double at;
    };
    int m_handler;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Restarts the engine on the same data folder (a new run of the game).
    void Restart();
    virtual engine::EngineConfig Config();

    engine::HeadlessHost& host() { return *m_host; }
    const std::string& dataDir() const { return m_dir.path(); }

    TempDir m_dir;
    std::unique_ptr<LogCapture> m_log;
    std::unique_ptr<engine::HeadlessHost> m_host;
};

}  // namespace testing_support
