// A coin price pack of the store: how many of an item a price in coins buys. The store's
// catalogue is not part of the game yet; until it is, the booster packs come from here with the
// catalogue's built-in prices (the others pack for every item that has none of its own).
#pragma once

#include <cstdint>

#include "data/InventoryItemType.h"

namespace tamrik {

struct Package {
    int32_t CostInCoins = 0;
    int32_t Count = 0;
    InventoryItemType ItemType = InventoryItemType::None;

    // The unit price reported with a use: the cost over the count in whole coins (0 for none).
    int32_t UnitPrice() const { return Count != 0 ? CostInCoins / Count : 0; }
};

class BoosterPackages {
public:
    static Package GetBoosterPackage(InventoryItemType type);
};

}  // namespace tamrik
