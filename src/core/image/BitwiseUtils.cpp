#include "core/image/BitwiseUtils.h"

#include <cstdint>

namespace tamrik {

bool BitwiseUtils::IsBitSet(int value, int bit) {
    return ((static_cast<uint32_t>(value) >> (static_cast<uint32_t>(bit) & 31u)) & 1u) != 0;
}

}  // namespace tamrik
