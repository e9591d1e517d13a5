// Flags of the player's user-type balance (an 8-bit set in the inventory).
#pragma once

namespace tamrik {

enum UserType : int {
    USER_TYPE_PAID = 1,
    USER_TYPE_NAME_CHANGED = 2,
    USER_TYPE_3 = 4,
    // The number the server knows this flag by: it is synced, so it stays 5, and so shares its
    // bits with USER_TYPE_PAID and USER_TYPE_3 (setting it sets both).
    USER_TYPE_4 = 5,
    USER_TYPE_5 = 16,
    USER_TYPE_6 = 32,
    USER_TYPE_7 = 64,
    USER_TYPE_ALL_TRUE = 127,
};

}  // namespace tamrik
