// The check every reward read from outside data (server replies, event rows) passes before it
// is granted: a known, grantable item type and an amount in range.
#pragma once

#include <cstdint>

namespace tamrik {

// The most of one item one reward may grant.
constexpr int32_t MaxGrantAmount = 100000;

// Coins, the five boosters and the life kinds; never the player's type, stars or piggy bank.
inline bool IsGrantableItem(int32_t type, int32_t amount) {
    const bool known = (type >= 1 && type <= 6) || (type >= 9 && type <= 13);
    return known && amount >= 1 && amount <= MaxGrantAmount;
}

}  // namespace tamrik
