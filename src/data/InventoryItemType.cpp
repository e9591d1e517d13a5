#include "data/InventoryItemType.h"

namespace tamrik {

std::string InventoryItemTypeName(InventoryItemType type) {
    switch (type) {
    case InventoryItemType::None: return "None";
    case InventoryItemType::Coins: return "Coins";
    case InventoryItemType::ZorbelBall: return "ZorbelBall";
    case InventoryItemType::ZorbelFire: return "ZorbelFire";
    case InventoryItemType::ZorbelTwister: return "ZorbelTwister";
    case InventoryItemType::StartBomb: return "StartBomb";
    case InventoryItemType::StartRocket: return "StartRocket";
    case InventoryItemType::UserType: return "UserType";
    case InventoryItemType::Stars: return "Stars";
    case InventoryItemType::Life: return "Life";
    case InventoryItemType::UnlimitedLife: return "UnlimitedLife";
    case InventoryItemType::GiftedLife: return "GiftedLife";
    case InventoryItemType::TreasureLife: return "TreasureLife";
    case InventoryItemType::FortuneWheelLife: return "FortuneWheelLife";
    case InventoryItemType::PiggyBank: return "PiggyBank";
    }
    return std::to_string(int(type));
}

}  // namespace tamrik
