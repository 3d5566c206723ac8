// Reads the codewords of one component.
#pragma once

#include <bit>
#include <cstdint>

#include "decoder/BitCursor.h"
#include "decoder/CodeTables.h"
#include "decoder/Codebooks.h"

namespace prores::PRORES_PATH {

// A longer prefix is invalid. The paths differ here, but no 16-bit value needs a prefix near either limit.
constexpr uint32_t kLongestPrefix = kAvx2Path ? 29 : 30;

struct BitReader : BitCursor {
  uint64_t endOfData;  // From this position on there is nothing but padding.
  bool error = false;
  int32_t prevDcDelta = kInitialDcDelta;
  uint32_t dcCodebook = DcCodebookAfter(kInitialDcDelta);  // What prevDcDelta chooses, but known sooner.
  uint32_t prevRun = kInitialRun;
  uint32_t prevLevel = kInitialLevel;
};

PRORES_INLINE BitReader InitBitReader(const Bitstream& bits, uint64_t codedSize) {
  const BitCursor cursor(bits, codedSize);
  // A component may end in up to 64 zeros. More than that count as an invalid codeword.
  return {cursor, cursor.lastWord + static_cast<uint64_t>(64 - std::countr_zero(cursor.paddedCopy))};
}

PRORES_INLINE bool AtEndOfData(const BitReader& reader) { return reader.pos >= reader.endOfData; }

// The value modulo 2^32. An invalid codeword sets `error` and leaves the reader where it is.
PRORES_INLINE uint32_t DecodeCodeword(BitReader& reader, const Codebook& book) {
  const auto zeros = static_cast<uint32_t>(__builtin_clzll(reader.cache | 1));
  const CodewordShape shape = ShapeOf(book, zeros);
  if (shape.length <= BitCursor::kMaxRead) [[likely]]
    return reader.ReadBits(shape.length) + shape.bias;

  if (zeros > kLongestPrefix) {
    reader.error = true;
    return 0;
  }
  reader.Drop(zeros);
  reader.Refill();
  const auto bits = static_cast<uint32_t>(reader.Peek(shape.length - zeros));
  reader.Drop(shape.length - zeros);
  reader.Refill();
  return bits + shape.bias;
}

PRORES_INLINE int32_t DecodeFirstDc(BitReader& reader) { return ToSigned(DecodeCodeword(reader, FirstDcCodebook)); }

// A positive coded value continues in the direction of the previous difference.
PRORES_INLINE int32_t DecodeDcDelta(BitReader& reader) {
  const DcPrefix prefix = kDcPrefixes[reader.dcCodebook][reader.Peek(kDcPrefixBits)];
  uint32_t code = 0;
  if (prefix.length != 0) [[likely]] {
    code = reader.ReadBits(prefix.length) + static_cast<uint32_t>(prefix.bias);
    reader.dcCodebook = prefix.nextCodebook;
  } else {
    code = DecodeCodeword(reader, DcCodebooks[reader.dcCodebook]);
    reader.dcCodebook = DcCodebookAfter(ToSigned(code));
  }
  const int32_t sign = reader.prevDcDelta >> 31;
  return reader.prevDcDelta = (ToSigned(code) ^ sign) - sign;
}

// The number of zero coefficients before the next level.
PRORES_INLINE uint32_t DecodeRun(BitReader& reader) {
  return reader.prevRun = DecodeCodeword(reader, ChosenBy(reader.prevRun, RunCodebooks));
}

// The level's magnitude less 1. Its sign bit follows.
PRORES_INLINE uint32_t DecodeLevel(BitReader& reader) {
  return reader.prevLevel = DecodeCodeword(reader, ChosenBy(reader.prevLevel, LevelCodebooks));
}

}  // namespace prores::PRORES_PATH
