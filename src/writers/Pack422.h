// The walks over a 4:2:2 macroblock, which write Cb, Y', Cr, Y' for each pair of pixels.
#pragma once

#include "writers/Conversions.h"

namespace prores::PRORES_PATH {

// Converts `Count` pixels, an even number, that share half as many chroma values.
template <size_t Count, class Sample, class T>
PRORES_INLINE void ConvertPairs(const Writer& writer, const T* y, const T* cb, const T* cr, uint8_t* out) {
  constexpr size_t kStep = std::min(Count, kLanes), kPixelBytes = kSamplesPerPixel422 * sizeof(Sample);
  for (size_t x = 0; x < Count; x += kStep) {
    const Floats chroma = Interleave(LoadFloats<kStep / 2>(cb + x / 2), LoadFloats<kStep / 2>(cr + x / 2))[0];
    const Ints words = ToOutputSample(writer, chroma) | ToOutputSample(writer, LoadFloats<kStep>(y + x)) << 16;
    StoreBytes<kStep * kPixelBytes>(out + x * kPixelBytes,
                                    std::is_same_v<Sample, Byte> ? NarrowWordsToBytes(words) : words);
  }
}

// At full, half and quarter size.
template <class Input, class Sample, class T = typename Input::Value>
void Pack422Macroblock(const Writer* __restrict writer, uint32_t mbIndex, const T* y, const T* cb, const T* cr,
                       const uint16_t* /*alpha*/) {
  constexpr size_t N = Input::kSize;
  const auto convert = [=](size_t line, size_t side, bool /*complete*/, uint8_t* out) PRORES_INLINE_LAMBDA {
    const size_t chroma = line * N + side * N / 2;
    ConvertPairs<N, Sample>(*writer, y + LumaOffset<N>(line, side), cb + chroma, cr + chroma, out);
  };
  WriteVisiblePixels<2 * N, N, kSamplesPerPixel422 * sizeof(Sample)>(writer->output, mbIndex, convert);
}

// At one eighth, where each block is one value and each line one pair.
template <class Input, class Sample, class T = typename Input::Value>
void Pack422MacroblockDC(const Writer* __restrict writer, uint32_t mbIndex, const T* y, const T* cb, const T* cr,
                         const uint16_t* /*alpha*/) {
  const auto convert = [=](size_t line, size_t /*run*/, bool /*complete*/, uint8_t* out) PRORES_INLINE_LAMBDA {
    ConvertPairs<2, Sample>(*writer, y + 2 * line, cb + line, cr + line, out);
  };
  WriteVisiblePixels<2, 2, kSamplesPerPixel422 * sizeof(Sample)>(writer->output, mbIndex, convert);
}

}  // namespace prores::PRORES_PATH
