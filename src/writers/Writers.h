// The three writers. Each chooses its kernels once, so that nothing tests the output format per macroblock.
#pragma once

#include "writers/SliceMacroblockWriter.h"

namespace prores {

// Carries out one operation of a writer for one output format. T is the type of the block values.
template <OptimizationTarget P, class T>
using MacroblockKernel = void (*)(const SliceMacroblockWriter<P, float>* writer, uint32_t mbIndex, const T* y,
                                  const T* cb, const T* cr, const uint16_t* alpha);

// One kernel for each operation; null where the output format has none. The frame refuses any request that would
// reach such an entry.
template <OptimizationTarget P>
struct KernelTable {
  MacroblockKernel<P, float> full;
  MacroblockKernel<P, int16_t> alt;
  MacroblockKernel<P, int16_t> half8;
  MacroblockKernel<P, int16_t> quarter8;
  MacroblockKernel<P, int16_t> eighth8;
  MacroblockKernel<P, float> half;
  MacroblockKernel<P, float> quarter;
  MacroblockKernel<P, float> eighth;
};

// What the three have in common: each operation forwards to its kernel.
template <OptimizationTarget P, class Real>
class KernelWriter : public SliceMacroblockWriter<P, Real> {
 public:
  using Index = uint32_t;
  using Reals = const Real*;
  using Shorts = const int16_t*;
  using Alpha = const uint16_t*;

  void WriteMacroblock(Index mb, Reals y, Reals cb, Reals cr, Alpha a) const final {
    kernels.full(this, mb, y, cb, cr, a);
  }
  void WriteMacroblockAlt(Index mb, Shorts y, Shorts cb, Shorts cr, Alpha a) const final {
    kernels.alt(this, mb, y, cb, cr, a);
  }
  void WriteMacroblockHalf8(Index mb, Shorts y, Shorts cb, Shorts cr, Alpha a) const final {
    kernels.half8(this, mb, y, cb, cr, a);
  }
  void WriteMacroblockQuarter8(Index mb, Shorts y, Shorts cb, Shorts cr, Alpha a) const final {
    kernels.quarter8(this, mb, y, cb, cr, a);
  }
  void WriteMacroblockEighth8(Index mb, Shorts y, Shorts cb, Shorts cr, Alpha a) const final {
    kernels.eighth8(this, mb, y, cb, cr, a);
  }
  void WriteMacroblockHalf(Index mb, Reals y, Reals cb, Reals cr, Alpha a) const final {
    kernels.half(this, mb, y, cb, cr, a);
  }
  void WriteMacroblockQuarter(Index mb, Reals y, Reals cb, Reals cr, Alpha a) const final {
    kernels.quarter(this, mb, y, cb, cr, a);
  }
  void WriteMacroblockEighth(Index mb, Reals y, Reals cb, Reals cr, Alpha a) const final {
    kernels.eighth(this, mb, y, cb, cr, a);
  }

  const KernelTable<P> kernels;

 protected:
  KernelWriter(const PixelBuffer& output, const KernelTable<P>& kernels)
      : SliceMacroblockWriter<P, Real>(output), kernels(kernels) {}
};

template <OptimizationTarget P, class Real>
class Slice422MacroblockWriter final : public KernelWriter<P, Real> {
 public:
  explicit Slice422MacroblockWriter(const PixelBuffer& output);
};

template <OptimizationTarget P, class Real>
class Slice444MacroblockWriter final : public KernelWriter<P, Real> {
 public:
  explicit Slice444MacroblockWriter(const PixelBuffer& output);

  const uint16_t maxSample16;  // The alpha of every pixel.
};

template <OptimizationTarget P, class Real>
class Slice4444MacroblockWriter final : public KernelWriter<P, Real> {
 public:
  // alphaBits is 8 or 16.
  Slice4444MacroblockWriter(const PixelBuffer& output, uint32_t alphaBits, uint64_t alphaStride);

  const uint64_t alphaStride;  // Values per line of the alpha plane, which the picture's edge does not cut.
};

}  // namespace prores
