// Multicast event: handlers run in the order added. A raise works on the handler list as it
// was when the raise began (adds and removals count from the next raise). Duplicates are kept;
// one removal drops the copy added last. A handler's exception ends the raise and reaches
// the raiser.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Handlers are identified by a token so that lambdas can be removed again.
    using Token = uint64_t;

    Token Add(Handler h) { return Add(nullptr, std::move(h)); }
    // A keyed handler can be removed by its key (usually the subscribing object), like a
    // delegate removed by its target: the copy added last goes first.
    Token Add(const void* key, Handler h) {
        Token t = ++m_next;
        auto list = std::make_shared<List>(m_list ? *m_list : List{});
        list->push_back(Entry{t, key, std::move(h)});
        m_list = std::move(list);
        return t;
    }
    Token operator+=(Handler h) { return Add(std::move(h)); }

    // Removes the handler added with this token.
    bool Remove(Token t) {
        return RemoveLast([t](const Entry& e) { return e.token == t; });
    }
    bool operator-=(Token t) { return Remove(t); }
    // Removes the last handler added with this key.
    bool RemoveKey(const void* key) {
        return RemoveLast([key](const Entry& e) { return e.key == key; });
    }
    // Removes every handler added with this key.
    void RemoveAllKey(const void* key) {
        while (RemoveKey(key)) {
        }
    }

    void Clear() { m_list.reset(); }
    bool empty() const { return !m_list || m_list->empty(); }
    size_t size() const { return m_list ? m_list->size() : 0; }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = m_list;  // adds/removals during the raise don't touch it
        if (!snapshot) return;
        for (const auto& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Token token;
        const void* key;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <typename Pred>
    bool RemoveLast(Pred pred) {
        if (!m_list) return false;
        for (size_t i = m_list->size(); i-- > 0;)
            if (pred((*m_list)[i])) {
                auto list = std::make_shared<List>(*m_list);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                m_list = std::move(list);
                return true;
            }
        return false;
    }
    std::shared_ptr<const List> m_list;
    Token m_next = 0;
};

}  // namespace engine
