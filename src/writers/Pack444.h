// The walk over a 4:4:4 macroblock, which writes alpha and three colour samples for each pixel.
//
// A block row is the left or the right half of a line of the macroblock. It is complete when all its pixels are
// visible and cut when the picture's right edge runs through it. Some kernels round the two kinds differently.
#pragma once

#include "writers/AlphaRules.h"
#include "writers/Conversions.h"

namespace prores::PRORES_PATH {

// Converts the pixels of one block row by one alpha rule and one colour rule.
template <class SliceWriter, class Input, class Sample, class Alpha, class Color, class T = typename Input::Value>
PRORES_INLINE void ConvertBlockRow(const SliceWriter& writer, const uint16_t* alpha, const T* y, const T* cb,
                                   const T* cr, uint8_t* out) {
  constexpr size_t kStep = std::min(Input::kSize, kLanes), kPixelBytes = kSamplesPerPixel444 * sizeof(Sample);
  for (size_t x = 0; x < Input::kSize; x += kStep) {
    const Ints a = Alpha::template Convert<kStep, Sample>(writer, std::is_same_v<Alpha, Opaque> ? nullptr : alpha + x);
    const ColorSamples color =
        Color::Convert(writer, LoadFloats<kStep>(y + x), LoadFloats<kStep>(cb + x), LoadFloats<kStep>(cr + x));
    if constexpr (std::is_same_v<Sample, Byte>) {
      StoreBytes<kStep * kPixelBytes>(out + x * kPixelBytes, a | color[0] << 8 | color[1] << 16 | color[2] << 24);
    } else {
      StoreBytes<kStep * kPixelBytes>(
          out + x * kPixelBytes, Interleave(As<Floats>(a | color[0] << 16), As<Floats>(color[1] | color[2] << 16)));
    }
  }
}

// `Complete` and `Cut` have the arguments of ConvertBlockRow.
template <class SliceWriter, class Input, class Sample, auto Complete, auto Cut = Complete,
          class T = typename Input::Value>
void Pack444Macroblock(const Writer* __restrict base, uint32_t mbIndex, const T* y, const T* cb, const T* cr,
                       const uint16_t* alpha) {
  constexpr size_t N = Input::kSize;
  const auto& writer = static_cast<const SliceWriter&>(*base);
  const auto convert = [=, &writer](size_t line, size_t side, bool complete, uint8_t* out) PRORES_INLINE_LAMBDA {
    const size_t luma = LumaOffset<N>(line, side), chroma = 2 * side * N * N + line * N;
    const uint16_t* alphaRow = nullptr;
    if constexpr (std::is_same_v<SliceWriter, Writer4444> && N == kBlockSize) {
      alphaRow = alpha + line * writer.alphaStride + (2 * size_t{mbIndex} + side) * N;
    }
    if (complete) return Complete(writer, alphaRow, y + luma, cb + chroma, cr + chroma, out);
    return Cut(writer, alphaRow, y + luma, cb + chroma, cr + chroma, out);
  };
  WriteVisiblePixels<2 * N, N, kSamplesPerPixel444 * sizeof(Sample)>(writer.output, mbIndex, convert);
}

// One rule for complete block rows and another for cut ones. It can stand wherever a single rule can.
template <class CompleteRule, class CutRule>
struct ByRow {};

template <class Rule>
struct RowRules {
  using Complete = Rule;
  using Cut = Rule;
};

template <class CompleteRule, class CutRule>
struct RowRules<ByRow<CompleteRule, CutRule>> {
  using Complete = CompleteRule;
  using Cut = CutRule;
};

// The kernel that a choice of rules stands for.
template <class SliceWriter, class Input, class Sample, class Alpha, class Color>
constexpr MacroblockKernel<kPath, typename Input::Value> kKernelOf = Pack444Macroblock<
    SliceWriter, Input, Sample,
    ConvertBlockRow<SliceWriter, Input, Sample, typename RowRules<Alpha>::Complete, typename RowRules<Color>::Complete>,
    ConvertBlockRow<SliceWriter, Input, Sample, typename RowRules<Alpha>::Cut, typename RowRules<Color>::Cut>>;

}  // namespace prores::PRORES_PATH
