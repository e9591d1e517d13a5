// The ordered container of the ball-chain model: a doubly linked list whose every change and
// search holds a re-entrant lock of the list. Count, First and Last read without the lock.
// Nodes are shared objects: a caller may keep one (the hit ball's node, say) after it has left
// its list, and a removed node can be added to another list as it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tamrik {

template <typename T>
class WLinkedList;

// Memory for list nodes: freed blocks are kept on a list of the freeing thread and handed out
// again, so that the chains rebuilt every tick do not go to the general allocator per ball.
// The kept lists have no destructor and are left to the process's end.
template <typename T>
struct WNodeAllocator {
    using value_type = T;
    WNodeAllocator() = default;
    template <typename U>
    WNodeAllocator(const WNodeAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
        if (Free* f = head) {
            head = f->next;
            --kept;
            return reinterpret_cast<T*>(f);
        }
        return static_cast<T*>(::operator new(sizeof(T) < sizeof(Free) ? sizeof(Free) : sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1 || kept >= kKeep) {
            ::operator delete(p);
            return;
        }
        Free* f = reinterpret_cast<Free*>(p);
        f->next = head;
        head = f;
        ++kept;
    }
    template <typename U>
    bool operator==(const WNodeAllocator<U>&) const { return true; }

private:
    struct Free {
        Free* next;
    };
    static constexpr std::size_t kKeep = 8192;
    static inline thread_local Free* head = nullptr;
    static inline thread_local std::size_t kept = 0;
};

template <typename T>
class WLinkedListNode : public std::enable_shared_from_this<WLinkedListNode<T>> {
public:
    explicit WLinkedListNode(T value) : Value(std::move(value)) {}
    WLinkedListNode(const WLinkedListNode&) = delete;
    WLinkedListNode& operator=(const WLinkedListNode&) = delete;

    T Value;

    WLinkedListNode* Next() const { return m_next; }
    WLinkedListNode* Previous() const { return m_prev; }
    // The list holding the node, or none once it was removed.
    WLinkedList<T>* List() const { return m_list; }

private:
    friend class WLinkedList<T>;
    WLinkedListNode* m_next = nullptr;
    WLinkedListNode* m_prev = nullptr;
    WLinkedList<T>* m_list = nullptr;
    std::shared_ptr<WLinkedListNode> m_hold;  // keeps the node alive while it is in a list
};

template <typename T>
class WLinkedList {
public:
    using Node = WLinkedListNode<T>;
    using NodePtr = std::shared_ptr<Node>;

    static NodePtr MakeNode(T item) { return std::allocate_shared<Node>(WNodeAllocator<Node>(), std::move(item)); }

    WLinkedList() = default;
    WLinkedList(const WLinkedList&) = delete;
    WLinkedList& operator=(const WLinkedList&) = delete;
    virtual ~WLinkedList() { DetachAll(); }

    virtual bool Contains(const T& item) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return FindUnlocked(item) != nullptr;
    }

