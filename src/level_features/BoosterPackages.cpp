/*
 * Maps an item type to a fixed coin pack.
 */
#include "level_features/BoosterPackages.h"

namespace tamrik {

Package BoosterPackages::GetBoosterPackage(InventoryItemType type) {
    // Every branch gives a count of 3, so UnitPrice never meets its zero case here. It rounds
    // down: 250 coins give 83 each, 400 give 133, 200 give 66 and 150 give 50.
    switch (type) {
        case InventoryItemType::ZorbelBall: return {250, 3, InventoryItemType::ZorbelBall};
        case InventoryItemType::ZorbelFire: return {250, 3, InventoryItemType::ZorbelFire};
        case InventoryItemType::ZorbelTwister: return {400, 3, InventoryItemType::ZorbelTwister};
        case InventoryItemType::StartBomb: return {200, 3, InventoryItemType::StartBomb};
        case InventoryItemType::StartRocket: return {150, 3, InventoryItemType::StartRocket};
        default: return {250, 3, InventoryItemType::StartBomb};
    }
}

}  // namespace tamrik
