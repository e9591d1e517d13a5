// The pictures of the player's items, drawn in code in the game's glossy style, one per item
// type: the three in-level boosters (the thunder ball, the fire ball, the twister), the two
// start boosters (dynamite, a rocket), a coin and a pile of coins, a life, unlimited lives and
// stars. They are registered under the item folder of the level's HUD by the type's name
// ("Level/Items/ZorbelBall" ...), so the booster buttons, the shared image library and every
// dialog that lists rewards show the same picture. Each is drawn once, on first use.
#pragma once

#include <string>

#include "data/InventoryItemType.h"

namespace tamrik {

class ItemArt {
public:
    static constexpr int kSize = 160;
    // A pile of coins, for the store's and the chests' coin rewards.
    static constexpr const char* kCoinPile = "Level/Items/Coins";
    // A single coin.
    static constexpr const char* kCoin = "Level/Items/Coin";

    // Safe to call more than once.
    static void Register();
    // The picture's name for an item type.
    static std::string SpriteName(InventoryItemType type);
};

}  // namespace tamrik
