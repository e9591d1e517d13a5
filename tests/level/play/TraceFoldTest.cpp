// The frames' digest folds each figure as FNV-1a over its eight bytes, low byte first; the
// runner's fold must give that hash for every value, whatever bytes it has.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "LevelRun.h"

namespace {

uint64_t ByteByByte(uint64_t h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xFF;
        h *= tamrik::kTracePrime;
    }
    return h;
}

TEST(TraceFoldTest, GivesTheByteByByteHashForEveryKindOfValue) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // Zero, one byte, zero bytes inside, every count of high zero bytes, negatives with every
    // count of high bytes that are all ones, the extremes.
    const int64_t values[] = {0,     1,       255,        256,       0x10000,        0x1000001,
                              0x7F00FF, 4321, -1,         -2,        -255,           -256,
                              -4321, -65536, -0x10000FF, 0xFF00000000LL, 0x0100000000000000LL,
                              0x0000FF0000000000LL, 0x00FF000000000000LL, -0x10000000000LL, -(1LL << 48),
                              -(1LL << 56), kMax, kMin, kMin + 1, -0x00FF00000000LL};
    // From hashes with every low byte, since each step's xor works on the low byte.
    for (uint64_t low = 0; low < 256; ++low) {
        const uint64_t start = (tamrik::kTraceStart & ~uint64_t{0xFF}) | low;
        for (int64_t v : values) {
            uint64_t h = start;
            tamrik::TraceFold(h, v);
            EXPECT_EQ(h, ByteByByte(start, v)) << "value " << v << " from " << start;
        }
    }
}

}  // namespace
