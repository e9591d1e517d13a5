// The art cache's check sum: the standard CRC-32C values, the same by the processor's
// instruction and by the table, and parts summed in a row equal to the whole.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Crc32c.h"

namespace engine {
namespace {

TEST(Crc32cTest, GivesTheStandardSums) {
    struct Case {
        std::string bytes;
        uint32_t sum;
    };
    const std::vector<Case> cases = {
        {"", 0x00000000u},
        {"a", 0xC1D04330u},
        {"123456789", 0xE3069283u},
        {std::string(32, '\0'), 0x8A9136AAu},
        {std::string(32, '\xFF'), 0x62A8AB43u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(Crc32c(0, c.bytes.data(), c.bytes.size()), c.sum);
        EXPECT_EQ(Crc32cByTable(0, c.bytes.data(), c.bytes.size()), c.sum);
    }
}

TEST(Crc32cTest, TheInstructionAndTheTableAgreeAndPartsAddUp) {
    // Every length and start up to a few words, so the eight-byte steps and the bytes after
    // them are both crossed, and a spoiled byte anywhere changes the sum.
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(300);
    for (uint8_t& b : bytes) b = uint8_t(random());
    for (size_t from = 0; from < 9; ++from)
        for (size_t n = 0; from + n <= bytes.size(); n += 1 + n / 8) {
            const uint8_t* p = bytes.data() + from;
            const uint32_t whole = Crc32c(0, p, n);
            ASSERT_EQ(whole, Crc32cByTable(0, p, n)) << from << "+" << n;
            const size_t cut = n / 3;
            ASSERT_EQ(Crc32c(Crc32c(0, p, cut), p + cut, n - cut), whole) << from << "+" << n;
            if (n == 0) continue;
            std::vector<uint8_t> spoiled(p, p + n);
            spoiled[n / 2] ^= 0x10;
            EXPECT_NE(Crc32c(0, spoiled.data(), n), whole) << from << "+" << n;
        }
}

}  // namespace
}  // namespace engine
