// The vocabulary that all kernels of the code path being compiled share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/CodePath.h"
#include "writers/OutputFormat.h"
#include "writers/Writers.h"

namespace prores::inline PRORES_PATH {

using Writer = SliceMacroblockWriter<kPath, float>;
using FloatKernel = MacroblockKernel<kPath, float>;
using IntKernel = MacroblockKernel<kPath, int16_t>;

// What a kernel reads: blocks of N x N values of type T.
template <class T, size_t N>
struct Blocks {
  using Value = T;
  static constexpr size_t kSize = N;
};

using FullFloat = Blocks<float, 8>;
using HalfFloat = Blocks<float, 4>;
using QuarterFloat = Blocks<float, 2>;
using EighthFloat = Blocks<float, 1>;
using FullInt = Blocks<int16_t, 8>;
using HalfInt = Blocks<int16_t, 4>;
using QuarterInt = Blocks<int16_t, 2>;
using EighthInt = Blocks<int16_t, 1>;

// What a kernel writes.
using Byte = uint8_t;
using Word = uint16_t;

// The visible pixels of one macroblock whose blocks are N pixels wide.
template <size_t N, size_t PixelBytes>
class MacroblockArea {
 public:
  MacroblockArea(const PixelBuffer& output, size_t mbIndex)
      : columns(std::min(output.width - mbIndex * 2 * N, 2 * N)),
        lines(output.height),
        first_(output.data + mbIndex * 2 * N * PixelBytes),
        rowBytes_(output.rowBytes) {}

  // Writes the visible ones of the `Count` pixels from `column` on in `line`. The two functions store all `Count`
  // pixels at the address they get: `complete` is called when all are visible, `cut` when only some are.
  template <size_t Count, class Complete, class Cut>
  PRORES_INLINE void Write(size_t line, size_t column, Complete complete, Cut cut) const {
    if (column + Count <= columns) [[likely]] {
      complete(Address(line, column));
    } else if (column < columns) {
      uint8_t pixels[Count * PixelBytes];
      cut(pixels);
      std::memcpy(Address(line, column), pixels, (columns - column) * PixelBytes);
    }
  }

  const size_t columns;  // Can be 0 at a reduced size.
  const size_t lines;

 private:
  uint8_t* Address(size_t line, size_t column) const {
    return first_ + static_cast<ptrdiff_t>(line) * rowBytes_ + column * PixelBytes;
  }

  uint8_t* const first_;
  const ptrdiff_t rowBytes_;
};

// The kernel for the output's coding, of an ARGB and an AY'CbCr one.
template <class Kernel>
Kernel ByCoding(const PixelBuffer& output, Kernel argb, Kernel aycbcr) {
  return IsArgb(output.colorCoding) ? argb : aycbcr;
}

}  // namespace prores::inline PRORES_PATH
