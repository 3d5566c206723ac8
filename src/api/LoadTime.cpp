// What happens, once, when the library is loaded. Nothing needs undoing afterwards.
#include <cstdio>

#include "platform/SignalProcessing.h"

namespace prores {
namespace {

void InitIppAtLoad() { ippInit(); }

// The process-attach step: fixes the inverse DCTs at their AVX2 level where the processor has all of it.
void DllMain() {
  uint64_t features = 0;
  if (const int status = ippGetCpuFeatures(&features); status != kIppOk) {
    std::printf("WARNING: Error from ippGetCpuFeatures: %d\n", status);
  }
  if ((features & kIppAvx2Level) != kIppAvx2Level) {
    std::puts("WARNING: AVX2 not detected, not calling ippSetCpuFeatures");
  } else if (const int status = ippSetCpuFeatures(kIppAvx2Level); status != kIppOk) {
    std::printf("WARNING: Error from ippSetCpuFeatures setting L9_FM/AVX2: %d\n", status);
  }
}

[[gnu::constructor]] void OnLoad() {
  InitIppAtLoad();
  DllMain();
}

}  // namespace
}  // namespace prores