    virtual void AddLast(T item) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        LinkLast(MakeNode(std::move(item)));
    }

    virtual std::vector<T> ToList() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return Items();
    }

    virtual NodePtr AddBefore(const NodePtr& node, T item) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        CheckOwned(node);
        NodePtr n = MakeNode(std::move(item));
        LinkBefore(node.get(), n);
        return n;
    }

    virtual void AddFirst(const NodePtr& node) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        CheckDetached(node);
        LinkFirst(node);
    }

    virtual NodePtr RemoveFirst() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_head) throw std::logic_error("The list is empty.");
        return Unlink(m_head);
    }

    virtual void Clear() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        DetachAll();
    }

    virtual void AddFirst(T item) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        LinkFirst(MakeNode(std::move(item)));
    }

    virtual void AddLast(const NodePtr& node) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        CheckDetached(node);
        LinkLast(node);
    }

    virtual NodePtr Find(const T& item) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        Node* n = FindUnlocked(item);
        return n ? n->shared_from_this() : nullptr;
    }

    virtual std::vector<T> ToArray() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        return Items();
    }

    virtual NodePtr AddAfter(const NodePtr& node, T item) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        CheckOwned(node);
        NodePtr n = MakeNode(std::move(item));
        if (node->m_next) LinkBefore(node->m_next, n);
        else LinkLast(n);
        return n;
    }

    virtual bool Remove(const T& item) {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        Node* n = FindUnlocked(item);
        if (!n) return false;
        Unlink(n);
        return true;
    }

    // Moves the run of nodes from `first` to `last` (in order, both in this list) to the end of
    // `to` as they are: no node is made or freed, whatever the run's length. Both locks are held.
    // The derived lists' own AddLast steps are not run: the caller does what they would.
    void MoveRunTo(Node* first, Node* last, WLinkedList& to) {
        MoveRunTo(first, last, to, [](Node*) {});
    }
    // The same, calling `each` on every node moved, in order, in the walk that moves it.
    template <typename Each>
    void MoveRunTo(Node* first, Node* last, WLinkedList& to, Each&& each) {
        if (!first || !last) throw std::invalid_argument("The node is missing.");
        if (&to == this) throw std::logic_error("A run cannot move into its own list.");
        std::unique_lock<std::recursive_mutex> mine(m_lock, std::defer_lock);
        std::unique_lock<std::recursive_mutex> theirs(to.m_lock, std::defer_lock);
        std::lock(mine, theirs);
        int moved = 0;
        for (Node* n = first;; n = n->m_next) {
            if (!n || n->m_list != this) throw std::logic_error("The run does not belong to this list.");
            ++moved;
            if (n == last) break;
        }
        for (Node* n = first; n != last->m_next; n = n->m_next) {
            n->m_list = &to;
            each(n);
        }
        if (first->m_prev) first->m_prev->m_next = last->m_next;
        else m_head = last->m_next;
        if (last->m_next) last->m_next->m_prev = first->m_prev;
        else m_tail = first->m_prev;
        m_count -= moved;
        ++m_version;
        ++to.m_version;
        first->m_prev = to.m_tail;
        last->m_next = nullptr;
        if (to.m_tail) to.m_tail->m_next = first;
        else to.m_head = first;
        to.m_tail = last;
        to.m_count += moved;
    }

    // Moves every node of this list to the end of `to` as it is, calling `each` on every node
    // moved, in order; like MoveRunTo, with the whole list as the run and one walk over it.
    template <typename Each>
    void MoveAllTo(WLinkedList& to, Each&& each) {
        if (&to == this) throw std::logic_error("A list cannot move into itself.");
        std::unique_lock<std::recursive_mutex> mine(m_lock, std::defer_lock);
        std::unique_lock<std::recursive_mutex> theirs(to.m_lock, std::defer_lock);
        std::lock(mine, theirs);
        if (!m_head) return;
        for (Node* n = m_head; n; n = n->m_next) {
            n->m_list = &to;
            each(n);
        }
        m_head->m_prev = to.m_tail;
        if (to.m_tail) to.m_tail->m_next = m_head;
        else to.m_head = m_head;
        to.m_tail = m_tail;
        to.m_count += m_count;
        m_head = m_tail = nullptr;
        m_count = 0;
        ++m_version;
        ++to.m_version;
    }

    virtual NodePtr RemoveLast() {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_tail) throw std::logic_error("The list is empty.");
        return Unlink(m_tail);
    }

    // Lock-free reads.
    int Count() const { return m_count; }
    // Grows with every change of the list's nodes or their order, so that what was made from
    // the list can tell whether it still holds.
    std::uint64_t Version() const { return m_version; }
    Node* First() const { return m_head; }
    Node* Last() const { return m_tail; }

protected:
    // Held by operations of derived classes that change several lists in one step.
    std::recursive_mutex& Lock() { return m_lock; }

private:
    void CheckDetached(const NodePtr& node) const {
        if (!node) throw std::invalid_argument("The node is missing.");
        if (node->m_list) throw std::logic_error("The node already belongs to a list.");
    }
    void CheckOwned(const NodePtr& node) const {
        if (!node) throw std::invalid_argument("The node is missing.");
        if (node->m_list != this) throw std::logic_error("The node does not belong to this list.");
    }
    Node* FindUnlocked(const T& item) const {
        for (Node* n = m_head; n; n = n->m_next)
            if (n->Value == item) return n;
        return nullptr;
    }
    std::vector<T> Items() const {
        std::vector<T> out;
        out.reserve(static_cast<size_t>(m_count));
        for (Node* n = m_head; n; n = n->m_next) out.push_back(n->Value);
        return out;
    }
    void Adopt(const NodePtr& n) {
        n->m_list = this;
        n->m_hold = n;
        ++m_count;
        ++m_version;
    }
    void LinkFirst(const NodePtr& n) {
        Adopt(n);
        n->m_prev = nullptr;
        n->m_next = m_head;
        if (m_head) m_head->m_prev = n.get();
        else m_tail = n.get();
        m_head = n.get();
    }
    void LinkLast(const NodePtr& n) {
        Adopt(n);
        n->m_next = nullptr;
        n->m_prev = m_tail;
        if (m_tail) m_tail->m_next = n.get();
        else m_head = n.get();
        m_tail = n.get();
    }
    void LinkBefore(Node* at, const NodePtr& n) {
        Adopt(n);
        n->m_next = at;
        n->m_prev = at->m_prev;
        if (at->m_prev) at->m_prev->m_next = n.get();
        else m_head = n.get();
        at->m_prev = n.get();
    }
    NodePtr Unlink(Node* n) {
        NodePtr keep = std::move(n->m_hold);
        if (n->m_prev) n->m_prev->m_next = n->m_next;
        else m_head = n->m_next;
        if (n->m_next) n->m_next->m_prev = n->m_prev;
        else m_tail = n->m_prev;
        n->m_next = n->m_prev = nullptr;
        n->m_list = nullptr;
        --m_count;
        ++m_version;
        return keep;
    }
    void DetachAll() {
        Node* n = m_head;
        m_head = m_tail = nullptr;
        m_count = 0;
        ++m_version;
        while (n) {
            Node* next = n->m_next;
            n->m_next = n->m_prev = nullptr;
            n->m_list = nullptr;
            NodePtr drop = std::move(n->m_hold);  // may free n
            n = next;
        }
    }

    std::recursive_mutex m_lock;
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
    std::uint64_t m_version = 0;
};

}  // namespace tamrik
