// A multicast event whose subscription may be changed from any thread. A raise calls the
// handlers as they were when it began, in subscription order, outside the lock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace tamrik {

// The list is never edited in place. Add and Remove copy it, change the copy and swap the pointer
// under the mutex, so a raise still holding the earlier list can go on reading it unlocked.
template <typename... Args>
class SafeEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    Token Add(Handler h) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto list = std::make_shared<List>(m_list ? *m_list : List{});
        // The counter goes up before use, so the first token is 1, and a removed token is not
        // handed out again.
        list->push_back({++m_next, std::move(h)});
        m_list = std::move(list);
        return m_next;
    }
    // False for an unknown or already removed token. A raise that has begun may still call the
    // removed handler from its snapshot.
    bool Remove(Token token) {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_list) return false;
        for (size_t i = m_list->size(); i-- > 0;)
            if ((*m_list)[i].token == token) {
                auto list = std::make_shared<List>(*m_list);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(list);
                return true;
            }
        return false;
    }
    bool empty() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_list || m_list->empty();
    }
    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot;
        {
            // The lock covers only the pointer copy. A handler may therefore call Add, Remove or
            // Invoke on this event without deadlocking on the non-recursive mutex.
            std::lock_guard<std::mutex> lock(m_mutex);
            snapshot = m_list;
        }
        if (!snapshot) return;
        for (const auto& e : *snapshot) e.handler(args...);
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;
    mutable std::mutex m_mutex;
    std::shared_ptr<const List> m_list;
    Token m_next = 0;
};

}  // namespace tamrik
