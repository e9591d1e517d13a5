/*
 * Resets a level record to its defaults and counts generated items by type.
 */
#include "app/EndLevelData.h"

namespace tamrik {

void EndLevelData::Reset() { *this = EndLevelData(); }

// A type's first use inserts 0, so its count becomes 1.
void EndLevelData::IncreaseGeneratedSpecialItemCount(GeneratedSpecialItemType type) { generatedSpecialItems[type] += 1; }

int32_t EndLevelData::GetGeneratedSpecialItemCount(GeneratedSpecialItemType type) const {
    auto it = generatedSpecialItems.find(type);
    return it == generatedSpecialItems.end() ? 0 : it->second;
}

}  // namespace tamrik
