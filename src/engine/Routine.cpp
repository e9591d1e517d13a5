#include "engine/Routine.h"

#include <atomic>
#include <new>

// Under the address sanitizer every frame goes back to the heap, so a frame used after it
// was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define TAMRIK_KEPT_FRAMES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMRIK_KEPT_FRAMES 0
#endif
#endif
#ifndef TAMRIK_KEPT_FRAMES
#define TAMRIK_KEPT_FRAMES 1
#endif

namespace engine {

namespace {
// Size classes of 64 bytes up to 2 KB; larger frames always come from the heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;
constexpr int kKeptPerClass = TAMRIK_KEPT_FRAMES ? 16 : 0;

struct Block {
    Block* next;
};

// Trivially destructible, so frames freed while the program ends still find their list.
struct Kept {
    std::atomic_flag busy;
    Block* head[kClasses];
    int count[kClasses];
    std::uint64_t reused;
};
constinit Kept g_kept{};

class Locked {
public:
    Locked() {
        while (g_kept.busy.test_and_set(std::memory_order_acquire)) {
        }
    }
    ~Locked() { g_kept.busy.clear(std::memory_order_release); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

// The class of a frame of `size` bytes, or kClasses when it has none.
std::size_t ClassOf(std::size_t size) {
    const std::size_t c = (size + kClassBytes - 1) / kClassBytes;
    return c >= 1 && c <= kClasses ? c - 1 : kClasses;
}
}  // namespace

void* RoutineFrames::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c == kClasses) return ::operator new(size);
    {
        Locked lock;
        if (Block* b = g_kept.head[c]) {
            g_kept.head[c] = b->next;
            --g_kept.count[c];
            ++g_kept.reused;
            return b;
        }
    }
    // Every frame of a class is as large as the class, so any kept block fits any frame of it.
    return ::operator new((c + 1) * kClassBytes);
}

void RoutineFrames::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = ClassOf(size);
    if (c == kClasses) {
        ::operator delete(frame);
        return;
    }
    {
        Locked lock;
        if (g_kept.count[c] < kKeptPerClass) {
            Block* b = static_cast<Block*>(frame);
            b->next = g_kept.head[c];
            g_kept.head[c] = b;
            ++g_kept.count[c];
            return;
        }
    }
    ::operator delete(frame);
}

bool RoutineFrames::KeepsFrames() { return kKeptPerClass > 0; }

std::uint64_t RoutineFrames::Reused() {
    Locked lock;
    return g_kept.reused;
}

}  // namespace engine
