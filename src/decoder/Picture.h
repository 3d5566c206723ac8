#pragma once

#include <cstdint>
#include <vector>

#include "decoder/Frame.h"

namespace prores {

// A progressive frame, or one field of an interlaced one, on code path P. The constructor decodes all its slices.
template <OptimizationTarget P>
class Picture {
 public:
  enum class TemporalOrder { First, Second };

  Picture(TemporalOrder temporalOrder, const Frame& frame, const Bitstream& bits);

  // A slice's place in sliceSizes and sliceOffsets.
  size_t SliceNumber(uint32_t row, uint32_t index) const { return size_t{row} * slicesPerRow + index; }

  uint32_t picture_header_size;
  uint32_t picture_size;
  uint32_t log2_desired_slice_size_in_mb;

  uint32_t pictureLines;  // At full size.
  uint32_t mbColumns;
  uint32_t mbRows;
  // The slices of a macroblock row, the same in every row: 1, 2, 4 or 8 macroblocks wide, from which column on.
  std::vector<uint32_t> sliceWidths;
  std::vector<uint32_t> sliceColumns;
  uint32_t slicesPerRow;
  // The slices of the picture, row by row: their coded bytes, and where those start in `bits`.
  std::vector<uint16_t> sliceSizes;
  std::vector<uint64_t> sliceOffsets;

  TemporalOrder temporalOrder;
  const Frame& frame;
  Bitstream bits;
  PixelBuffer output;  // For a field, every second line of the frame's.

 private:
  void ParsePictureHeader();
  void SelectFieldLines();
  void LayOutSlices();
  void ReadSliceTable();

  void ScheduleSlices() const;
  void DecodeRows() const;
  void DecodeRow(uint32_t row) const;
  void DecodeSliceAt(uint32_t row, uint32_t index) const;
};

}  // namespace prores
