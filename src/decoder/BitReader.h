// Reads the codewords of one component.
#pragma once

#include <bit>
#include <cstdint>

#include "decoder/BitCursor.h"
#include "decoder/Codebooks.h"

namespace prores::inline PRORES_PATH {

// A longer prefix is invalid. The paths differ here, but no encoder comes near either limit.
constexpr uint32_t kLongestPrefix = kAvx2Path ? 29 : 30;

struct BitReader : BitCursor {
  int64_t endOfData;  // From this position on there is nothing but padding.
  bool error = false;
  int32_t prevDcDelta = kInitialDcDelta;
  uint32_t prevRun = kInitialRun;
  uint32_t prevLevel = kInitialLevel;
};

PRORES_INLINE BitReader InitBitReader(const Bitstream& bits, uint64_t codedSize) {
  const BitCursor cursor(bits, codedSize);
  // A component may end in up to 64 zeros. More than that count as an invalid codeword.
  const int64_t lastWord = std::max<int64_t>(cursor.bitCount - 64, 0);
  return {cursor, lastWord + 64 - std::countr_zero(cursor.Fetch(lastWord))};
}

PRORES_INLINE bool AtEndOfData(const BitReader& reader) { return reader.pos >= reader.endOfData; }

// The value modulo 2^32. An invalid codeword sets `error` and leaves the reader where it is.
PRORES_INLINE uint32_t DecodeCodeword(BitReader& reader, const Codebook& book) {
  const auto zeros = static_cast<uint32_t>(__builtin_clzll(reader.cache | 1));
  const CodewordShape shape = ShapeOf(book, zeros);
  if (shape.length <= BitCursor::kMaxSkip) [[likely]]
    return reader.ReadBits(shape.length) + shape.bias;

  if (zeros > kLongestPrefix) {
    reader.error = true;
    return 0;
  }
  reader.SkipFar(zeros);
  const auto bits = static_cast<uint32_t>(reader.Peek(shape.length - zeros));
  reader.SkipFar(shape.length - zeros);
  return bits + shape.bias;
}

// 0, 1, 2, 3, 4 ... stand for 0, -1, 1, -2, 2 ...
PRORES_INLINE int32_t ToSigned(uint32_t code) {
  const auto value = static_cast<int32_t>(code);
  return (value >> 1) ^ -(value & 1);
}

PRORES_INLINE int32_t DecodeFirstDc(BitReader& reader) { return ToSigned(DecodeCodeword(reader, FirstDcCodebook)); }

// A positive coded value continues in the direction of the previous difference.
PRORES_INLINE int32_t DecodeDcDelta(BitReader& reader) {
  const auto magnitude = static_cast<uint32_t>(std::abs(reader.prevDcDelta));
  const int32_t delta = ToSigned(DecodeCodeword(reader, ChosenBy(magnitude, DcCodebooks)));
  return reader.prevDcDelta = reader.prevDcDelta < 0 ? -delta : delta;
}

// The number of zero coefficients before the next level.
PRORES_INLINE uint32_t DecodeRun(BitReader& reader) {
  return reader.prevRun = DecodeCodeword(reader, ChosenBy(reader.prevRun, RunCodebooks));
}

// The level's magnitude less 1. Its sign bit follows.
PRORES_INLINE uint32_t DecodeLevel(BitReader& reader) {
  return reader.prevLevel = DecodeCodeword(reader, ChosenBy(reader.prevLevel, LevelCodebooks));
}

}  // namespace prores::inline PRORES_PATH
