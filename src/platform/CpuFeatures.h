#pragma once

#include <prores/ProResDecoderInterface.h>

#include <cstdint>

namespace prores {

// Bits of a feature mask.
namespace cpu {
constexpr uint64_t kMmx = 1 << 0;
constexpr uint64_t kSse = 1 << 1;
constexpr uint64_t kSse2 = 1 << 2;
constexpr uint64_t kSse3 = 1 << 3;
constexpr uint64_t kSsse3 = 1 << 4;
constexpr uint64_t kMovbe = 1 << 5;
constexpr uint64_t kSse41 = 1 << 6;
constexpr uint64_t kSse42 = 1 << 7;
constexpr uint64_t kAvx = 1 << 8;
constexpr uint64_t kAvxEnabledByOs = 1 << 9;
constexpr uint64_t kF16c = 1 << 14;
constexpr uint64_t kAvx2 = 1 << 15;  // All that our AVX2 code needs: also AVX, FMA, BMI1, BMI2, LZCNT and POPCNT.
constexpr uint64_t kPrefetchw = 1 << 18;
}  // namespace cpu

// The features of this processor, detected on first use.
uint64_t CpuFeatures();

inline OptimizationTarget BestCodePath() {
  return (CpuFeatures() & cpu::kAvx2) != 0 ? OptimizationTarget::AVX2 : OptimizationTarget::Baseline;
}

}  // namespace prores
