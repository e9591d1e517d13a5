// Tagged logging of the whole game: LogManager::Debug / Warning / Error(tag, format, args...).
// A call with arguments fills the format ("{0}" items); a call without arguments writes the
// format text unchanged, so outside text passed alone is never read as a format. Lines go,
// stamped in UTC, to "tamrik.log" in the data folder through the writer thread (or to the
// engine console while LogToConsole is set). Callable from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Format.h"
#include "core/LogTags.h"
#include "core/upload/UploadCallbacks.h"
#include "engine/StaticState.h"

namespace tamrik {

class LogWriter;

class LogManager {
public:
    // Log levels as integers: Error 0, Assert 1, Warning 2, Log 3, Exception 4.
    enum Level : int { LevelError = 0, LevelAssert = 1, LevelWarning = 2, LevelLog = 3, LevelException = 4 };

    // A format whose items do not match the arguments throws std::invalid_argument and
    // nothing is logged.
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

    // args null: the format is written unchanged. The file path fills the format only when
    // there is at least one argument; the console path fills it for any list, even empty.
    static void Log(LogTags tag, const std::string& format, const std::vector<FormatArg>* args, int level);

    // When false nothing is logged and no manager is made.
    static std::atomic<bool> Enabled;
    static bool LogToConsole();
    static void SetLogToConsole(bool value);
    // Logging on, to the log file.
    static void ResetStatics();
    // Captures the engine console's warnings and errors into the log file.
    static void EnableNativeLogs();
    // Positive values replace the writer's 1000 ms; others are ignored.
    static void SetAutoSaveInterval(int milliseconds);
    // Deletes the log files and starts a new manager (banner, then "LogManager is reset.").
    static void Reset();
    // Writes every line queued so far, closes the file and ends the writer thread; a later
    // log call starts a writer again (in the same file, without a second banner). Runs by
    // itself when the application quits and when the process exits.
    static void Quit();
    // Blocks until every line queued so far is written (uploads and tests).
    static void Flush();
    // The name a line shows for a tag.
    static std::string TagName(LogTags tag);

    // Log upload (core/upload/LogManagerUpload.cpp). Both report on the main thread, at the
    // first look of their adapter after the worker is done; failure before any work is
    // reported at once. A mail goes at most once per clock hour unless forced.
    static void SendMailAsync(const std::string& subjectPart, const std::string& bodyPart, SendMailComplete callback,
                              bool force);
    static void CompressAsync(CompressComplete callback);
    // The manager's writer, made on demand; none while logging is off or it cannot be made.
    static std::shared_ptr<LogWriter> Writer();

    // The settings-store text "last_send_log_file_time" (empty when absent); none deletes it.
    static std::string LastSendLogFileTime();
    static void SetLastSendLogFileTime(const std::optional<std::string>& value);

    // Longest format text kept, in UTF-16 units; the cut is made before the arguments go in.
    static constexpr size_t kMaxFormatLength = 7500;

private:
    static void Dispatch(LogTags tag, const std::string& format, bool hasArgs, std::vector<FormatArg> args, int level) {
        Log(tag, format, hasArgs ? &args : nullptr, level);
    }
};

TAMRIK_RESET_STATICS(LogManager);

}  // namespace tamrik
