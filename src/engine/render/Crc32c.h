// CRC-32C (Castagnoli) check sums, as the art cache keeps them beside its pictures.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The sum of `n` bytes continuing `crc` (0 to start): the sums of parts in a row end as the sum
// of the whole. The processor's own instruction where it has one (SSE 4.2), else a table.
uint32_t Crc32c(uint32_t crc, const void* data, size_t n);
// The same sums by the table alone, on any processor.
uint32_t Crc32cByTable(uint32_t crc, const void* data, size_t n);

}  // namespace engine
