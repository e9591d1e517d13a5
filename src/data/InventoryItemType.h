// Kinds of inventory balances and rewards; the values are stored and sent to the server.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace tamrik {

enum class InventoryItemType : int {
    None = 0,
    Coins = 1,
    ZorbelBall = 2,
    ZorbelFire = 3,
    ZorbelTwister = 4,
    StartBomb = 5,
    StartRocket = 6,
    UserType = 7,
    Stars = 8,
    Life = 9,
    UnlimitedLife = 10,
    GiftedLife = 11,
    TreasureLife = 12,
    FortuneWheelLife = 13,
    PiggyBank = 20,
};

// The type's name ("Coins", "ZorbelBall" ...); a value without a name gives its number.
std::string InventoryItemTypeName(InventoryItemType type);

// Equality and hash of item types for keyed containers: by their integer value.
struct InventoryItemTypeComparer {
    bool operator()(InventoryItemType a, InventoryItemType b) const { return int(a) == int(b); }
    size_t operator()(InventoryItemType t) const { return size_t(int(t)); }
};

}  // namespace tamrik
