// The kernels for 4:4:4 frames with alpha. Read ByPath<baseline, AVX2> and ByRow<complete, cut>.
#pragma once

#include "writers/Pack444.h"

namespace prores::PRORES_PATH {

// Unlike k444 this leaves the alpha conversion open, because the full-size kernels read the alpha
// plane while the reduced ones write opaque pixels.
template <class Input, class Sample, class Alpha, class Color>
constexpr auto k4444 = kKernelOf<Writer4444, Input, Sample, Alpha, Color>;

// Full size, from float blocks.

template <uint32_t AlphaBits>
using FloatBlockAlpha = ByPath<ExactAlpha<AlphaBits>, ByRow<RoundedAlpha<AlphaBits>, ExactAlpha<AlphaBits>>>;

// Each AlphaBits, 8 or 16, gives a kernel of its own. On AVX2 the complete rows use RoundedAlpha;
// cut rows, and all rows of the baseline path, use ExactAlpha.
template <uint32_t AlphaBits>
constexpr auto Write4444AYCbCr8 = k4444<FullFloat, Byte, FloatBlockAlpha<AlphaBits>, YCbCr>;
template <uint32_t AlphaBits>
constexpr auto Write4444AYCbCr16 = k4444<FullFloat, Word, FloatBlockAlpha<AlphaBits>, YCbCr>;
template <uint32_t AlphaBits>
constexpr auto Write4444ARGB8 =
    k4444<FullFloat, Byte, FloatBlockAlpha<AlphaBits>, ByPath<GenericRgb, ByRow<SingleRowRgb, FusedRgb>>>;
// Both paths tell rows apart here, which makes four conversions: ChromaFirstRgb and GenericRgb on
// baseline, SingleRowRgb and FusedRgb on AVX2, each time complete before cut.
template <uint32_t AlphaBits>
constexpr auto Write4444ARGB16 = k4444<FullFloat, Word, FloatBlockAlpha<AlphaBits>,
                                       ByPath<ByRow<ChromaFirstRgb, GenericRgb>, ByRow<SingleRowRgb, FusedRgb>>>;

// Full size, from integer blocks.

template <uint32_t AlphaBits>
using AltByteAlpha = ByPath<ExactAlpha<AlphaBits>, ByRow<NarrowedAlpha<AlphaBits>, ExactAlpha<AlphaBits>>>;

// AltByteAlpha differs from FloatBlockAlpha in one case only: complete rows on AVX2 take
// NarrowedAlpha instead of RoundedAlpha.
template <uint32_t AlphaBits>
constexpr auto Write4444AltAYCbCr8 = k4444<FullInt, Byte, AltByteAlpha<AlphaBits>, YCbCr>;
// Deep samples from integer blocks use ExactAlpha on both paths and for both kinds of row.
template <uint32_t AlphaBits>
constexpr auto Write4444AltAYCbCr16 = k4444<FullInt, Word, ExactAlpha<AlphaBits>, YCbCr>;
template <uint32_t AlphaBits>
constexpr auto Write4444AltARGB8 =
    k4444<FullInt, Byte, AltByteAlpha<AlphaBits>, ByPath<GenericRgb, ByRow<SingleRowRgb, FusedRgb>>>;
template <uint32_t AlphaBits>
constexpr auto Write4444AltARGB16 =
    k4444<FullInt, Word, ExactAlpha<AlphaBits>, ByPath<ByRow<ChromaFirstRgb, GenericRgb>, FusedRgb>>;

// Reduced sizes. The alpha plane is not decoded there, so its width changes nothing.

template <uint32_t AlphaBits>
constexpr auto Write4444HalfAYCbCr8 = k4444<HalfInt, Byte, Opaque, YCbCr>;
// A plain constant, whereas the half-size kernel above is a template, so a selector names this one
// without <AlphaBits>.
constexpr auto Write4444QuarterAYCbCr8 = k4444<QuarterInt, Byte, Opaque, YCbCr>;
constexpr auto Write4444EighthAYCbCr8 = k4444<EighthInt, Byte, Opaque, YCbCr>;
constexpr auto Write4444HalfAYCbCr16 = k4444<HalfFloat, Word, Opaque, YCbCr>;
constexpr auto Write4444QuarterAYCbCr16 = k4444<QuarterFloat, Word, Opaque, YCbCr>;
constexpr auto Write4444EighthAYCbCr16 = k4444<EighthFloat, Word, Opaque, YCbCr>;

// AlphaBits does not occur in the initializer: both widths give the same kernel.
template <uint32_t AlphaBits>
constexpr auto Write4444HalfARGB8 = k4444<HalfInt, Byte, Opaque, ByPath<GenericRgb, ByRow<SingleRowRgb, FusedRgb>>>;
constexpr auto Write4444EighthARGB8 = k4444<EighthInt, Byte, Opaque, ByPath<GenericRgb, FusedRgb>>;

// At a quarter a block row is one pair of pixels. Its converter takes their alpha values; the kernel gives it opaque
// ones.
template <uint32_t AlphaBits>
PRORES_INLINE void Convert4444QuarterARGB8PixelPair(const Writer4444& writer, const uint16_t* alpha, const int16_t* y,
                                                    const int16_t* cb, const int16_t* cr, uint8_t* out) {
  using Color = ByPath<GenericRgb, FusedRgb>;
  ConvertBlockRow<Writer4444, QuarterInt, Byte, ExactAlpha<AlphaBits>, Color>(writer, alpha, y, cb, cr, out);
}

// Matches the converter signature that Pack444Macroblock calls. The alpha pointer it receives is
// never read, as there is no decoded plane behind it at this size.
template <uint32_t AlphaBits>
PRORES_INLINE void ConvertOpaquePair(const Writer4444& writer, const uint16_t* /*alpha*/, const int16_t* y,
                                     const int16_t* cb, const int16_t* cr, uint8_t* out) {
  // One value for each pixel of the pair. The array is the same for both widths, so ExactAlpha<8>
  // also receives 65535 and not 255; a change to that conversion has to reckon with inputs above
  // 255.
  constexpr uint16_t kOpaquePair[] = {UINT16_MAX, UINT16_MAX};
  Convert4444QuarterARGB8PixelPair<AlphaBits>(writer, kOpaquePair, y, cb, cr, out);
}

// Here, unlike in the other reduced kernels, AlphaBits has an effect: it passes through both
// converters down to ExactAlpha.
template <uint32_t AlphaBits>
constexpr IntKernel Write4444QuarterARGB8 =
    Pack444Macroblock<Writer4444, QuarterInt, Byte, ConvertOpaquePair<AlphaBits>>;

}  // namespace prores::PRORES_PATH
