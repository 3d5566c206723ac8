/*
 * Walks a pixel area row by row and issues one prefetch per 64 bytes.
 */
#include "platform/Prefetch.h"

#include "platform/CpuFeatures.h"

namespace prores {

void PrefetchForWriting(const PixelBuffer& area) {
  constexpr size_t kCacheLineBytes = 64;
  if ((CpuFeatures() & cpu::kPrefetchw) == 0) return;
  // Leaves out any padding between rows: 1920 pixels of two one-byte samples give 3840 bytes,
  // hence 60 prefetches.
  const size_t lineBytes = area.width * area.samplesPerPixel * area.GetBytesPerSample();
  for (size_t y = 0; y < area.height; ++y) {
    const uint8_t* const line = area.data + static_cast<ptrdiff_t>(y) * area.rowBytes;
    for (size_t x = 0; x < lineBytes; x += kCacheLineBytes) asm volatile("prefetchw %0" : : "m"(line[x]));
  }
}

}  // namespace prores
