// The crown rush event as the level sees it: the crown stage the player holds and the start
// items it grants, and the bookkeeping of a level start (leaving the level counts as a loss).
#pragma once

#include <vector>

#include "data/InventoryItemType.h"

namespace tamrik {

class CrownRushEventManager {
public:
    // 0..3.
    int CrownStage() const { return m_stage; }
    void SetCrownStage(int stage);
    // The stage kept while a level runs, restored when it is won.
    int BackupStage() const { return m_backup; }

    // The event state drops to stage 0 and the current stage is kept as a backup.
    void LevelStarted();
    // k pairs of start bomb and start rocket for stage k.
    std::vector<InventoryItemType> SpecialItems() const;

private:
    int m_stage = 0;
    int m_backup = 0;
};

}  // namespace tamrik
