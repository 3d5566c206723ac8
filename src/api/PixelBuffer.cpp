/*
 * Implements a view of pixels owned elsewhere: a sub-rectangle is a copy of its source with a new
 * size and a moved data pointer.
 */
#include <prores/PixelBuffer.h>

#include <array>
#include <stdexcept>

namespace prores {
namespace {

constexpr uint32_t kByteDepth = 8;

// Indexed by bitDepth - 8; 0 marks an unsupported depth.
constexpr std::array<uint32_t, 9> MaxSampleValues = {255, 0, 1023, 0, 0, 0, 0, 32768, 65535};

}  // namespace

PixelBuffer::PixelBuffer() = default;

PixelBuffer::PixelBuffer(const PixelBuffer& src, size_t width, size_t height, size_t x, size_t y) : PixelBuffer(src) {
  this->width = width;
  this->height = height;
  // The cast keeps the product signed for bottom-up buffers. With rowBytes -64 and four 16-bit
  // samples per pixel, (2, 3) moves data by -192 + 16 = -176.
  data += rowBytes * static_cast<ptrdiff_t>(y) + static_cast<ptrdiff_t>(x * samplesPerPixel * GetBytesPerSample());
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) = default;
PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept = default;

uint32_t PixelBuffer::GetMaxSampleValue() const {
  // A depth below 8 wraps to a huge index, which the size check then rejects.
  const uint32_t index = bitDepth - kByteDepth;
  if (index >= MaxSampleValues.size() || MaxSampleValues[index] == 0) {
    throw std::runtime_error("Unsupported bit depth in PixelBuffer");
  }
  return MaxSampleValues[index];
}

uint32_t PixelBuffer::GetBytesPerSample() const { return bitDepth > kByteDepth ? 2 : 1; }

}  // namespace prores
