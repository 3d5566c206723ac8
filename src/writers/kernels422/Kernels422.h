// The kernels for 4:2:2 frames. Both code paths write the same samples.
#pragma once

#include "writers/Pack422.h"

namespace prores::PRORES_PATH {

constexpr FloatKernel Write422CbYCrY8 = Pack422Macroblock<FullFloat, Byte>;
constexpr FloatKernel Write422CbYCrY16 = Pack422Macroblock<FullFloat, Word>;

constexpr IntKernel Write422AltCbYCrY8 = Pack422Macroblock<FullInt, Byte>;
constexpr IntKernel Write422AltCbYCrY16 = Pack422Macroblock<FullInt, Word>;

constexpr IntKernel Write422HalfCbYCrY8 = Pack422Macroblock<HalfInt, Byte>;
constexpr IntKernel Write422QuarterCbYCrY8 = Pack422Macroblock<QuarterInt, Byte>;
// Blocks are 1x1 at an eighth, so the macroblock is two lines of two pixels: y[0] and y[1] share
// cb[0] and cr[0], while y[2] and y[3] share cb[1] and cr[1].
constexpr IntKernel Write422EighthCbYCrY8 = Pack422MacroblockDC<EighthInt, Byte>;

// Above depth 8 the reduced sizes start from float blocks, at depth 8 from integer ones.
constexpr FloatKernel Write422HalfCbYCrY16 = Pack422Macroblock<HalfFloat, Word>;
constexpr FloatKernel Write422QuarterCbYCrY16 = Pack422Macroblock<QuarterFloat, Word>;
constexpr FloatKernel Write422EighthCbYCrY16 = Pack422MacroblockDC<EighthFloat, Word>;

}  // namespace prores::PRORES_PATH
