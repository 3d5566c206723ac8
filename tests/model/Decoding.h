// A request, and a buffer sized for it the way a host has to: from the frame's own header.
#pragma once

#include <prores/ProResDecoderInterface.h>

#include <cstring>
#include <span>

#include "builder/Coding.h"

namespace prores::test {

using FrameBytes = std::span<const uint8_t>;

// A big-endian field. Bytes beyond the end count as 0.
inline uint32_t Field(FrameBytes frame, size_t offset, size_t bytes) {
  uint32_t value = 0;
  for (size_t i = offset; i < offset + bytes; ++i) value = value << 8 | (i < frame.size() ? frame[i] : 0);
  return value;
}

struct Request {
  OptimizationTarget path = OptimizationTarget::Baseline;
  uint32_t reduction = 0;
  uint32_t depth = 16;
  ColorCoding coding = ColorCoding::YCbCr;

  uint32_t MaxSample() const { return depth == 15 ? 32768 : (1U << depth) - 1; }
};

// What a buffer holds where nothing was written.
constexpr uint8_t kFill = 0xa5;

// An output buffer without a byte to spare, unless padding between the lines is asked for.
class Image {
 public:
  Image(size_t width, size_t height, size_t samplesPerPixel, uint32_t depth, size_t padding = 0, bool bottomUp = false)
      : width(width),
        height(height),
        samplesPerPixel(samplesPerPixel),
        sampleBytes(depth > 8 ? 2 : 1),
        stride(width * samplesPerPixel * sampleBytes + padding),
        bottomUp(bottomUp),
        bytes(width && height ? stride * height - padding : 0, kFill) {}

  Image(FrameBytes frame, const Request& request, size_t padding = 0, bool bottomUp = false)
      : Image(Field(frame, 16, 2) >> (request.reduction & 3), Field(frame, 18, 2) >> (request.reduction & 3),
              Field(frame, 20, 1) >> 6 == 3 ? 4 : 2, request.depth, padding, bottomUp) {}

  uint8_t* TopLine() { return bytes.empty() ? nullptr : &bytes[Offset(0, 0)]; }
  int32_t RowBytes() const { return static_cast<int32_t>(stride) * (bottomUp ? -1 : 1); }
  size_t LineSamples() const { return width * samplesPerPixel; }
  uint32_t Unwritten() const { return sampleBytes == 1 ? kFill : kFill * 0x101; }

  // Sample i of line y.
  uint32_t At(size_t i, size_t y) const {
    uint32_t sample = 0;
    std::memcpy(&sample, &bytes[Offset(i, y)], sampleBytes);
    return sample;
  }
  void Set(size_t i, size_t y, uint32_t sample) { std::memcpy(&bytes[Offset(i, y)], &sample, sampleBytes); }

  size_t width, height, samplesPerPixel, sampleBytes, stride;
  bool bottomUp;
  Bytes bytes;

 private:
  size_t Offset(size_t i, size_t y) const { return (bottomUp ? height - 1 - y : y) * stride + i * sampleBytes; }
};

inline bool DecodeInto(FrameBytes frame, const Request& request, void* buffer, int32_t rowBytes) {
  return ProResDecoderInterface::DecompressFrameFromBits(frame.data(), frame.size(), request.reduction, request.coding,
                                                         request.depth, buffer, rowBytes, request.path);
}

inline Image Decode(FrameBytes frame, const Request& request, size_t padding = 0, bool bottomUp = false) {
  Image image(frame, request, padding, bottomUp);
  DecodeInto(frame, request, image.TopLine(), image.RowBytes());
  return image;
}

}  // namespace prores::test
