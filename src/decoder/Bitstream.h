#pragma once

#include <algorithm>
#include <cstdint>

namespace prores {

// A read position in the caller's bytes. It never passes their end, and bytes beyond the end read as 0.
struct Bitstream {
  const uint8_t* ptr;
  uint64_t remaining;

  // Big-endian fields, `offset` bytes ahead.
  uint32_t U8(uint64_t offset) const { return offset < remaining ? ptr[offset] : 0; }
  uint32_t U16(uint64_t offset) const { return U8(offset) << 8 | U8(offset + 1); }
  uint32_t U32(uint64_t offset) const { return U16(offset) << 16 | U16(offset + 2); }

  void Advance(uint64_t bytes) {
    bytes = std::min(bytes, remaining);
    ptr += bytes;
    remaining -= bytes;
  }
};

// Bits `high` down to `low` of a header byte.
constexpr uint32_t BitField(uint32_t byte, uint32_t high, uint32_t low) { return (byte & ((2U << high) - 1)) >> low; }

}  // namespace prores
