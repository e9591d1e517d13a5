/*
 * Translates item types into trigger texts and tests a trigger against a fixed list of booster
 * names.
 */
#include "app/PurchaseDialogTriggerType.h"

namespace tamrik {

// These texts are not in IsBooster's list: StartBomb gives "StartBomb", for which IsBooster
// answers false.
std::string PurchaseDialogTriggerType::GetTriggerBySaleItemType(InventoryItemType type) {
    switch (type) {
        case InventoryItemType::ZorbelBall: return "ZorbelBall";
        case InventoryItemType::ZorbelFire: return "ZorbelFire";
        case InventoryItemType::ZorbelTwister: return "ZorbelTwister";
        case InventoryItemType::StartBomb: return "StartBomb";
        case InventoryItemType::StartRocket: return "StartRocket";
        default: return {};
    }
}

bool PurchaseDialogTriggerType::IsBooster(const std::string& trigger) {
    for (const char* booster : {TNT, TRAIN, ROTOR, VACUUM, PUZZLE, PAINTBRUSH, BUCKET, DRILL})
        if (trigger == booster) return true;
    return false;
}

}  // namespace tamrik
