#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "decoder/Picture.h"
#include "writers/SliceMacroblockWriter.h"

namespace prores {

constexpr uint32_t kMaxSliceMacroblocks = 8;
constexpr uint32_t kLumaBlocksPerMacroblock = 4;
constexpr uint32_t kCoefficientsPerBlock = 64;

// Y', Cb or Cr of one slice.
struct Component {
  uint32_t blocksPerMacroblock;
  uint32_t blockCount;
  // Quantised, in coding order: at scan index * blockCount + block. So one load fetches the same frequency of
  // neighbouring blocks. At a reduced size only the frequencies that it shows are valid.
  alignas(32) std::array<int16_t, kMaxSliceMacroblocks * kLumaBlocksPerMacroblock * kCoefficientsPerBlock> coefficients;
};

using Components = std::array<Component, 3>;

// One value for each pixel of the slice, row by row.
struct AlphaPlane {
  static constexpr size_t kSpare = 16;  // Runs are stored this many values at a time, and may overshoot.
  alignas(32) std::array<uint16_t, kMaxSliceMacroblocks * kMacroblockSize * kMacroblockSize + kSpare> values;
};

// Up to eight macroblocks of one row, on code path P. The constructor decodes and writes them; if the slice's
// coefficients cannot be decoded it writes nothing.
template <OptimizationTarget P>
class Slice {
 public:
  // `bits` runs from the slice's first byte to the end of the caller's data.
  Slice(uint32_t mbRow, uint32_t sliceIndex, const Picture<P>& picture, const Bitstream& bits);

 private:
  using SliceWriter = SliceMacroblockWriter<P, float>;

  uint32_t MacroblockCount() const { return picture.sliceWidths[sliceIndex]; }
  uint32_t AlphaCount() const;

  // Null when the slice has no visible pixel, which can happen at a reduced size.
  std::unique_ptr<SliceWriter> CreateMacroblockWriter() const;
  void ParseSliceHeader();
  // Moves `bits` past the three components. False when any of them cannot be decoded.
  bool DecodeComponentCoefficients(Components& components);
  void DecodeAlpha(AlphaPlane& alpha, uint32_t alphaCount) const;
  void ReconstructSlice(const Components& components, const uint16_t* alpha) const;

  uint32_t slice_header_size;
  uint32_t quantization_index;
  uint32_t coded_size_of_y_data;
  uint32_t coded_size_of_cb_data;
  uint32_t coded_size_of_cr_data;

  uint32_t mbRow;
  uint32_t sliceIndex;
  const Picture<P>& picture;
  const Frame& frame;
  Bitstream bits;
  std::unique_ptr<SliceWriter> writer;
};

}  // namespace prores
