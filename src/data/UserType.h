// Flags of the player's user-type balance (an 8-bit set in the inventory).
#pragma once

namespace tamrik {

enum UserType : int {
    USER_TYPE_PAID = 1,
    USER_TYPE_NAME_CHANGED = 2,
    USER_TYPE_3 = 4,
    // A bit of its own, so that setting it never marks a player as paid.
    USER_TYPE_4 = 8,
    USER_TYPE_5 = 16,
    USER_TYPE_6 = 32,
    USER_TYPE_7 = 64,
    USER_TYPE_ALL_TRUE = 127,
};

}  // namespace tamrik
