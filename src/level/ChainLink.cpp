#include "level/ChainLink.h"

namespace tamrik {

ChainLink::Table& ChainLink::Places() {
    if (!s_table) s_table = new Table;
    return *s_table;
}

ChainPlace::ChainPlace(WChain* chain) {
    ChainLink::Table& t = ChainLink::Places();
    if (t.free.empty()) {
        m_link.m_place = static_cast<std::uint32_t>(t.places.size());
        t.places.push_back({chain, 1});
    } else {
        m_link.m_place = t.free.back();
        t.free.pop_back();
        t.places[m_link.m_place].chain = chain;
    }
    m_link.m_generation = t.places[m_link.m_place].generation;
}

void ChainPlace::Renew() {
    ChainLink::Place& p = ChainLink::Places().places[m_link.m_place];
    if (++p.generation == 0) p.generation = 1;
    m_link.m_generation = p.generation;
}

ChainPlace::~ChainPlace() {
    ChainLink::Table& t = ChainLink::Places();
    ChainLink::Place& p = t.places[m_link.m_place];
    p.chain = nullptr;
    // The next chain in this place is told apart from this one (0 is left to the unset link).
    if (++p.generation == 0) p.generation = 1;
    t.free.push_back(m_link.m_place);
}

}  // namespace tamrik
