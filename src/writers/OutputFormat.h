// Questions about an output that the frame's set-up and the choice of kernels must answer alike.
#pragma once

#include <prores/PixelBuffer.h>

#include <cstdint>

namespace prores {

constexpr uint32_t kBlockSize = 8;        // Pixels across and down, at full size.
constexpr uint32_t kMacroblockSize = 16;  // Likewise.

constexpr uint32_t kSamplesPerPixel422 = 2;
constexpr uint32_t kSamplesPerPixel444 = 4;

// Values of PixelBuffer::endianness.
constexpr uint32_t kBigEndian = 1;
constexpr uint32_t kLittleEndian = 2;
constexpr uint32_t kNativeEndian = 3;

inline bool Is444(const PixelBuffer& output) { return output.samplesPerPixel == kSamplesPerPixel444; }

// Whether the samples are 16-bit words rather than bytes.
inline bool IsDeep(const PixelBuffer& output) { return output.GetBytesPerSample() > 1; }

// Every other value, named or not, is a Y'CbCr coding.
inline bool IsArgb(ColorCoding coding) {
  return coding == ColorCoding::FullRangeARGB || coding == ColorCoding::VideoRangeARGB;
}

// Whether the output's coding has kernels for reduced sizes above 8 bits.
inline bool HasDeepReducedKernels(const PixelBuffer& output) {
  if (!Is444(output)) return output.colorCoding == ColorCoding::YCbCr422;
  return output.colorCoding == ColorCoding::YCbCr444 ||
         (output.colorCoding == ColorCoding::YCbCr && output.alphaChannelType != 0 && output.bitDepth == 16);
}

}  // namespace prores
