#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "decoder/Bitstream.h"
#include "platform/CodePath.h"

namespace prores::inline PRORES_PATH {

// A position in a string of bits, most significant first, that is followed by zeros without end.
struct BitCursor {
  // Bits are fetched in whole words, so this many bytes after the data must be readable. Their values do not matter.
  static constexpr uint64_t kPadding = 8;
  // A word fetched at any bit has 57 good ones, which leaves 32 after a skip of this length.
  static constexpr uint32_t kMaxSkip = 25;

  // Over the first `bytes` of `bits`, or as many as there are.
  PRORES_INLINE BitCursor(const Bitstream& bits, uint64_t bytes)
      : data(bits.ptr), bitCount(8 * static_cast<int64_t>(std::min(bytes, bits.remaining))), cache(Fetch(0)) {}

  // The bits from `position` on, left-aligned: at least 57, and all of the last 64 when they start at a byte.
  PRORES_INLINE uint64_t Fetch(int64_t position) const {
    if (position < bitCount - 64) [[likely]]
      return WordAt(position);
    return position < bitCount ? WordAt(position) & ~uint64_t{0} << (64 - (bitCount - position)) : 0;
  }

  // Fetches at the old position: that load need not wait for `count`, which usually has just been looked up.
  PRORES_INLINE void Skip(uint32_t count) {
    cache = Fetch(pos) << count;
    pos += count;
  }

  // Skips any number of bits, and leaves 57 in the cache.
  PRORES_INLINE void SkipFar(uint32_t count) {
    pos += count;
    cache = Fetch(pos);
  }

  // The next `count` bits, at least 1, without moving.
  PRORES_INLINE uint64_t Peek(uint32_t count) const { return cache >> (64 - count); }

  // 1 to kMaxSkip bits.
  PRORES_INLINE uint32_t ReadBits(uint32_t count) {
    const auto value = static_cast<uint32_t>(Peek(count));
    Skip(count);
    return value;
  }

  const uint8_t* data;
  int64_t bitCount;
  int64_t pos = 0;  // In bits. Beyond bitCount after an overrun.
  uint64_t cache;   // The bits from `pos` on, left-aligned; at least 32 are good.

 private:
  PRORES_INLINE uint64_t WordAt(int64_t position) const {
    uint64_t word;
    std::memcpy(&word, data + (position >> 3), sizeof(word));
    return __builtin_bswap64(word) << (position & 7);
  }
};

}  // namespace prores::inline PRORES_PATH
