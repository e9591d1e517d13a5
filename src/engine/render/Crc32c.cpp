/*
 * Computes CRC-32C sums of a run of bytes, by the SSE 4.2 instruction where the processor has it
 * and by a 256-entry table otherwise. Both helpers work on the inverted sum, and the public
 * functions invert it on the way in and out. That is why the result for one part can be passed in
 * as the start of the next.
 */
#include "engine/render/Crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace engine {

namespace {
// The reflected Castagnoli polynomial.
constexpr uint32_t kPolynomial = 0x82F63B78u;

uint32_t Table(uint32_t c, const uint8_t* p, size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t v = i;
            // 0 - (v & 1) is all ones when the low bit is set and zero otherwise, which applies
            // the polynomial without a branch.
            for (int k = 0; k < 8; ++k) v = (v >> 1) ^ (kPolynomial & (0u - (v & 1u)));
            t[i] = v;
        }
        return t;
    }();
    for (; n > 0; ++p, --n) c = (c >> 8) ^ table[(c ^ *p) & 0xFFu];
    return c;
}

#if defined(__x86_64__)
// Eight bytes an instruction: a screen-sized picture's sum takes about a millisecond.
__attribute__((target("sse4.2"))) uint32_t Instruction(uint32_t c, const uint8_t* p, size_t n) {
    uint64_t wide = c;
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t v;
        // Copied rather than read through a cast pointer, since p may have any alignment.
        std::memcpy(&v, p, sizeof v);
        wide = _mm_crc32_u64(wide, v);
    }
    c = uint32_t(wide);
    for (; n > 0; ++p, --n) c = _mm_crc32_u8(c, *p);
    return c;
}
#endif
}  // namespace

uint32_t Crc32c(uint32_t crc, const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
#if defined(__x86_64__)
    static const bool instruction = __builtin_cpu_supports("sse4.2");
    if (instruction) return ~Instruction(~crc, p, n);
#endif
    return ~Table(~crc, p, n);
}

uint32_t Crc32cByTable(uint32_t crc, const void* data, size_t n) {
    return ~Table(~crc, static_cast<const uint8_t*>(data), n);
}

}  // namespace engine
