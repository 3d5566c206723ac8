#pragma once

#include <prores/ProResDecoderInterface.h>

#include <cstdint>

namespace prores {

// Writes the macroblocks of one slice into its rectangle of the caller's buffer, on code path P.
//
// Every operation takes the macroblock's index in the slice, its blocks and the slice's alpha plane, and writes the
// macroblock's visible pixels. The blocks of a component lie back to back, each row by row:
//
//   Y'   0 1      4:2:2 Cb, Cr   0      4:4:4 Cb, Cr   0 2
//        2 3                     1                     1 3
//
// A block value v stands for the 10-bit sample 2 v + 512, so it is nominally -256 to 255; any other value is clamped.
// The alpha plane is read only at full size, by the 4:4:4:4 writer.
template <OptimizationTarget P, class Real>
class SliceMacroblockWriter {
 public:
  template <class T>
  using Operation = void(uint32_t mbIndex, const T* y, const T* cb, const T* cr, const uint16_t* alpha) const;

  virtual ~SliceMacroblockWriter() = default;

  virtual Operation<Real> WriteMacroblock = 0;             // 8x8 blocks
  virtual Operation<int16_t> WriteMacroblockAlt = 0;       // 8x8; decoding never calls it
  virtual Operation<int16_t> WriteMacroblockHalf8 = 0;     // 4x4, at depth 8
  virtual Operation<int16_t> WriteMacroblockQuarter8 = 0;  // 2x2, at depth 8
  virtual Operation<int16_t> WriteMacroblockEighth8 = 0;   // 1x1, at depth 8
  virtual Operation<Real> WriteMacroblockHalf = 0;         // 4x4, above depth 8
  virtual Operation<Real> WriteMacroblockQuarter = 0;      // 2x2, above depth 8
  virtual Operation<Real> WriteMacroblockEighth = 0;       // 1x1, above depth 8

  PixelBuffer output;  // The slice's rectangle: at most one macroblock high.
  static constexpr uint32_t minSample = 0;
  uint32_t maxSample;
  Real maxSampleF;
  Real alpha8Scale;   // Output units per step of 8-bit alpha.
  Real alpha16Scale;  // Output units per step of 16-bit alpha.
  Real ycbcrScale;    // Output units per unit of a block value.
  // The colour matrix, for Y' in 0..1 and chroma in -0.5..0.5.
  Real cbToG = 0;
  Real cbToB = 0;
  Real crToR = 0;
  Real crToG = 0;
  // From R, G and B in 0..1 to output units.
  Real rgbScale = 0;
  Real rgbOffset = 0;

 protected:
  // Throws for an unsupported depth.
  explicit SliceMacroblockWriter(const PixelBuffer& output);
};

}  // namespace prores
