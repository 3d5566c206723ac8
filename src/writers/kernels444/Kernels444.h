// The kernels for 4:4:4 frames without alpha. Read ByPath<baseline, AVX2> and ByRow<complete, cut>.
#pragma once

#include "writers/Pack444.h"

namespace prores::PRORES_PATH {

// Fixes what these kernels share, the 4:4:4 writer and opaque alpha, and leaves open the block
// type, the sample width and the colour conversion.
template <class Input, class Sample, class Color>
constexpr auto k444 = kKernelOf<Writer444, Input, Sample, Opaque, Color>;

constexpr auto Write444AYCbCr8 = k444<FullFloat, Byte, YCbCr>;
constexpr auto Write444AYCbCr16 = k444<FullFloat, Word, YCbCr>;
constexpr auto Write444AltAYCbCr8 = k444<FullInt, Byte, YCbCr>;
constexpr auto Write444AltAYCbCr16 = k444<FullInt, Word, YCbCr>;
constexpr auto Write444HalfAYCbCr8 = k444<HalfInt, Byte, YCbCr>;
// Integer half-size blocks also have kernels for deep samples, this one and Write444HalfIntARGB16;
// the quarter and eighth sizes have none.
constexpr auto Write444HalfIntAYCbCr16 = k444<HalfInt, Word, YCbCr>;
constexpr auto Write444QuarterAYCbCr8 = k444<QuarterInt, Byte, YCbCr>;
constexpr auto Write444EighthAYCbCr8 = k444<EighthInt, Byte, YCbCr>;
constexpr auto Write444HalfAYCbCr16 = k444<HalfFloat, Word, YCbCr>;
constexpr auto Write444QuarterAYCbCr16 = k444<QuarterFloat, Word, YCbCr>;
constexpr auto Write444EighthAYCbCr16 = k444<EighthFloat, Word, YCbCr>;

// On the baseline path GenericRgb converts every row; on AVX2 SingleRowRgb takes the complete rows
// and SinglePixelRgb the cut ones.
constexpr auto Write444ARGB8 = k444<FullFloat, Byte, ByPath<GenericRgb, ByRow<SingleRowRgb, SinglePixelRgb>>>;
constexpr auto Write444ARGB16 = k444<FullFloat, Word, ByPath<GenericRgb, ByRow<SingleRowRgb, FusedRgb>>>;
constexpr auto Write444AltARGB8 = k444<FullInt, Byte, ByPath<GenericRgb, ByRow<SingleRowRgb, SinglePixelRgb>>>;
// Here it is the baseline path that tells rows apart, ChromaFirstRgb for complete and GenericRgb
// for cut ones, while AVX2 uses FusedRgb for both.
constexpr auto Write444AltARGB16 = k444<FullInt, Word, ByPath<ByRow<ChromaFirstRgb, GenericRgb>, FusedRgb>>;
constexpr auto Write444HalfARGB8 = k444<HalfInt, Byte, ByPath<GenericRgb, ByRow<SingleRowRgb, SinglePixelRgb>>>;
constexpr auto Write444HalfIntARGB16 = k444<HalfInt, Word, ByPath<ByRow<ChromaFirstRgb, GenericRgb>, FusedRgb>>;
constexpr auto Write444EighthARGB8 = k444<EighthInt, Byte, ByPath<GenericRgb, SinglePixelRgb>>;

// At a quarter a block row is one pair of pixels.
constexpr auto Convert444QuarterARGB8PixelPair =
    ConvertBlockRow<Writer444, QuarterInt, Byte, Opaque, ByPath<GenericRgb, SinglePixelRgb>>;
// Takes the pair converter directly instead of going through k444. Its colour conversion depends
// on the path alone, so a cut pair is converted like a complete one.
constexpr IntKernel Write444QuarterARGB8 =
    Pack444Macroblock<Writer444, QuarterInt, Byte, Convert444QuarterARGB8PixelPair>;

}  // namespace prores::PRORES_PATH
