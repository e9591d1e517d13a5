/*
 * Holds rewards in a small vector searched from the front, which keeps insertion order and makes
 * lookups linear. AddInboxLives does not touch the table; it writes life messages through InboxDAO
 * one by one.
 */
#include "meta/chests/RewardTable.h"

#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "data/InboxDAO.h"

namespace tamrik {

bool RewardTable::Add(InventoryItemType type, int32_t amount) {
    if (Contains(type)) return false;
    m_entries.emplace_back(type, amount);
    return true;
}

bool RewardTable::Contains(InventoryItemType type) const {
    for (const Entry& e : m_entries)
        if (e.first == type) return true;
    return false;
}

int32_t RewardTable::AmountOf(InventoryItemType type) const {
    for (const Entry& e : m_entries)
        if (e.first == type) return e.second;
    // An absent type and a stored amount of 0 both read as 0; Contains tells them apart.
    return 0;
}

int32_t AddInboxLives(const std::string& from, int32_t fromId, int32_t type, int32_t count, const std::string& logText) {
    InboxDAO& inbox = InboxDAO::Instance();
    const std::string seconds = std::to_string(DateTimeExtensions::NowInTotalSeconds());
    int32_t added = 0;
    for (int32_t i = 0; i < count; ++i) {
        std::string id = seconds + std::to_string(i);
        // With seconds 1000 and index 2 the id is "10002"; if that is taken, "10002-1" and then
        // "10002-2" are tried.
        for (int n = 1; inbox.CountMessage(id, fromId) > 0; ++n) id = seconds + std::to_string(i) + "-" + std::to_string(n);
        if (inbox.AddEntry(from, id, fromId, type)) ++added;
        LogManager::Debug(LogTags::FillInboxAction, logText, inbox.GetCountByType(1), inbox.GetCountByType(0));
    }
    return added;
}

}  // namespace tamrik
