#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "decoder/Bitstream.h"
#include "platform/CodePath.h"

namespace prores::PRORES_PATH {

// A position in a string of bits, most significant first, that is followed by zeros without end.
struct BitCursor {
  // Bits are fetched in whole words, so this many bytes after the data must be readable. Their values do not matter.
  static constexpr uint64_t kPadding = 8;
  // The good bits of a word that is fetched at any bit.
  static constexpr uint32_t kFetchBits = 57;
  // ReadBits leaves 32 good bits in the cache, enough to count the longest prefix.
  static constexpr uint32_t kMaxRead = kFetchBits - 32;

  // Over the first `bytes` of `bits`, or as many as there are.
  PRORES_INLINE BitCursor(const Bitstream& bits, uint64_t bytes)
      : data(bits.ptr), sizeInBits(8 * static_cast<int64_t>(std::min(bytes, bits.remaining))), cache(Fetch(0)) {}

  // The bits from `position` on, left-aligned: at least kFetchBits, and all of the last 64 when they start at a byte.
  PRORES_INLINE uint64_t Fetch(int64_t position) const {
    if (position < sizeInBits - 64) [[likely]]
      return WordAt(position);
    return position < sizeInBits ? WordAt(position) & ~uint64_t{0} << (64 - (sizeInBits - position)) : 0;
  }

  PRORES_INLINE void Refill() { cache = Fetch(pos); }

  // Moves on by `count` of the cache's good bits, which leaves that many fewer.
  PRORES_INLINE void Drop(uint32_t count) {
    cache <<= count;
    pos += count;
  }

  // The next `count` bits, at least 1, without moving.
  PRORES_INLINE uint64_t Peek(uint32_t count) const { return cache >> (64 - count); }

  // 1 to kMaxRead bits. The refill comes before the drop, so that its load need not wait for `count`.
  PRORES_INLINE uint32_t ReadBits(uint32_t count) {
    const auto value = static_cast<uint32_t>(Peek(count));
    Refill();
    Drop(count);
    return value;
  }

  const uint8_t* data;
  int64_t sizeInBits;
  int64_t pos = 0;  // In bits. Beyond sizeInBits after an overrun.
  uint64_t cache;   // The bits from `pos` on, left-aligned. The good ones are followed by zeros.

 private:
  PRORES_INLINE uint64_t WordAt(int64_t position) const {
    uint64_t word;
    std::memcpy(&word, data + (position >> 3), sizeof(word));
    return __builtin_bswap64(word) << (position & 7);
  }
};

}  // namespace prores::PRORES_PATH
