// Builds frames for the tests, the fuzzer, the benchmark and the sample. It is no part of the library.
#pragma once

#include <functional>
#include <optional>

#include "builder/Coding.h"

namespace prores::test {

using Matrix = std::array<uint8_t, 64>;

// The values of a frame's headers, reserved ones included.
struct FrameFormat {
  uint32_t width = 16;
  uint32_t height = 16;
  uint32_t chroma = 2;     // 2 is 4:2:2, 3 is 4:4:4.
  uint32_t interlace = 0;  // 1 has the top field first, 2 the bottom field.
  uint32_t alpha = 0;      // 1 is 8-bit, 2 is 16-bit.
  uint32_t log2SliceWidth = 3;
  uint32_t matrixCoefficients = 1;
  std::optional<Matrix> lumaMatrix = {};
  std::optional<Matrix> chromaMatrix = {};

  uint32_t AlphaBits() const { return alpha == 1 ? 8 : 16; }
  size_t BlocksPerMacroblock(size_t component) const { return component == 0 || chroma == 3 ? 4 : 2; }
  // The weight in force for frequency k.
  uint8_t Weight(size_t component, size_t k) const;
  // The place of a block in its macroblock, in blocks: {column, row}.
  std::array<size_t, 2> BlockPlace(size_t component, size_t block) const;
};

// Which pixels a slice covers.
struct SlicePlace {
  size_t mbRow, mbColumn, mbCount;
  size_t lines;                // Of the picture in this macroblock row.
  size_t firstLine, lineStep;  // The picture's lines in the frame: 0 and 1, or for a field 0 or 1 and 2.
};

// The slices of each picture of a frame, in coding order.
size_t PictureCount(const FrameFormat& format);
std::vector<SlicePlace> SlicesOf(const FrameFormat& format, size_t picture);

struct CodedSlice {
  uint32_t quantizationIndex = 1;
  std::array<Bytes, 3> components;
  Bytes alpha = {};
};

inline int QuantizerScale(uint32_t index) { return static_cast<int>(index <= 128 ? index : 4 * index - 384); }

Bytes BuildFrame(const FrameFormat& format, const std::function<CodedSlice(const SlicePlace&)>& codeSlice);

// Y', Cb and Cr as 10-bit samples; alpha from 0 to 1.
struct Pixel {
  std::array<double, 3> color;
  double alpha;
};

using Painter = std::function<Pixel(size_t x, size_t y)>;

// Each slice gets about the finest quantiser that keeps its colour within the budget.
Bytes EncodePicture(const FrameFormat& format, const Painter& paint, size_t bytesPerMacroblock = 4096);

// Coefficients and alpha runs of every size, for every codebook and code length. Most of the picture stays in range.
Bytes RandomFrame(const FrameFormat& format, uint32_t seed);

// The orthonormal 8x8 DCT, in double precision.
using Samples = std::array<double, 64>;
Samples ForwardDct(const Samples& samples);
Samples InverseDct(const Samples& frequencies);

}  // namespace prores::test
