// Our signal-processing layer: four inverse DCTs, at a code level that is fixed when the library is loaded.
// The level follows the processor, not the request's code path; both levels give the same bits.
#pragma once

#include <prores/ProResDecoderInterface.h>

#include <cstddef>
#include <cstdint>

#include "platform/CpuFeatures.h"

namespace prores {

constexpr size_t kBatchBlocks = 8;

// Eight N x N blocks side by side, so that one vector holds the same position of several blocks.
template <class T, size_t N>
struct BlockBatch {
  alignas(32) T at[N * N][kBatchBlocks];  // [N * row + column][block]
};

// How much of a 16-bit transform is wanted.
struct TransformExtent {
  size_t span = 8;     // Only the span x span lowest frequencies are read; the others count as 0.
  size_t rowStep = 1;  // Only every such row is written.
};

// Rounds to nearest, ties upwards.
template <size_t N>
using InverseDctInt16 = void (*)(const BlockBatch<int16_t, 8>& source, TransformExtent extent,
                                 BlockBatch<int16_t, N>& out);

// Orthonormal 8x8 inverse DCTs. A block with only a DC gives exactly DC / 8, before any rounding.
struct InverseDcts {
  // Writes the eight blocks one after the other, each row by row.
  void (*InverseDct8x8Float)(const BlockBatch<float, 8>& source, float* blocks);
  InverseDctInt16<8> InverseDct8x8Int16;       // The samples, limited to -1024..1023.
  InverseDctInt16<4> InverseDct8x8To4x4Int16;  // The means of the 2x2 cells, limited to -512..511.
  InverseDctInt16<2> InverseDct8x8To2x2Int16;  // The means of the quadrants, limited to -256..255.
};

// The transforms of one code level; Baseline stands for SSE2.
template <OptimizationTarget P>
struct CodeLevel {
  static const InverseDcts transforms;
};
extern template struct CodeLevel<OptimizationTarget::Baseline>;
extern template struct CodeLevel<OptimizationTarget::AVX2>;

// The transforms of the level in force.
const InverseDcts& ActiveInverseDcts();

constexpr int kIppOk = 0;
constexpr int kIppNullPointer = -1;
constexpr int kIppFeatureMissing = -2;

constexpr uint64_t kIppAvx2Level = cpu::kMmx | cpu::kSse | cpu::kSse2 | cpu::kSse3 | cpu::kSsse3 | cpu::kMovbe |
                                   cpu::kSse41 | cpu::kSse42 | cpu::kAvx | cpu::kAvxEnabledByOs | cpu::kF16c |
                                   cpu::kAvx2 | cpu::kPrefetchw;

// Chooses the best level that the processor can run.
void ippInit();
int ippGetCpuFeatures(uint64_t* features);
// Chooses the best level within `features`, all of which the processor must have. Not while a frame is decoded.
int ippSetCpuFeatures(uint64_t features);
const IppLibraryVersion* ippGetLibVersion();

}  // namespace prores
