/*
 * Asks the processor for its features and turns the answer into the mask from which the code path
 * is chosen. Detect combines three CPUID leaves with a test of what the operating system saves,
 * and CpuFeatures keeps the result for later calls.
 */
#include "platform/CpuFeatures.h"

#include <cpuid.h>
#include <immintrin.h>

namespace prores {
namespace {

// The registers of one CPUID leaf; all 0 where the processor lacks the leaf.
struct Leaf {
  explicit Leaf(unsigned number) { __get_cpuid_count(number, 0, &eax, &ebx, &ecx, &edx); }
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

bool HasAll(uint64_t value, uint64_t bits) { return (value & bits) == bits; }

// May run only where CPUID reports OSXSAVE.
[[gnu::target("xsave")]] bool OsSavesAvxState() {
  constexpr uint64_t kXmmAndYmm = 0b110;
  // Both bits must be set: 0b011 covers the XMM state but not the upper halves of the YMM
  // registers.
  return HasAll(static_cast<uint64_t>(_xgetbv(0)), kXmmAndYmm);
}

uint64_t Detect() {
  const Leaf basic(1), structured(7), extended(0x80000001);
  // The order matters: without OSXSAVE, xgetbv is an invalid instruction.
  const bool avxEnabled = HasAll(basic.ecx, bit_OSXSAVE) && OsSavesAvxState();
  // A single missing feature clears the whole flag, and BestCodePath then stays with the baseline.
  const bool avx2 = avxEnabled && HasAll(basic.ecx, bit_POPCNT | bit_AVX | bit_FMA) &&
                    HasAll(structured.ebx, bit_BMI | bit_BMI2 | bit_AVX2) && HasAll(extended.ecx, bit_LZCNT);

  const auto flag = [](bool present, uint64_t feature) { return present ? feature : 0; };
  return flag(basic.edx & bit_MMX, cpu::kMmx) | flag(basic.edx & bit_SSE, cpu::kSse) |
         flag(basic.edx & bit_SSE2, cpu::kSse2) | flag(basic.ecx & bit_SSE3, cpu::kSse3) |
         flag(basic.ecx & bit_SSSE3, cpu::kSsse3) | flag(basic.ecx & bit_MOVBE, cpu::kMovbe) |
         flag(basic.ecx & bit_SSE4_1, cpu::kSse41) | flag(basic.ecx & bit_SSE4_2, cpu::kSse42) |
         flag(basic.ecx & bit_AVX, cpu::kAvx) | flag(avxEnabled, cpu::kAvxEnabledByOs) |
         flag(basic.ecx & bit_F16C, cpu::kF16c) | flag(avx2, cpu::kAvx2) |
         flag(extended.ecx & bit_PRFCHW, cpu::kPrefetchw);
}

}  // namespace

uint64_t CpuFeatures() {
  // Initialised once, even when several threads make the first call together.
  static const uint64_t features = Detect();
  return features;
}

}  // namespace prores
