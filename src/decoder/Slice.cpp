/*
 * Takes a slice through its steps in a fixed order, because each begins where the one before left
 * `bits`. The header yields the component sizes, decoding the coefficients moves on to the alpha
 * data, and reconstruction comes last. The writer is made first, from the picture's layout alone.
 */
#include "decoder/Slice.h"

#include <algorithm>

#include "platform/CodePath.h"
#include "writers/Writers.h"

namespace prores {

template <OptimizationTarget P>
Slice<P>::Slice(uint32_t mbRow, uint32_t sliceIndex, const Picture<P>& picture, const Bitstream& bits)
    : mbRow(mbRow),
      sliceIndex(sliceIndex),
      picture(picture),
      frame(picture.frame),
      bits(bits),
      writer(CreateMacroblockWriter()) {
  ParseSliceHeader();

  Components components;
  if (!DecodeComponentCoefficients(components)) return;

  AlphaPlane alpha;
  // Alpha is decoded at full size only, so the operations for reduced sizes must not read the
  // values they are handed.
  if (frame.HasAlpha() && frame.request->reduction == 0) DecodeAlpha(alpha, AlphaCount());
  ReconstructSlice(components, frame.HasAlpha() ? alpha.values.data() : nullptr);
}

template <OptimizationTarget P>
auto Slice<P>::CreateMacroblockWriter() const -> std::unique_ptr<SliceWriter> {
  const PixelBuffer& whole = picture.output;
  const uint64_t mbSize = kMacroblockSize >> whole.reduction;
  const uint64_t x = picture.sliceColumns[sliceIndex] * mbSize, y = mbRow * mbSize;
  // Must precede the subtractions below, which would wrap for a slice outside the output.
  if (x >= whole.width || y >= whole.height) return nullptr;

  // The alpha rows keep this width even where the output is cut, so the alpha writer needs both.
  const uint64_t uncutWidth = MacroblockCount() * mbSize;
  const PixelBuffer output(whole, std::min(uncutWidth, whole.width - x), std::min(mbSize, whole.height - y), x, y);
  if (!frame.Is444()) return std::make_unique<Slice422MacroblockWriter<P, float>>(output);
  if (!frame.HasAlpha()) return std::make_unique<Slice444MacroblockWriter<P, float>>(output);
  return std::make_unique<Slice4444MacroblockWriter<P, float>>(output, frame.AlphaBits(), uncutWidth);
}

template <OptimizationTarget P>
void Slice<P>::ParseSliceHeader() {
  slice_header_size = BitField(bits.U8(0), 7, 3);
  quantization_index = bits.U8(1);
  coded_size_of_y_data = bits.U16(2);
  coded_size_of_cb_data = bits.U16(4);
  // Without alpha, Cr has the rest of the slice. Sizes that leave less than nothing wrap, to all the remaining data.
  const uint32_t sliceSize = picture.sliceSizes[picture.SliceNumber(mbRow, sliceIndex)];
  coded_size_of_cr_data =
      frame.HasAlpha() ? bits.U16(6) : sliceSize - slice_header_size - coded_size_of_y_data - coded_size_of_cb_data;
  // Goes by the size that the header states, so bytes beyond the fields read above are skipped.
  bits.Advance(slice_header_size);
}

// The plane has the slice's uncut width, but only the picture's lines.
template <OptimizationTarget P>
uint32_t Slice<P>::AlphaCount() const {
  const uint32_t lines = std::min(kMacroblockSize, picture.pictureLines - mbRow * kMacroblockSize);
  return MacroblockCount() * kMacroblockSize * lines;
}

template Slice<kPath>::Slice(uint32_t, uint32_t, const Picture<kPath>&, const Bitstream&);

}  // namespace prores
