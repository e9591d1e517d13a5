#include "core/LogManager.h"

#include "engine/Debug.h"

namespace tamrik {

// First light: lines go to the engine console until the file writer is in place.
bool LogManager::Enabled = true;
namespace {
bool g_toConsole = true;
}

bool LogManager::LogToConsole() { return g_toConsole; }
void LogManager::SetLogToConsole(bool v) { g_toConsole = v; }
void LogManager::EnableNativeLogs() {}
void LogManager::SetAutoSaveInterval(int) {}
void LogManager::Reset() {}
void LogManager::Quit() {}
std::string LogManager::TagName(LogTags tag) { return std::to_string(int(tag)); }

void LogManager::Log(LogTags tag, const std::string& format, const std::vector<FormatArg>* args, int level) {
    if (!Enabled) return;
    std::string text = format.substr(0, 7500);
    if (args) {
        try {
            text = FormatWith(text, *args);
        } catch (const std::exception&) {
        }
    }
    engine::Debug::Write(static_cast<engine::LogType>(level), TagName(tag) + ":" + text);
}

}  // namespace tamrik
