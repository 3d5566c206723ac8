/*
 * Picks the kernels for 4:4:4 output without alpha when the writer is constructed. Depth decides
 * first, then ByCoding chooses between an ARGB and a YCbCr kernel where both exist. The selectors'
 * answers, null included, become the table that KernelWriter forwards through.
 */
#include "writers/kernels444/Kernels444.h"

namespace prores {
namespace {

FloatKernel Select444WriteMacroblock(const PixelBuffer& output) {
  return IsDeep(output) ? ByCoding(output, Write444ARGB16, Write444AYCbCr16)
                        : ByCoding(output, Write444ARGB8, Write444AYCbCr8);
}

IntKernel Select444WriteMacroblockAlt(const PixelBuffer& output) {
  return IsDeep(output) ? ByCoding(output, Write444AltARGB16, Write444AltAYCbCr16)
                        : ByCoding(output, Write444AltARGB8, Write444AltAYCbCr8);
}

IntKernel Select444WriteMacroblockHalf8(const PixelBuffer& output) {
  // Set at either depth, unlike the quarter and eighth entries below. A deep output can therefore
  // have both this integer kernel and the float one for half size.
  return IsDeep(output) ? ByCoding(output, Write444HalfIntARGB16, Write444HalfIntAYCbCr16)
                        : ByCoding(output, Write444HalfARGB8, Write444HalfAYCbCr8);
}

IntKernel Select444WriteMacroblockQuarter8(const PixelBuffer& output) {
  return IsDeep(output) ? nullptr : ByCoding(output, Write444QuarterARGB8, Write444QuarterAYCbCr8);
}

IntKernel Select444WriteMacroblockEighth8(const PixelBuffer& output) {
  return IsDeep(output) ? nullptr : ByCoding(output, Write444EighthARGB8, Write444EighthAYCbCr8);
}

FloatKernel Select444WriteMacroblockHalf(const PixelBuffer& output) {
  // Reduced float blocks have no ARGB kernel, so the coding is not looked at here: an output that
  // passes both tests is written as YCbCr.
  return IsDeep(output) && HasDeepReducedKernels(output) ? Write444HalfAYCbCr16 : nullptr;
}

FloatKernel Select444WriteMacroblockQuarter(const PixelBuffer& output) {
  return IsDeep(output) && HasDeepReducedKernels(output) ? Write444QuarterAYCbCr16 : nullptr;
}

FloatKernel Select444WriteMacroblockEighth(const PixelBuffer& output) {
  return IsDeep(output) && HasDeepReducedKernels(output) ? Write444EighthAYCbCr16 : nullptr;
}

KernelTable<kPath> Select444Kernels(const PixelBuffer& output) {
  // The order is that of KernelTable's fields, not of the selectors' names.
  return {Select444WriteMacroblock(output),        Select444WriteMacroblockAlt(output),
          Select444WriteMacroblockHalf8(output),   Select444WriteMacroblockQuarter8(output),
          Select444WriteMacroblockEighth8(output), Select444WriteMacroblockHalf(output),
          Select444WriteMacroblockQuarter(output), Select444WriteMacroblockEighth(output)};
}

}  // namespace

// The base class is constructed before maxSample16, so maxSample can be read in its initializer.
// It needs this-> because the base depends on the template parameters. The cast loses nothing up
// to depth 16, whose maximum is 65535.
template <OptimizationTarget P, class Real>
Slice444MacroblockWriter<P, Real>::Slice444MacroblockWriter(const PixelBuffer& output)
    : KernelWriter<P, Real>(output, Select444Kernels(output)), maxSample16(static_cast<uint16_t>(this->maxSample)) {}

template class Slice444MacroblockWriter<kPath, float>;

}  // namespace prores
