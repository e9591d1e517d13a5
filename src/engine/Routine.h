// Routines: C++20 coroutines that co_yield waits, stepped by the engine at its resume points
// (or by any owner that drives them by hand, as the game's tasks do).
//
//   engine::Routine Blink() {
//       for (;;) { Toggle(); co_yield engine::WaitSeconds(0.5f); }
//   }
//   StartRoutine(Blink());
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

// The memory of routines' coroutine frames. A level starts short routines many times a second
// (a score label, the score bar, each explosion's effect), so a freed frame is kept on a short
// list of its size class and handed to the next frame of that class instead of going back to
// the heap. Safe from any thread; what the lists keep is memory ready for reuse, not state.
struct RoutineFrames {
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Whether freed frames are kept (not under the address sanitizer), and how many frames
    // handed out since start-up came from the kept lists (tests).
    static bool KeepsFrames();
    static std::uint64_t Reused();
};

// What a routine waits for before its next step.
struct Wait {
    enum class Kind : uint8_t {
        NextFrame,    // the next frame's resume point
        Frames,       // n frames later
        Seconds,      // n seconds of game (scaled) time
        RealSeconds,  // n seconds of real time
        FixedTick,    // right after the next fixed tick
        EndOfFrame,   // the end of this frame
        Until,        // checked at each resume point from the next frame on
        While,
        Nested,       // another routine, run to its end
    };
    Kind kind = Kind::NextFrame;
    int frames = 0;
    double seconds = 0.0;
    std::function<bool()> predicate;
    std::shared_ptr<Routine> nested;

    Wait() = default;
};

inline Wait WaitNextFrame() { return Wait{}; }
inline Wait WaitFrames(int n) { Wait w; w.kind = Wait::Kind::Frames; w.frames = n; return w; }
inline Wait WaitSeconds(double s) { Wait w; w.kind = Wait::Kind::Seconds; w.seconds = s; return w; }
inline Wait WaitRealSeconds(double s) { Wait w; w.kind = Wait::Kind::RealSeconds; w.seconds = s; return w; }
inline Wait WaitFixedTick() { Wait w; w.kind = Wait::Kind::FixedTick; return w; }
inline Wait WaitEndOfFrame() { Wait w; w.kind = Wait::Kind::EndOfFrame; return w; }
inline Wait WaitUntil(std::function<bool()> p) { Wait w; w.kind = Wait::Kind::Until; w.predicate = std::move(p); return w; }
inline Wait WaitWhile(std::function<bool()> p) { Wait w; w.kind = Wait::Kind::While; w.predicate = std::move(p); return w; }

class Routine {
public:
    struct promise_type {
        Wait current;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait w) {
            current = std::move(w);
            return {};
        }
        std::suspend_always yield_value(std::nullptr_t) {
            current = Wait{};
            return {};
        }
        std::suspend_always yield_value(Routine&& nested);
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return RoutineFrames::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Free(frame, size); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }

    // Runs the body to its next co_yield. False when the body has ended. An exception thrown
    // by the body ends the routine and is rethrown here.
    bool MoveNext() {
        if (done()) return false;
        m_handle.resume();
        if (m_handle.promise().error) {
            auto e = std::exchange(m_handle.promise().error, nullptr);
            Destroy();
            std::rethrow_exception(e);
        }
        return !m_handle.done();
    }

    // The wait the body yielded last.
    Wait& Current() { return m_handle.promise().current; }
    // Takes the last wait out of the routine (the nested routine of a Nested wait moves along).
    Wait TakeCurrent() { return std::move(m_handle.promise().current); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : m_handle(h) {}
    void Destroy() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    std::coroutine_handle<promise_type> m_handle;
};

inline std::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
    current = Wait{};
    current.kind = Wait::Kind::Nested;
    current.nested = std::make_shared<Routine>(std::move(nested));
    return {};
}

inline Wait WaitFor(Routine r) {
    Wait w;
    w.kind = Wait::Kind::Nested;
    w.nested = std::make_shared<Routine>(std::move(r));
    return w;
}

// Handle of a routine started on a component, for StopRoutine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
