/*
 * Connects the public interface to the decoder's inner layers. A decode call packs its options
 * into a request and hands that to a Frame together with the bits and the buffer, while the
 * queries for code path and versions forward to the platform code or to oneTBB.
 */
#include <oneapi/tbb/version.h>
#include <prores/ProResDecoderInterface.h>

#include "decoder/Frame.h"
#include "platform/CpuFeatures.h"
#include "platform/SignalProcessing.h"

namespace prores {

bool ProResDecoderInterface::DecompressFrameFromBits(const uint8_t* bits, uint64_t size, uint32_t reduction,
                                                     ColorCoding colorCoding, uint32_t bitDepth, void* buffer,
                                                     int32_t rowBytes, OptimizationTarget optimization) {
  const DecodeRequest request{
      .colorCoding = colorCoding, .bitDepth = bitDepth, .reduction = reduction, .optimization = optimization};
  // Constructing the Frame does the whole decode. Failures leave as exceptions, so reaching the
  // return means true.
  const Frame frame(Bitstream{bits, size}, &request, buffer, rowBytes);
  return true;
}

OptimizationTarget ProResDecoderInterface::GetMaxOptType() { return BestCodePath(); }

void ProResDecoderInterface::GetTBBVersionInfo(int& compiled, int& runtime) {
  constexpr int kWrittenAgainst = 12060;
  // Asked once, on the first call; initialisation of a local static is thread-safe.
  static const int running = TBB_runtime_interface_version();
  compiled = kWrittenAgainst;
  runtime = running;
}

const IppLibraryVersion* ProResDecoderInterface::GetIPPLibVersion() { return ippGetLibVersion(); }

ProResDecoderInterface& ProResDecoderInterface::operator=(const ProResDecoderInterface&) = default;
ProResDecoderInterface& ProResDecoderInterface::operator=(ProResDecoderInterface&&) noexcept = default;

}  // namespace prores
