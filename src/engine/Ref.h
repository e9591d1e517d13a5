// A reference to an engine object that tests false once its target is destroyed, though the
// reference itself is kept. The liveness test is atomic and may be made from any thread;
// everything else about the target is main-thread only.
#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when code reaches through a reference whose target is gone.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using AliveToken = std::shared_ptr<std::atomic<bool>>;

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_ptr(o.m_ptr), m_alive(o.m_alive) {}

    Ref& operator=(T* p) { Reset(p); return *this; }
    Ref& operator=(std::nullptr_t) { m_ptr = nullptr; m_alive.reset(); return *this; }

    // The target while it lives, else null.
    T* get() const { return (m_ptr && m_alive && m_alive->load(std::memory_order_acquire)) ? m_ptr : nullptr; }
    bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReferenceError("The object of type " + std::string(typeid(T).name()) + " has been destroyed or was never set");
        return p;
    }
    T& operator*() const { return *operator->(); }

    // Same target (dead or alive), the way object references compare.
    bool SameTarget(const Ref& o) const { return m_ptr == o.m_ptr; }
    // Raw pointer even when dead; only for identity comparisons.
    const void* identity() const { return m_ptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <typename U>
    friend class Ref;
    void Reset(T* p);
    T* m_ptr = nullptr;
    AliveToken m_alive;
};

}  // namespace engine
