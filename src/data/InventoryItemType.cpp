/*
 * Turns an item type into the text used in logs and event labels, by way of a table of names.
 */
#include "data/InventoryItemType.h"
#include "engine/EnumNames.h"

namespace tamrik {

namespace {
// A type missing from this table is shown as a number. The names also form the SpendItem event's
// label, so renaming one changes that label.
constexpr engine::EnumName<InventoryItemType> kNames[] = {
    {InventoryItemType::None, "None"},
    {InventoryItemType::Coins, "Coins"},
    {InventoryItemType::ZorbelBall, "ZorbelBall"},
    {InventoryItemType::ZorbelFire, "ZorbelFire"},
    {InventoryItemType::ZorbelTwister, "ZorbelTwister"},
    {InventoryItemType::StartBomb, "StartBomb"},
    {InventoryItemType::StartRocket, "StartRocket"},
    {InventoryItemType::UserType, "UserType"},
    {InventoryItemType::Stars, "Stars"},
    {InventoryItemType::Life, "Life"},
    {InventoryItemType::UnlimitedLife, "UnlimitedLife"},
    {InventoryItemType::GiftedLife, "GiftedLife"},
    {InventoryItemType::TreasureLife, "TreasureLife"},
    {InventoryItemType::FortuneWheelLife, "FortuneWheelLife"},
    {InventoryItemType::PiggyBank, "PiggyBank"},
};
}  // namespace

std::string InventoryItemTypeName(InventoryItemType type) {
    // The null default marks a value without an entry; an unlisted 99 would read as "99".
    const char* name = engine::NameOf(kNames, type, nullptr);
    return name ? name : std::to_string(int(type));
}

}  // namespace tamrik
