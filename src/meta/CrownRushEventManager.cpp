/*
 * Keeps the crown stage within 0..3, sets it aside at a level start and turns it into start items.
 */
#include "meta/CrownRushEventManager.h"

#include <algorithm>

namespace tamrik {

void CrownRushEventManager::SetCrownStage(int stage) { m_stage = std::clamp(stage, 0, 3); }

void CrownRushEventManager::LevelStarted() {
    // Copied before the reset, otherwise the backup would be 0.
    m_backup = m_stage;
    m_stage = 0;
}

std::vector<InventoryItemType> CrownRushEventManager::SpecialItems() const {
    std::vector<InventoryItemType> items;
    for (int k = 0; k < m_stage && k < 3; ++k) {
        items.push_back(InventoryItemType::StartBomb);
        items.push_back(InventoryItemType::StartRocket);
    }
    return items;
}

}  // namespace tamrik
