/*
 * Picks the kernels for 4:4:4 output with alpha when the writer is constructed. The constructor
 * first turns the alpha width into a template argument, then the selectors go by depth and coding
 * as for the other formats. Selectors whose kernels do not depend on the alpha width are plain
 * functions. The finished table goes to KernelWriter, and the alpha stride stays in the writer.
 */
#include "writers/kernels4444/Kernels4444.h"

namespace prores {
namespace {

template <uint32_t AlphaBits>
FloatKernel Select4444WriteMacroblock(const PixelBuffer& output) {
  return IsDeep(output) ? ByCoding(output, Write4444ARGB16<AlphaBits>, Write4444AYCbCr16<AlphaBits>)
                        : ByCoding(output, Write4444ARGB8<AlphaBits>, Write4444AYCbCr8<AlphaBits>);
}

template <uint32_t AlphaBits>
IntKernel Select4444WriteMacroblockAlt(const PixelBuffer& output) {
  return IsDeep(output) ? ByCoding(output, Write4444AltARGB16<AlphaBits>, Write4444AltAYCbCr16<AlphaBits>)
                        : ByCoding(output, Write4444AltARGB8<AlphaBits>, Write4444AltAYCbCr8<AlphaBits>);
}

template <uint32_t AlphaBits>
IntKernel Select4444WriteMacroblockHalf8(const PixelBuffer& output) {
  // Deep output gets null here, while Select444 has integer half-size kernels for it.
  return IsDeep(output) ? nullptr : ByCoding(output, Write4444HalfARGB8<AlphaBits>, Write4444HalfAYCbCr8<AlphaBits>);
}

template <uint32_t AlphaBits>
IntKernel Select4444WriteMacroblockQuarter8(const PixelBuffer& output) {
  // Only the ARGB kernel takes AlphaBits, because its pair converter runs an alpha conversion; the
  // YCbCr kernel is the same for both widths.
  return IsDeep(output) ? nullptr : ByCoding(output, Write4444QuarterARGB8<AlphaBits>, Write4444QuarterAYCbCr8);
}

IntKernel Select4444WriteMacroblockEighth8(const PixelBuffer& output) {
  return IsDeep(output) ? nullptr : ByCoding(output, Write4444EighthARGB8, Write4444EighthAYCbCr8);
}

FloatKernel Select4444WriteMacroblockHalf(const PixelBuffer& output) {
  // HasDeepReducedKernels decides alone here, without the IsDeep test of the 4:2:2 and 4:4:4
  // selectors. The kernel it admits writes Word samples in YCbCr, whatever the coding.
  return HasDeepReducedKernels(output) ? Write4444HalfAYCbCr16 : nullptr;
}

FloatKernel Select4444WriteMacroblockQuarter(const PixelBuffer& output) {
  return HasDeepReducedKernels(output) ? Write4444QuarterAYCbCr16 : nullptr;
}

FloatKernel Select4444WriteMacroblockEighth(const PixelBuffer& output) {
  return HasDeepReducedKernels(output) ? Write4444EighthAYCbCr16 : nullptr;
}

template <uint32_t AlphaBits>
KernelTable<kPath> Select4444Kernels(const PixelBuffer& output) {
  // Filled by position, in the order of KernelTable's fields.
  return {Select4444WriteMacroblock<AlphaBits>(output),      Select4444WriteMacroblockAlt<AlphaBits>(output),
          Select4444WriteMacroblockHalf8<AlphaBits>(output), Select4444WriteMacroblockQuarter8<AlphaBits>(output),
          Select4444WriteMacroblockEighth8(output),          Select4444WriteMacroblockHalf(output),
          Select4444WriteMacroblockQuarter(output),          Select4444WriteMacroblockEighth(output)};
}

}  // namespace

// The comparison is with 16 only, so any other alphaBits would silently get the 8-bit kernels. In
// the last initializer the inner alphaStride is the parameter, the outer one the member.
template <OptimizationTarget P, class Real>
Slice4444MacroblockWriter<P, Real>::Slice4444MacroblockWriter(const PixelBuffer& output, uint32_t alphaBits,
                                                              uint64_t alphaStride)
    : KernelWriter<P, Real>(output, alphaBits == 16 ? Select4444Kernels<16>(output) : Select4444Kernels<8>(output)),
      alphaStride(alphaStride) {}

template class Slice4444MacroblockWriter<kPath, float>;

}  // namespace prores
