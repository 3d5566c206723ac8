#pragma once

#include <prores/ProResDecoderInterface.h>

#include <cstdint>

namespace prores {

// The choices of one call. The exported call leaves the four scheduling fields automatic.
struct DecodeRequest {
  static constexpr uint32_t kAutomatic = 0;
  static constexpr int32_t kAnyCoreType = -1;

  ColorCoding colorCoding;
  uint32_t bitDepth;
  uint32_t maxConcurrency = kAutomatic;  // 1 decodes in the calling thread, without oneTBB.
  uint32_t maxThreadsPerCore = kAutomatic;
  int32_t coreTypeSelector = kAnyCoreType;  // Any other value binds the threads to coreType.
  int32_t coreType = kAnyCoreType;
  uint32_t reduction;
  OptimizationTarget optimization;  // Every positive value asks for AVX2.
};

}  // namespace prores
