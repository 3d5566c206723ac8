#pragma once

#include <prores/Export.h>
#include <prores/PixelBuffer.h>

#include <cstdint>
#include <iosfwd>

namespace prores {

class Frame;

/// A code path of the decoder. The two round differently, so some samples differ slightly.
enum class OptimizationTarget : std::int32_t {
  Baseline = 0,  ///< Runs on every x86-64 processor.
  AVX2 = 1,      ///< Needs AVX, AVX2, FMA, BMI1, BMI2, LZCNT and POPCNT.
};

/// Identifies the signal-processing layer that carries out the inverse DCTs. It is built into this library.
struct IppLibraryVersion {
  int major;
  int minor;
  int patch;
  const char* name;
  const char* version;    ///< The three numbers as text.
  const char* targetCpu;  ///< The code level in use: "SSE2" or "AVX2".
};

/// The decoder. It needs no set-up, keeps nothing between calls, and may be called from many threads at once.
class ProResDecoderInterface {
 public:
  /// Decodes one frame into `buffer`, in parallel on the caller's oneTBB arena, and returns when it is all written.
  /// Cancelling a task group around the call does not cut it short.
  ///
  /// **The buffer's size is not passed, so take it from this very frame's header**, never from a container or from an
  /// earlier frame. With bytes beyond `size` counting as 0:
  ///
  ///     width     = (bits[16] << 8 | bits[17]) >> reduction
  ///     height    = (bits[18] << 8 | bits[19]) >> reduction
  ///     is444     = bits[20] >> 6 == 3
  ///     lineBytes = width * (is444 ? 4 : 2) * (bitDepth > 8 ? 2 : 1)
  ///
  /// The call writes `lineBytes` bytes at buffer + y * rowBytes for each y below `height`, and nothing else. Whatever
  /// the frame holds, it reads no more than `size` bytes.
  ///
  /// Damage is never reported. A slice that cannot be decoded is skipped, and its pixels keep what the buffer held;
  /// other damage gives wrong pixels. A frame with the reserved interlace mode 3 fills only height / 2 even lines.
  ///
  /// @param bits, size    One frame, from its size field on.
  /// @param reduction     0 for full size; 1, 2 or 3 for a half, a quarter or an eighth of the width and height.
  ///                      Reduced output is opaque. Reduced output above 8 bits needs YCbCr422 for a 4:2:2 frame and
  ///                      YCbCr444 for a 4:4:4 frame; a 4:4:4 frame with alpha also takes YCbCr at depth 16.
  /// @param colorCoding   The pixel layout. Alpha is not premultiplied; a 4:4:4 frame without it comes out opaque.
  /// @param bitDepth      8 for bytes; 10, 15 or 16 for right-aligned 16-bit words in the machine's byte order. The
  ///                      largest sample is 255, 1023, 32768 (not 32767) or 65535.
  /// @param buffer        The first byte of the top line, at any alignment.
  /// @param rowBytes      Bytes from one line to the next; negative for a bottom-up buffer.
  /// @param optimization  The best code path allowed. Baseline is taken where the processor cannot run AVX2.
  /// @return              Always true.
  /// @throws std::runtime_error  Before any pixel is written, for ARGB from a 4:2:2 frame; an unsupported reduction,
  ///                      depth, or coding of reduced output; |rowBytes| below `lineBytes`; or an interlaced frame
  ///                      where twice `rowBytes` does not fit in 32 bits.
  /// @throws std::bad_alloc  When memory runs out. The buffer may then hold part of the frame.
  PRORES_EXPORT static bool DecompressFrameFromBits(const std::uint8_t* bits, std::uint64_t size,
                                                    std::uint32_t reduction, ColorCoding colorCoding,
                                                    std::uint32_t bitDepth, void* buffer, std::int32_t rowBytes,
                                                    OptimizationTarget optimization);

  /// The best code path that this processor and operating system can run.
  PRORES_EXPORT static OptimizationTarget GetMaxOptType();

  /// The oneTBB interface version that the library is written against, and that of the running oneTBB.
  PRORES_EXPORT static void GetTBBVersionInfo(int& compiled, int& runtime);

  /// A constant record that the library owns.
  PRORES_EXPORT static const IppLibraryVersion* GetIPPLibVersion();

  ProResDecoderInterface() = default;
  ProResDecoderInterface(const ProResDecoderInterface&) = default;
  PRORES_EXPORT ProResDecoderInterface& operator=(const ProResDecoderInterface& other);
  PRORES_EXPORT ProResDecoderInterface& operator=(ProResDecoderInterface&& other) noexcept;

 private:
  /// Writes one line that describes a decoded frame and its output.
  PRORES_EXPORT static void describeDecodedFrame(const Frame& frame, std::ostream& out);
};

}  // namespace prores
