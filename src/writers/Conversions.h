// From block values to output samples. The order and precision of every step is part of the output.
#pragma once

#include <array>

#include "platform/Vectors.h"
#include "writers/Kernel.h"

namespace prores::PRORES_PATH {

// The floor, within the writer's range. Clamping comes first, so that no magnitude can overflow the conversion.
PRORES_INLINE Ints FloorToSample(const Writer& writer, Floats value) {
  return Truncate(Clamp(value, Writer::minSample, writer.maxSampleF));
}

// One Y', Cb or Cr sample per lane. Fused or not, the result is the same for every value and depth.
PRORES_INLINE Ints ToOutputSample(const Writer& writer, Floats value) {
  return FloorToSample(writer, MulAdd<kPathSteps>(value + 256.0f, writer.ycbcrScale, Splat(0.5f)));
}

enum class Precision { Single, Double };  // Of the normalisation.
enum class Green {
  LumaFirst,    // (y + Cb term) + Cr term
  ChromaFirst,  // y + (Cb term + Cr term)
};

using ColorSamples = std::array<Ints, 3>;

template <Precision kPrecision, Steps kSteps, Green kGreen>
PRORES_INLINE ColorSamples ToOutputRGB(const Writer& writer, Floats y, Floats cb, Floats cr) {
  // Black is -224 and white 214; chroma runs from -224 to 224.
  constexpr int kBelowZero = 224, kLumaRange = 438, kChromaRange = 448;
  if constexpr (kPrecision == Precision::Double) {
    const auto luma = [](Doubles v) {
      return MulAdd<kSteps>(v, 1.0 / kLumaRange, Splat(1.0 * kBelowZero / kLumaRange));
    };
    const auto chroma = [](Doubles v) { return v * (1.0 / kChromaRange); };
    y = InDouble(y, luma);
    cb = InDouble(cb, chroma);
    cr = InDouble(cr, chroma);
  } else {
    y = (y + float{kBelowZero}) * (1.0f / kLumaRange);
    cb *= 1.0f / kChromaRange;
    cr *= 1.0f / kChromaRange;
  }

  const Floats r = MulAdd<kSteps>(cr, writer.crToR, y);
  const Floats b = MulAdd<kSteps>(cb, writer.cbToB, y);
  const Floats g = kGreen == Green::LumaFirst ? MulAdd<kSteps>(cr, writer.crToG, MulAdd<kSteps>(cb, writer.cbToG, y))
                                              : y + MulAdd<kSteps>(cr, writer.crToG, cb * writer.cbToG);

  const auto toSample = [&writer](Floats x) {
    return FloorToSample(writer, kPrecision == Precision::Double
                                     ? MulAdd<kSteps>(x, writer.rgbScale, Splat(writer.rgbOffset + 0.5f))
                                     : MulAdd<kSteps>(x, writer.rgbScale, Splat(writer.rgbOffset)) + 0.5f);
  };
  return {toSample(r), toSample(g), toSample(b)};
}

// The colour rules that a 4:4:4 kernel chooses from. The RGB ones differ by one unit on rare values.

struct YCbCr {
  PRORES_INLINE static ColorSamples Convert(const Writer& writer, Floats y, Floats cb, Floats cr) {
    return {ToOutputSample(writer, y), ToOutputSample(writer, cb), ToOutputSample(writer, cr)};
  }
};

template <Precision kPrecision, Steps kSteps, Green kGreen>
struct Rgb {
  PRORES_INLINE static ColorSamples Convert(const Writer& writer, Floats y, Floats cb, Floats cr) {
    return ToOutputRGB<kPrecision, kSteps, kGreen>(writer, y, cb, cr);
  }
};

using GenericRgb = Rgb<Precision::Double, Steps::Separate, Green::LumaFirst>;
using ChromaFirstRgb = Rgb<Precision::Double, Steps::Separate, Green::ChromaFirst>;
using FusedRgb = Rgb<Precision::Double, Steps::Fused, Green::LumaFirst>;
using SingleRowRgb = Rgb<Precision::Single, Steps::Fused, Green::ChromaFirst>;
using SinglePixelRgb = Rgb<Precision::Single, Steps::Fused, Green::LumaFirst>;

}  // namespace prores::PRORES_PATH
