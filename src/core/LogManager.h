// Tagged logging of the whole game: LogManager::Debug / Warning / Error(tag, format, args...).
// A call with arguments fills the format ("{0}" items); a call without arguments writes the
// format text unchanged, so outside text passed alone is never read as a format.
#pragma once

#include <string>
#include <vector>

#include "core/Format.h"
#include "core/LogTags.h"

namespace tamrik {

class LogManager {
public:
    // Log levels as integers: Error 0, Assert 1, Warning 2, Log 3, Exception 4.
    enum Level : int { LevelError = 0, LevelAssert = 1, LevelWarning = 2, LevelLog = 3, LevelException = 4 };

    template <typename... A>
    static void Debug(LogTags tag, const std::string& format, A&&... args) {
        Dispatch(tag, format, sizeof...(A) > 0, {FormatArg(std::forward<A>(args))...}, LevelLog);
    }
    template <typename... A>
    static void Warning(LogTags tag, const std::string& format, A&&... args) {
        Dispatch(tag, format, sizeof...(A) > 0, {FormatArg(std::forward<A>(args))...}, LevelWarning);
    }
    template <typename... A>
    static void Error(LogTags tag, const std::string& format, A&&... args) {
        Dispatch(tag, format, sizeof...(A) > 0, {FormatArg(std::forward<A>(args))...}, LevelError);
    }

    // hasArgs false: the format is written unchanged.
    static void Log(LogTags tag, const std::string& format, const std::vector<FormatArg>* args, int level);

    static bool Enabled;
    static bool LogToConsole();
    static void SetLogToConsole(bool value);
    static void EnableNativeLogs();
    static void SetAutoSaveInterval(int milliseconds);
    static void Reset();
    static void Quit();
    // The name a line shows for a tag.
    static std::string TagName(LogTags tag);

private:
    static void Dispatch(LogTags tag, const std::string& format, bool hasArgs, std::vector<FormatArg> args, int level) {
        Log(tag, format, hasArgs ? &args : nullptr, level);
    }
};

}  // namespace tamrik
