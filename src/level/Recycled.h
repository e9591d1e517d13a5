// An allocator for objects of the level that are made and freed again many times a second (the
// chains rebuilt at the end of every tick that changed a path): a freed block is kept on a short
// list of its type and handed out again, so making the next one does not reach the heap. Made
// for `std::allocate_shared`, which asks it for one block holding the object and its counts.
// Main thread only, as the level is. The lists hold at most kKept blocks a type and are never
// emptied: what they keep is memory ready for reuse, not state of the game.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

// Under the address sanitizer every block goes back to the heap, so a chain used after it was
// freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define TAMRIK_RECYCLED_BLOCKS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMRIK_RECYCLED_BLOCKS 0
#endif
#endif
#ifndef TAMRIK_RECYCLED_BLOCKS
#define TAMRIK_RECYCLED_BLOCKS 1
#endif

namespace tamrik {

template <class T>
class RecycledAllocator {
public:
    using value_type = T;
    static constexpr int kKept = TAMRIK_RECYCLED_BLOCKS ? 64 : 0;

    RecycledAllocator() noexcept = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        Kept& kept = List();
        if (n == 1 && kept.head) {
            Block* b = kept.head;
            kept.head = b->next;
            --kept.count;
            return reinterpret_cast<T*>(b);
        }
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        Kept& kept = List();
        if (n == 1 && kept.count < kKept) {
            Block* b = reinterpret_cast<Block*>(p);
            b->next = kept.head;
            kept.head = b;
            ++kept.count;
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }

    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const RecycledAllocator<U>&) const noexcept { return false; }

private:
    static_assert(sizeof(T) >= sizeof(void*), "a kept block holds the next one's address");
    struct Block {
        Block* next;
    };
    // Trivially destructible, so it stays usable for objects freed while the program ends.
    struct Kept {
        Block* head;
        int count;
    };
    static Kept& List() {
        static Kept kept{nullptr, 0};
        return kept;
    }
};

// A shared object of type T made in a recycled block.
template <class T, class... Args>
std::shared_ptr<T> MakeRecycled(Args&&... args) {
    return std::allocate_shared<T>(RecycledAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace tamrik
