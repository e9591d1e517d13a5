#include "core/LogManager.h"

#include <cstdlib>
#include <memory>
#include <mutex>

#include "core/LogWriter.h"
#include "core/Utf16.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/MainThread.h"
#include "engine/SettingsStore.h"

namespace tamrik {

std::atomic<bool> LogManager::Enabled{true};

namespace {

const char* const kLastSendLogFileTimeKey = "last_send_log_file_time";

std::atomic<bool> g_toConsole{false};
std::mutex g_creationLock;                // guards g_instance
std::shared_ptr<LogWriter> g_instance;
std::atomic<bool> g_quitHooked{false};
std::atomic<bool> g_exitHooked{false};
std::string g_bannerFolder;               // the folder whose file last got the banner (under the lock)

void HookQuit() {
    // The engine raises `quitting` on the main thread; the writer then empties its queue so no
    // line is lost when the process ends.
    bool expected = false;
    if (!g_quitHooked.compare_exchange_strong(expected, true)) return;
    auto subscribe = [] { engine::Application::quitting.Add(&g_quitHooked, [] { LogManager::Quit(); }); };
    if (engine::MainThread::IsMainThread()) subscribe();
    else engine::MainThread::post(subscribe);
}

void HookExit() {
    bool expected = false;
    if (!g_exitHooked.compare_exchange_strong(expected, true)) return;
    // Make sure the engine console outlives the exit handler that may still report to it.
    engine::Debug::ConsoleEnabled();
    std::atexit([] { LogManager::Quit(); });
}

// The manager's writer, made on first use; none while logging is off or it cannot be made.
std::shared_ptr<LogWriter> EnsureInstance() {
    if (!LogManager::Enabled.load()) return nullptr;
    std::shared_ptr<LogWriter> stale;  // stopped once the lock is let go
    std::lock_guard<std::mutex> lock(g_creationLock);
    if (g_instance) {
        // A writer made for a line logged after the engine quit keeps the old data folder's
        // file; once an engine runs on another folder, that folder gets a writer of its own.
        // The folder only changes on the main thread, so only there is it compared.
        if (!engine::MainThread::IsMainThread()) return g_instance;
        const std::string& now = engine::Application::persistentDataPath();
        if (now.empty() || g_instance->file().dataFolder() == now) return g_instance;
        stale = std::exchange(g_instance, nullptr);
    }
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) return nullptr;
    try {
        auto writer = std::make_shared<LogWriter>(folder);
        // A writer made again after Quit (lines logged while the game shuts down) goes on in
        // the same file without a second banner.
        if (folder != g_bannerFolder) {
            for (const char* banner : {"", "**************************************************",
                                       "***********   LOG MANAGER IS INITED   ************",
                                       "**************************************************", ""})
                writer->Log(LogTags::LogManager, banner, nullptr, LogManager::LevelLog);
            g_bannerFolder = folder;
        }
        g_instance = writer;
        HookQuit();
        HookExit();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error on initing LogManager:") + e.what());
    }
    return g_instance;
}

std::shared_ptr<LogWriter> TakeInstance() {
    std::lock_guard<std::mutex> lock(g_creationLock);
    return std::exchange(g_instance, nullptr);
}

std::shared_ptr<LogWriter> CurrentInstance() {
    std::lock_guard<std::mutex> lock(g_creationLock);
    return g_instance;
}

void ToConsole(LogTags tag, const std::string& format, const std::vector<FormatArg>* args, int level) {
    std::string text = LogWriter::TagName(tag) + ":" + format;
    if (args) text = FormatWith(text, *args);
    engine::LogType type = level == LogManager::LevelLog       ? engine::LogType::Log
                           : level == LogManager::LevelWarning ? engine::LogType::Warning
                                                               : engine::LogType::Error;
    engine::Debug::Write(type, text);
}

}  // namespace

void LogManager::Log(LogTags tag, const std::string& format, const std::vector<FormatArg>* args, int level) {
    if (!Enabled.load()) return;
    std::shared_ptr<LogWriter> writer = EnsureInstance();
    const bool cut = format.size() > kMaxFormatLength;
    std::string shortened;
    if (cut) shortened = std::string(Utf16Prefix(format, kMaxFormatLength));
    const std::string& text = cut ? shortened : format;
    if (!writer) {
        // No data folder yet (the engine is not started): the console keeps the line.
        if (Enabled.load() && engine::Application::persistentDataPath().empty()) ToConsole(tag, text, args, level);
        return;
    }
    if (!g_toConsole.load()) writer->Log(tag, text, args, level);
    else ToConsole(tag, text, args, level);
}

bool LogManager::LogToConsole() { return g_toConsole.load(); }
void LogManager::SetLogToConsole(bool v) { g_toConsole.store(v); }

void LogManager::ResetStatics() {
    Enabled.store(true);
    g_toConsole.store(false);
}

void LogManager::EnableNativeLogs() {
    if (auto w = EnsureInstance()) w->EnableNativeLogs();
}

void LogManager::SetAutoSaveInterval(int milliseconds) {
    if (auto w = EnsureInstance()) w->SetAutoSaveInterval(milliseconds);
}

void LogManager::Reset() {
    std::shared_ptr<LogWriter> old = CurrentInstance();
    if (!old) return;
    Enabled.store(false);
    old->DeleteLogFile();
    {
        std::lock_guard<std::mutex> lock(g_creationLock);
        if (g_instance == old) g_instance.reset();
        g_bannerFolder.clear();
    }
    old.reset();
    Enabled.store(true);
    EnsureInstance();
    Debug(LogTags::LogManager, "LogManager is reset.");
}

void LogManager::Quit() {
    if (std::shared_ptr<LogWriter> w = TakeInstance()) w->Stop();
}

void LogManager::Flush() {
    if (std::shared_ptr<LogWriter> w = CurrentInstance()) w->Flush();
}

std::string LogManager::TagName(LogTags tag) { return LogWriter::TagName(tag); }

std::shared_ptr<LogWriter> LogManager::Writer() { return EnsureInstance(); }

std::string LogManager::LastSendLogFileTime() { return engine::SettingsStore::GetString(kLastSendLogFileTimeKey, ""); }

void LogManager::SetLastSendLogFileTime(const std::optional<std::string>& value) {
    if (!value) engine::SettingsStore::DeleteKey(kLastSendLogFileTimeKey);
    else engine::SettingsStore::SetString(kLastSendLogFileTimeKey, *value);
}

}  // namespace tamrik
