#include "engine/Debug.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct State {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::Handler>> handlers;
    int nextId = 1;
    // Writes whose handlers are being called (outside the lock) and the wake-up for a removal
    // waiting for them: a handler removed is never called after its removal returns.
    int calling = 0;
    std::condition_variable idle;
    std::atomic<bool> console{true};
    std::atomic<bool> verbose{false};
};
State& state() {
    static State s;
    return s;
}
thread_local bool t_inHandler = false;

const char* TypeName(LogType t) {
    switch (t) {
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
        default: return "Error";
    }
}
}  // namespace

void Debug::Log(const std::string& m) { Write(LogType::Log, m); }
void Debug::LogWarning(const std::string& m) { Write(LogType::Warning, m); }
void Debug::LogError(const std::string& m) { Write(LogType::Error, m); }
void Debug::LogException(const std::string& what, const std::string& where) { Write(LogType::Exception, what, where); }

void Debug::Write(LogType type, const std::string& message, const std::string& stack) {
    State& s = state();
    bool print = s.console.load() && (type != LogType::Log || s.verbose.load());
    if (print) {
        std::lock_guard<std::mutex> lock(s.mutex);
        std::fprintf(stderr, "[%s] %s%s%s\n", TypeName(type), message.c_str(), stack.empty() ? "" : "\n  at ",
                     stack.c_str());
    }
    if (t_inHandler) return;  // a handler that logs must not recurse into itself
    std::vector<Handler> copy;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.handlers.empty()) return;
        for (auto& h : s.handlers) copy.push_back(h.second);
        ++s.calling;
    }
    t_inHandler = true;
    for (auto& h : copy) {
        try {
            h(message, stack, type);
        } catch (...) {
        }
    }
    t_inHandler = false;
    copy.clear();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (--s.calling == 0) s.idle.notify_all();
    }
}

int Debug::AddHandler(Handler handler) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.handlers.emplace_back(id, std::move(handler));
    return id;
}

void Debug::RemoveHandler(int id) {
    State& s = state();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (auto it = s.handlers.begin(); it != s.handlers.end(); ++it)
        if (it->first == id) {
            s.handlers.erase(it);
            break;
        }
    // Another thread may be calling a copy of it right now (a log line of a background
    // thread): its owner may go once that call is over. A handler removing one from inside a
    // call would wait for itself, so it does not wait.
    if (!t_inHandler) s.idle.wait(lock, [&s] { return s.calling == 0; });
}

void Debug::SetConsoleEnabled(bool enabled) { state().console = enabled; }
bool Debug::ConsoleEnabled() { return state().console; }
void Debug::SetConsoleVerbose(bool verbose) { state().verbose = verbose; }

}  // namespace engine
