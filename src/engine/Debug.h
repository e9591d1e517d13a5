// The engine's console: messages of the engine itself and of code that logs without a tag.
// Safe to call from any thread. Handlers see every message (the game's logger captures them).
#pragma once

#include <functional>
#include <string>

namespace engine {

// Message types, numbered as the game's logger expects them.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void LogException(const std::string& what, const std::string& where = {});
    static void Write(LogType type, const std::string& message, const std::string& stack = {});

    using Handler = std::function<void(const std::string& message, const std::string& stack, LogType type)>;
    // Returns an id for RemoveHandler. Handlers are called on the logging thread.
    static int AddHandler(Handler handler);
    // Returns once no other thread is still calling it.
    static void RemoveHandler(int id);

    // Console printing: stderr by default; tests and benchmarks may silence it.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
    // Messages below this type's severity are not printed (Error is most severe).
    static void SetConsoleVerbose(bool verbose);
};

}  // namespace engine
