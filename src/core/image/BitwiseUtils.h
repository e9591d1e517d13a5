// Bit tests on the flag words the server sends.
#pragma once

namespace tamrik {

class BitwiseUtils {
public:
    // Bit number (bit mod 32) of the value read as unsigned: bit 32 is bit 0, bit -1 is bit 31.
    static bool IsBitSet(int value, int bit);
};

}  // namespace tamrik
