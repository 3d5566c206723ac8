// The conversions to output samples, one value at a time and with every rounding written out.
#pragma once

#include <prores/PixelBuffer.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace prores::test {

inline uint32_t FloorAndClamp(float value, uint32_t maxSample) {
  // Written so that NaN also gives 0. Both limits are tested before the cast, which is undefined
  // for a float out of range.
  if (!(value > 0)) return 0;
  return value >= static_cast<float>(maxSample) ? maxSample : static_cast<uint32_t>(value);
}

// Maps -256 to 256 onto the whole sample range, halves up: at 10 bits, -224 gives 32 * 2 = 64.
inline uint32_t ModelSample(float value, uint32_t maxSample) {
  return FloorAndClamp((value + 256) * (static_cast<float>(maxSample + 1) / 512) + 0.5f, maxSample);
}

// The variants share one formula and differ in where intermediate results are rounded, which can
// change the last bit of a sample.
enum class Rounding { Generic, ChromaFirst, Fused, SingleRow, SinglePixel };

using Color = std::array<float, 3>;
using ColorSamples = std::array<uint32_t, 3>;

// With the BT.709 matrix.
inline ColorSamples ModelRgb(Rounding rounding, Color color, ColorCoding coding, uint32_t maxSample) {
  constexpr float kCbToG = -0.18732427f, kCbToB = 1.8556f, kCrToR = 1.5748f, kCrToG = -0.46812427f;
  const bool video = coding == ColorCoding::VideoRangeARGB;
  // Video range at 10 bits gives a scale of 876 and an offset of 64, so white is 940.
  const auto scale = static_cast<float>(video ? (maxSample + 1) * 219.0 / 256 : maxSample);
  const auto offset = static_cast<float>(video ? (maxSample + 1) * 16.0 / 256 : 0);
  const auto each = [maxSample](Color rgb, auto scaled) {
    return ColorSamples{FloorAndClamp(scaled(rgb[0]), maxSample), FloorAndClamp(scaled(rgb[1]), maxSample),
                        FloorAndClamp(scaled(rgb[2]), maxSample)};
  };

  // These two differ only in green: SingleRow sums the chroma terms before adding luma,
  // SinglePixel adds them to it one by one. The 0.5 comes after the fused step and is rounded
  // separately.
  if (rounding == Rounding::SingleRow || rounding == Rounding::SinglePixel) {
    const float y = (color[0] + 224) * 0.0022831049f, cb = color[1] * 0.002232143f, cr = color[2] * 0.002232143f;
    const float g = rounding == Rounding::SingleRow ? y + std::fma(cr, kCrToG, cb * kCbToG)
                                                    : std::fma(cr, kCrToG, std::fma(cb, kCbToG, y));
    return each({std::fma(cr, kCrToR, y), g, std::fma(cb, kCbToB, y)},
                [=](float x) { return std::fma(x, scale, offset) + 0.5f; });
  }
  const auto cb = static_cast<float>(color[1] * (1.0 / 448)), cr = static_cast<float>(color[2] * (1.0 / 448));
  if (rounding == Rounding::Fused) {
    const auto y = static_cast<float>(std::fma(double{color[0]}, 1.0 / 438, 224.0 / 438));
    // The half is part of the fused offset here, so scaling and offset are rounded once.
    return each({std::fma(cr, kCrToR, y), std::fma(cr, kCrToG, std::fma(cb, kCbToG, y)), std::fma(cb, kCbToB, y)},
                [=](float x) { return std::fma(x, scale, offset + 0.5f); });
  }
  const auto y = static_cast<float>(color[0] * (1.0 / 438) + 224.0 / 438);
  // Float addition is not associative, so the brackets must stay.
  const float g = rounding == Rounding::Generic ? (y + cb * kCbToG) + cr * kCrToG : y + (cb * kCbToG + cr * kCrToG);
  return each({y + cr * kCrToR, g, y + cb * kCbToB}, [=](float x) { return x * scale + (offset + 0.5f); });
}

// Alpha 128 of 255 at 10 bits is 513.5: Exact gives 513, Rounded 514.
enum class AlphaRule { Opaque, Exact, Rounded, Narrowed };

// Before it is cut to the width of a sample.
inline uint32_t ModelAlpha(AlphaRule rule, uint32_t alpha, uint32_t alphaBits, uint32_t maxSample) {
  const uint32_t alphaMax = alphaBits == 8 ? UINT8_MAX : UINT16_MAX;
  switch (rule) {
    case AlphaRule::Exact: return static_cast<uint32_t>(uint64_t{alpha} * maxSample / alphaMax);
    case AlphaRule::Rounded: {
      const float scale = static_cast<float>(maxSample) * (1.0f / static_cast<float>(alphaMax));
      const float scaled = std::fma(static_cast<float>(alpha), scale, 0.5f);
      // For 8-bit samples the limit is 2^24, so a result above 255 would be returned whole.
      return FloorAndClamp(scaled, maxSample == UINT8_MAX ? 1 << 24 : maxSample);
    }
    case AlphaRule::Narrowed:
      // 16-bit alpha keeps its high byte. Otherwise the low 16 bits count as signed: 300 gives
      // 255, but 40000 is negative and gives 0.
      return alphaBits == 16 ? alpha >> 8 : FloorAndClamp(static_cast<int16_t>(alpha), UINT8_MAX);
    default: return maxSample;
  }
}

}  // namespace prores::test
