// A chest's rewards: item types with amounts, unique by type, in the order they are revealed
// and granted.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/InventoryItemType.h"

namespace tamrik {

class RewardTable {
public:
    using Entry = std::pair<InventoryItemType, int32_t>;
    // Adds the entry unless the type is there already; returns whether it was added.
    bool Add(InventoryItemType type, int32_t amount);
    bool Contains(InventoryItemType type) const;
    int32_t AmountOf(InventoryItemType type) const;
    void Clear() { m_entries.clear(); }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

// Adds `count` life messages of one origin to the inbox, each under a message id that no
// stored message of that origin carries: the Unix seconds followed by the index, with a
// further suffix when a grant in the same second took that id already. Returns how many were
// added.
int32_t AddInboxLives(const std::string& from, int32_t fromId, int32_t type, int32_t count, const std::string& logText);

}  // namespace tamrik
