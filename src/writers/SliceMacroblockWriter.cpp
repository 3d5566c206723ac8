/*
 * Precomputes the factors that turn block values into output samples, once per writer, so that
 * kernels only multiply and add. The sample depth sets the scales, and the output's matrix code or
 * frame height picks the colour matrix.
 */
#include "writers/SliceMacroblockWriter.h"

namespace prores {
namespace {

struct ColorMatrix {
  float cbToG, cbToB, crToR, crToG;
};

// Solving Y' = kr R' + kg G' + kb B' for G' puts kg under both green terms. BT.709 gives cbToB = 2
// * (1 - 0.0722) = 1.8556.
constexpr ColorMatrix FromLumaWeights(double kb, double kr, double kg) {
  return {.cbToG = static_cast<float>(-2 * kb * (1 - kb) / kg),
          .cbToB = static_cast<float>(2 * (1 - kb)),
          .crToR = static_cast<float>(2 * (1 - kr)),
          .crToG = static_cast<float>(-2 * kr * (1 - kr) / kg)};
}

constexpr ColorMatrix kBt709 = FromLumaWeights(0.0722, 0.2126, 0.7152);
constexpr ColorMatrix kBt601 = FromLumaWeights(0.114, 0.299, 0.587);
constexpr ColorMatrix kBt2020 = FromLumaWeights(0.0593, 0.2627, 0.678);

const ColorMatrix& MatrixOf(const PixelBuffer& output) {
  constexpr uint64_t kStandardDefinitionLines = 576;
  switch (output.matrixCoefficients) {
    case 1: return kBt709;
    case 6: return kBt601;
    case 9: return kBt2020;
    // For any other code, 576 lines still count as BT.601 and 577 as BT.709.
    default: return output.frameHeight <= kStandardDefinitionLines ? kBt601 : kBt709;
  }
}

}  // namespace

// The scales need maxSampleF initialised before them. With maxSample 255, ycbcrScale is 0.5, so a
// block value of 0 becomes (0 + 256) * 0.5 = 128.
template <OptimizationTarget P, class Real>
SliceMacroblockWriter<P, Real>::SliceMacroblockWriter(const PixelBuffer& output)
    : output(output),
      maxSample(output.GetMaxSampleValue()),
      maxSampleF(static_cast<Real>(maxSample)),
      alpha8Scale(maxSampleF * (Real{1} / UINT8_MAX)),
      alpha16Scale(maxSampleF * (Real{1} / UINT16_MAX)),
      ycbcrScale((maxSampleF + 1) / 512) {
  if (output.colorCoding == ColorCoding::YCbCr) return;

  const ColorMatrix& matrix = MatrixOf(output);
  cbToG = matrix.cbToG;
  cbToB = matrix.cbToB;
  crToR = matrix.crToR;
  crToG = matrix.crToG;

  if (output.colorCoding == ColorCoding::FullRangeARGB) {
    rgbScale = maxSampleF;
  } else if (output.colorCoding == ColorCoding::VideoRangeARGB) {
    // With maxSample 255, black lands on 16 and white on 16 + 219 = 235.
    rgbScale = (maxSampleF + 1) * 219 / 256;
    rgbOffset = (maxSampleF + 1) * 16 / 256;
  }
}

template class SliceMacroblockWriter<OptimizationTarget::Baseline, float>;
template class SliceMacroblockWriter<OptimizationTarget::AVX2, float>;

}  // namespace prores
