// The alpha plane: pairs of a difference from the previous value and a run length. It has no size and cannot be
// invalid; past the end of the data, zeros count the value up by one per pixel.
#include <algorithm>

#include "decoder/BitCursor.h"
#include "decoder/Slice.h"

namespace prores::PRORES_PATH {
namespace {

struct AlphaReader : BitCursor {
  uint32_t alphaBits;  // Of a value, and of a long difference.
  uint32_t shortBits;  // Of a short difference.
};

PRORES_INLINE AlphaReader InitAlphaReader(const Bitstream& bits, uint32_t alphaBits) {
  return {BitCursor(bits, bits.remaining), alphaBits, alphaBits == 8 ? 4U : 7U};
}

// Modulo 2^alphaBits.
PRORES_INLINE uint32_t ReadAlphaDifference(AlphaReader& reader) {
  const bool isLong = reader.Peek(1);
  if (isLong) return reader.ReadBits(1 + reader.alphaBits);
  const uint32_t code = reader.ReadBits(1 + reader.shortBits), negative = code & 1;
  return (((code >> 1) + 1) ^ -negative) + negative;
}

// A one stands for 1. After a zero come 4 bits for 2 to 16, and if those are zeros too, 11 bits for 1 to 2048.
PRORES_INLINE uint32_t ReadAlphaRun(AlphaReader& reader) {
  constexpr uint32_t kShortRunBits = 1 + 4, kLongRunBits = kShortRunBits + 11;
  if (reader.Peek(1)) return reader.ReadBits(1);
  if (reader.Peek(kShortRunBits)) return reader.ReadBits(kShortRunBits) + 1;
  return reader.ReadBits(kLongRunBits) + 1;
}

}  // namespace
}  // namespace prores::PRORES_PATH

namespace prores {

template <OptimizationTarget P>
void Slice<P>::DecodeAlpha(AlphaPlane& alpha, uint32_t alphaCount) const {
  AlphaReader reader = InitAlphaReader(bits, frame.AlphaBits());
  const uint32_t mask = (1U << reader.alphaBits) - 1;
  uint32_t value = mask;
  for (uint32_t filled = 0; filled < alphaCount;) {
    value = (value + ReadAlphaDifference(reader)) & mask;
    const uint32_t runEnd = std::min(filled + ReadAlphaRun(reader), alphaCount);
    for (; filled < runEnd; filled += AlphaPlane::kSpare) {
      std::fill_n(&alpha.values[filled], AlphaPlane::kSpare, static_cast<uint16_t>(value));
    }
    filled = runEnd;
  }
}

template void Slice<kPath>::DecodeAlpha(AlphaPlane&, uint32_t) const;

}  // namespace prores
