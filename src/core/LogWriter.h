// The log writer: callers on any thread queue finished lines under the writer's lock; a
// thread of its own swaps the queue out and writes it to the log file when 100 lines wait or
// after at most the auto-save interval (1000 ms). Callers never wait for the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/Format.h"
#include "core/LogFile.h"
#include "core/LogTags.h"

namespace tamrik {

class LogWriter : public std::enable_shared_from_this<LogWriter> {
public:
    static constexpr int kFlushThreshold = 100;
    static constexpr int kDefaultAutoSaveInterval = 1000;

    // Starts the writer thread on the log file of `dataFolder`.
    explicit LogWriter(const std::string& dataFolder);
    // Writes what is queued, closes the file and ends the thread.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Queues one line: "dd-MM-yyyy | HH:mm:ss.fff | Level | Tag:message" in UTC. The message
    // is the format filled with `args` when there is at least one argument, else the format
    // unchanged. A format that does not match its arguments throws and queues nothing.
    void Log(LogTags tag, std::string_view format, const std::vector<FormatArg>* args, int level);
    // Captures the engine console's warnings and errors into the file (once). Only for a
    // writer owned by a shared_ptr.
    void EnableNativeLogs();
    // Positive values only; others are ignored.
    void SetAutoSaveInterval(int milliseconds);
    int autoSaveInterval() const { return m_autoSaveInterval.load(); }

    // Asks the thread to end: it writes everything queued, closes the file and stops.
    void Terminate();
    // Terminate, then wait until the thread has ended.
    void Stop();
    bool running() const { return m_running.load(); }
    // Ends the thread without writing what waits, then deletes the working and archived file.
    void DeleteLogFile();
    // Blocks until every line queued before the call has been handed to the file.
    void Flush();

    LogFile& file() { return m_file; }

    static const std::string& TagName(LogTags tag);
    static const char* LevelName(int level);
    // "dd-MM-yyyy | HH:mm:ss.fff" of an instant in UTC microseconds since the epoch.
    static void AppendStamp(std::string& out, int64_t utcMicros);

private:
    void WriterLoop();
    void OnEngineLogMessage(const std::string& message, const std::string& stack, int type);

    std::mutex m_syncRoot;
    std::condition_variable m_pulse;   // wakes the writer
    std::condition_variable m_written; // wakes Flush callers
    std::vector<std::string> m_incoming;
    std::atomic<bool> m_running{true};
    std::atomic<int> m_autoSaveInterval{kDefaultAutoSaveInterval};
    bool m_dropPending = false;
    bool m_threadEnded = false;
    uint64_t m_flushTickets = 0;  // Flush requests made
    uint64_t m_flushServed = 0;   // requests whose lines have been handed to the file
    std::atomic<bool> m_callbacksRegistered{false};
    int m_nativeHandler = 0;
    LogFile m_file;
    std::thread m_thread;
};

}  // namespace tamrik
