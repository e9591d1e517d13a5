// A ball's link to the chain it lies in. Every live chain holds a place in one table; a link
// names the place and the place's generation. A chain gives its place back when it goes and
// the generation moves on, so a link to a chain that is gone finds none, as a weak reference
// would, but copying a link changes no count: the end-of-tick rebuild links every kept ball to
// its new chain, and the atomic count changes of a weak reference, two a ball, were a good
// part of that rebuild's time. Main thread only, as the level is.
#pragma once

#include <cstdint>
#include <vector>

namespace tamrik {

class WChain;

class ChainLink {
public:
    ChainLink() = default;
    // The chain, or none when it is gone (or the link was never set).
    inline WChain* get() const;

private:
    friend class ChainPlace;
    struct Place {
        WChain* chain;
        std::uint32_t generation;
    };
    struct Table {
        std::vector<Place> places{Place{nullptr, 0}};  // place 0: the link never set
        std::vector<std::uint32_t> free;
    };
    // Made on first use and never freed: a chain held by a static may go after every other
    // static of the program.
    static inline Table* s_table = nullptr;
    static Table& Places();

    std::uint32_t m_place = 0;
    std::uint32_t m_generation = 0;
};

// The place a chain holds while it lives; not copied with the chain.
class ChainPlace {
public:
    explicit ChainPlace(WChain* chain);
    ~ChainPlace();
    ChainPlace(const ChainPlace&) = delete;
    ChainPlace& operator=(const ChainPlace&) = delete;
    ChainLink link() const { return m_link; }
    // Keeps the place under a new generation: every link given out so far finds no chain, as
    // if the chain had gone and another had taken its place.
    void Renew();

private:
    ChainLink m_link;
};

inline WChain* ChainLink::get() const {
    if (m_place == 0) return nullptr;
    const Place& p = s_table->places[m_place];
    return p.generation == m_generation ? p.chain : nullptr;
}

}  // namespace tamrik
