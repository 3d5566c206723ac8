// The vocabulary that all kernels of the code path being compiled share.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/CodePath.h"
#include "writers/OutputFormat.h"
#include "writers/Writers.h"

namespace prores::PRORES_PATH {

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

// Where a line's block row starts among the four Y' blocks, `side` being 0 for the left one and 1 for the right.
template <size_t N>
constexpr size_t LumaOffset(size_t line, size_t side) {
  return (2 * (line / N) + side) * N * N + line % N * N;
}

// Writes the visible pixels, possibly none, of a macroblock that is `Size` pixels wide, in runs of `Run` pixels.
// convert(line, run, complete, out) stores a whole run; `complete` is false where the picture's right edge cuts it.
template <size_t Size, size_t Run, size_t PixelBytes, class Convert>
PRORES_INLINE void WriteVisiblePixels(const PixelBuffer& output, size_t mbIndex, Convert convert) {
  const size_t columns = output.width - mbIndex * Size, lines = output.height;
  uint8_t* const first = output.data + mbIndex * Size * PixelBytes;
  const ptrdiff_t rowBytes = output.rowBytes;
  const auto address = [=](size_t line, size_t run) {
    return first + static_cast<ptrdiff_t>(line) * rowBytes + run * Run * PixelBytes;
  };

  // The usual case gets a loop without tests.
  if (columns >= Size) [[likely]] {
    for (size_t line = 0; line < lines; ++line) {
#pragma GCC unroll 2
      for (size_t run = 0; run < Size / Run; ++run) convert(line, run, true, address(line, run));
    }
    return;
  }
  for (size_t line = 0; line < lines; ++line) {
    for (size_t run = 0; run * Run < columns; ++run) {
      const size_t visible = std::min(columns - run * Run, Run);
      uint8_t pixels[Run * PixelBytes];
      convert(line, run, visible == Run, pixels);
      std::memcpy(address(line, run), pixels, visible * PixelBytes);
    }
  }
}

// The kernel for the output's coding, of an ARGB and an AY'CbCr one.
template <class Kernel>
Kernel ByCoding(const PixelBuffer& output, Kernel argb, Kernel aycbcr) {
  return IsArgb(output.colorCoding) ? argb : aycbcr;
}

}  // namespace prores::PRORES_PATH
