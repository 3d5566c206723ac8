/*
 * Picks the 4:2:2 kernels for one output buffer when its writer is constructed. Each selector
 * answers for one operation with a kernel or null, judging by the sample depth and, for reduced
 * float blocks, by HasDeepReducedKernels. The answers form one table, which the constructor hands
 * to KernelWriter for all later calls.
 */
#include "writers/kernels422/Kernels422.h"

namespace prores {
namespace {

FloatKernel Select422WriteMacroblock(const PixelBuffer& output) {
  return IsDeep(output) ? Write422CbYCrY16 : Write422CbYCrY8;
}

IntKernel Select422WriteMacroblockAlt(const PixelBuffer& output) {
  return IsDeep(output) ? Write422AltCbYCrY16 : Write422AltCbYCrY8;
}

IntKernel Select422WriteMacroblockHalf8(const PixelBuffer& output) {
  // Null for deep output, just as the float selectors below give null for byte output: at most one
  // of the two entries for a size is set.
  return IsDeep(output) ? nullptr : Write422HalfCbYCrY8;
}

IntKernel Select422WriteMacroblockQuarter8(const PixelBuffer& output) {
  return IsDeep(output) ? nullptr : Write422QuarterCbYCrY8;
}

IntKernel Select422WriteMacroblockEighth8(const PixelBuffer& output) {
  return IsDeep(output) ? nullptr : Write422EighthCbYCrY8;
}

FloatKernel Select422WriteMacroblockHalf(const PixelBuffer& output) {
  return IsDeep(output) && HasDeepReducedKernels(output) ? Write422HalfCbYCrY16 : nullptr;
}

FloatKernel Select422WriteMacroblockQuarter(const PixelBuffer& output) {
  return IsDeep(output) && HasDeepReducedKernels(output) ? Write422QuarterCbYCrY16 : nullptr;
}

FloatKernel Select422WriteMacroblockEighth(const PixelBuffer& output) {
  return IsDeep(output) && HasDeepReducedKernels(output) ? Write422EighthCbYCrY16 : nullptr;
}

KernelTable<kPath> Select422Kernels(const PixelBuffer& output) {
  // Filled by position, in the order of KernelTable's fields. Entries of the same kernel type
  // could be swapped here and still compile.
  return {Select422WriteMacroblock(output),        Select422WriteMacroblockAlt(output),
          Select422WriteMacroblockHalf8(output),   Select422WriteMacroblockQuarter8(output),
          Select422WriteMacroblockEighth8(output), Select422WriteMacroblockHalf(output),
          Select422WriteMacroblockQuarter(output), Select422WriteMacroblockEighth(output)};
}

}  // namespace

template <OptimizationTarget P, class Real>
Slice422MacroblockWriter<P, Real>::Slice422MacroblockWriter(const PixelBuffer& output)
    : KernelWriter<P, Real>(output, Select422Kernels(output)) {}

template class Slice422MacroblockWriter<kPath, float>;

}  // namespace prores
