/*
 * Puts a decoded frame into words, for one line of text. Small helpers turn the scan and format of
 * the frame, and the layout and byte order of its output buffer, into constant phrases. Each
 * phrase brings its own leading space, so the caller can stream them one after another.
 */
#include <prores/ProResDecoderInterface.h>

#include <ostream>

#include "decoder/Frame.h"

namespace prores {
namespace {

const char* ScanText(const Frame& frame) {
  switch (frame.interlace_mode) {
    case Frame::kTopFieldFirst: return " interlaced (top field first)";
    case Frame::kBottomFieldFirst: return " interlaced (bottom field first)";
    default: return " progressive";
  }
}

const char* FormatText(const Frame& frame) {
  // Chroma is tested first, so an alpha type in a 4:2:2 frame goes unmentioned.
  if (!frame.Is444()) return " 4:2:2 frame";
  switch (frame.alpha_channel_type) {
    case Frame::kAlpha8: return " 4:4:4 frame (with 8-bit alpha)";
    case Frame::kAlpha16: return " 4:4:4 frame (with 16-bit alpha)";
    default: return " 4:4:4 frame (without alpha)";
  }
}

const char* LayoutText(const PixelBuffer& output) {
  if (!Is444(output)) return " CbY'CrY'";
  switch (output.colorCoding) {
    case ColorCoding::FullRangeARGB: return " full-range ARGB";
    case ColorCoding::VideoRangeARGB: return " video-range ARGB";
    // The three Y'CbCr codings share this layout for 4:4:4.
    default: return " AY'CbCr";
  }
}

const char* ByteOrderText(const PixelBuffer& output) {
  switch (output.endianness) {
    case kBigEndian: return " big endian";
    case kLittleEndian: return " little endian";
    case kNativeEndian: return " native endian";
    default: return " no-endian";
  }
}

}  // namespace

// A full-size 10-bit decode might read "Decoded 1920x1080 progressive 4:2:2 frame to 1-1-1
// CbY'CrY' frame buffer with 10-bit native endian samples".
void ProResDecoderInterface::describeDecodedFrame(const Frame& frame, std::ostream& out) {
  const PixelBuffer& output = frame.output;
  out << "Decoded " << output.width << "x" << output.height << ScanText(frame) << FormatText(frame) << " to "
      << output.colorPrimaries << "-" << output.transferCharacteristic << "-" << output.matrixCoefficients
      << LayoutText(output) << " frame buffer with " << output.bitDepth << "-bit" << ByteOrderText(output)
      << " samples\n";
}

}  // namespace prores
