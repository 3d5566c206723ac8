#pragma once

#include <prores/ProResDecoderInterface.h>

#include <cstdint>

namespace prores {

// The choices of one call. The exported call leaves the four scheduling fields automatic, for the default schedule.
// None of their values is refused, and none reaches oneTBB in a form that it would end the process over.
struct DecodeRequest {
  static constexpr uint32_t kAutomatic = 0;
  static constexpr int32_t kAnyCoreType = -1;

  ColorCoding colorCoding;
  uint32_t bitDepth;
  uint32_t maxConcurrency = kAutomatic;     // 1: the calling thread alone. The machine's threads or more: no limit.
  uint32_t maxThreadsPerCore = kAutomatic;  // One too large for an int is no limit.
  int32_t coreTypeSelector = kAnyCoreType;  // Any other value binds the threads to coreType...
  int32_t coreType = kAnyCoreType;          // ...if oneTBB lists that type on this machine; otherwise any type serves.
  uint32_t reduction;
  OptimizationTarget optimization;  // Every positive value asks for AVX2.
};

}  // namespace prores
