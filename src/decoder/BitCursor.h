#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "decoder/Bitstream.h"
#include "platform/CodePath.h"

namespace prores::PRORES_PATH {

// A position in a string of bits, most significant first, that is followed by zeros without end.
struct BitCursor {
  // The good bits of a word that is fetched at any bit.
  static constexpr uint32_t kFetchBits = 57;
  // ReadBits leaves 32 good bits in the cache, enough to count the longest prefix.
  static constexpr uint32_t kMaxRead = kFetchBits - 32;

  // Over the first `bytes` of `bits`, or as many as there are.
  PRORES_INLINE BitCursor(const Bitstream& bits, uint64_t bytes) : data(bits.ptr) {
    bytes = std::min(bytes, bits.remaining);
    if (bytes >= sizeof(paddedCopy)) {
      lastWord = 8 * (bytes - sizeof(paddedCopy));
      paddedCopy = WordAt(lastWord);
    } else {
      for (uint64_t i = 0; i < bytes; ++i) paddedCopy |= uint64_t{data[i]} << (56 - 8 * i);
    }
    Refill();
  }

  // Leaves at least kFetchBits good bits in the cache.
  PRORES_INLINE void Refill() {
    if (pos < lastWord) [[likely]] {
      cache = WordAt(pos);
    } else {
      cache = pos - lastWord < 64 ? paddedCopy << (pos - lastWord) : 0;
    }
  }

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
  // The last eight bytes, or all of them and then zeros, and their position. From there on nothing is fetched from
  // `data`, so no word reaches past its end.
  uint64_t paddedCopy = 0;
  uint64_t lastWord = 0;
  uint64_t pos = 0;  // In bits. It may run past the end.
  uint64_t cache;    // The bits from `pos` on, left-aligned. The good ones are followed by zeros.

 private:
  PRORES_INLINE uint64_t WordAt(uint64_t position) const {
    uint64_t word;
    std::memcpy(&word, data + (position >> 3), sizeof(word));
    return __builtin_bswap64(word) << (position & 7);
  }
};

}  // namespace prores::PRORES_PATH
