// The alpha rules that a 4:4:4 kernel chooses from. Each turns `Count` values of the alpha plane into samples.
#pragma once

#include <limits>

#include "writers/Conversions.h"

namespace prores::PRORES_PATH {

using Writer444 = Slice444MacroblockWriter<kPath, float>;
using Writer4444 = Slice4444MacroblockWriter<kPath, float>;

// Reads no plane: for frames without alpha, and for every reduced size.
struct Opaque {
  template <size_t Count, class Sample>
  PRORES_INLINE static Ints Convert(const Writer444& writer, const uint16_t* /*alpha*/) {
    return Ints{} + writer.maxSample16;
  }
  template <size_t Count, class Sample>
  PRORES_INLINE static Ints Convert(const Writer4444& writer, const uint16_t* /*alpha*/) {
    return Ints{} + static_cast<int32_t>(writer.maxSample);
  }
};

// The exact quotient, rounded down. The product fits in 32 unsigned bits.
template <uint32_t AlphaBits>
PRORES_INLINE Ints ToOutputAlpha(const Writer& writer, Ints alpha) {
  constexpr uint32_t kAlphaMax = (1 << AlphaBits) - 1;
  return As<Ints>(As<Uints>(alpha) * writer.maxSample / kAlphaMax);
}

template <uint32_t AlphaBits>
struct ExactAlpha {
  template <size_t Count, class Sample>
  PRORES_INLINE static Ints Convert(const Writer& writer, const uint16_t* alpha) {
    return ToOutputAlpha<AlphaBits>(writer, LoadInts<Count>(alpha)) & std::numeric_limits<Sample>::max();
  }
};

// The product in single precision, rounded to nearest. Can be one more than the exact quotient.
template <uint32_t AlphaBits>
struct RoundedAlpha {
  template <size_t Count, class Sample>
  PRORES_INLINE static Ints Convert(const Writer& writer, const uint16_t* alpha) {
    const float scale = AlphaBits == 8 ? writer.alpha8Scale : writer.alpha16Scale;
    const Floats scaled = MulAdd<kPathSteps>(ToFloats(LoadInts<Count>(alpha)), scale, Splat(0.5f));
    return std::is_same_v<Sample, Byte> ? Truncate(scaled) & UINT8_MAX : FloorToSample(writer, scaled);
  }
};

// For bytes only: the high byte of 16-bit alpha; 8-bit alpha saturated as if it were signed.
template <uint32_t AlphaBits>
struct NarrowedAlpha {
  template <size_t Count, class Sample>
  PRORES_INLINE static Ints Convert(const Writer& writer, const uint16_t* alpha) {
    if constexpr (AlphaBits == 16) return LoadInts<Count>(alpha) >> 8;
    return FloorToSample(writer, LoadFloats<Count>(reinterpret_cast<const int16_t*>(alpha)));
  }
};

}  // namespace prores::PRORES_PATH
