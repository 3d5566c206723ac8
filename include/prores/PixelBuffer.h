#pragma once

#include <prores/Export.h>

#include <cstddef>
#include <cstdint>

namespace prores {

/// What the samples of an output pixel mean, listed in the order of their addresses.
///
/// The three Y'CbCr codings give the same pixels, in the frame's own chroma format; they differ only in which frames
/// they can decode at reduced size above 8 bits (see DecompressFrameFromBits).
enum class ColorCoding : std::uint32_t {
  /// 4:2:2 frames: Cb, Y', Cr, Y' for each pair of pixels; a line of odd width ends in Cb, Y'.
  /// 4:4:4 frames: A, Y', Cb, Cr for each pixel.
  YCbCr = 0,
  /// A, R, G, B, with black at 0 and white at the largest sample. 4:4:4 frames only.
  FullRangeARGB = 1,
  /// A, R, G, B, with black at 16/256 and white at 235/256 of the sample range. 4:4:4 frames only.
  VideoRangeARGB = 2,
  YCbCr444 = 3,
  YCbCr422 = 4,
};

/// Describes a rectangle of pixels in memory that it does not own.
///
/// Pixel (x, y) starts at data + y * rowBytes + x * samplesPerPixel * GetBytesPerSample().
struct PixelBuffer {
  /// Leaves every field without a value.
  PRORES_EXPORT PixelBuffer();
  /// The rectangle of `width` by `height` pixels whose top-left pixel is (x, y) of `src`. It must lie inside `src`.
  PRORES_EXPORT PixelBuffer(const PixelBuffer& src, std::size_t width, std::size_t height, std::size_t x,
                            std::size_t y);
  PixelBuffer(const PixelBuffer&) = default;
  PRORES_EXPORT PixelBuffer& operator=(const PixelBuffer& other);
  PRORES_EXPORT PixelBuffer& operator=(PixelBuffer&& other) noexcept;

  /// 255, 1023, 32768 (not 32767) or 65535 at depth 8, 10, 15 or 16. Throws std::runtime_error at any other depth.
  PRORES_EXPORT std::uint32_t GetMaxSampleValue() const;
  /// 1 up to depth 8, else 2.
  PRORES_EXPORT std::uint32_t GetBytesPerSample() const;

  std::uint64_t width;        ///< In pixels, after reduction.
  std::uint64_t height;       ///< In lines, after reduction.
  std::uint64_t frameHeight;  ///< Lines of the whole coded frame, not reduced.
  std::uint8_t* data;         ///< First byte of the top-left pixel.
  std::int32_t rowBytes;      ///< Bytes from one line to the next; may be negative.
  std::uint32_t reduction;    ///< 0 full size, 1 half, 2 quarter, 3 eighth.
  ColorCoding colorCoding;
  std::uint32_t colorPrimaries;          ///< As in the frame header.
  std::uint32_t transferCharacteristic;  ///< As in the frame header.
  std::uint32_t matrixCoefficients;      ///< As in the frame header.
  std::uint32_t samplesPerPixel;         ///< 2 for 4:2:2, 4 for 4:4:4.
  std::uint32_t bitDepth;                ///< 8, 10, 15 or 16.
  std::uint32_t endianness;              ///< Of 16-bit samples: 1 big, 2 little, 3 native. The decoder writes native.
  std::uint32_t alphaChannelType;        ///< As in the frame header: 0 none, 1 8-bit, 2 16-bit.
};

}  // namespace prores
