// From quantised coefficients to blocks of samples: one transform for each writer operation.
// Each takes a batch of eight blocks and writes them one after the other, each row by row.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/ScanOrder.h"
#include "platform/SignalProcessing.h"
#include "platform/Vectors.h"

namespace prores::PRORES_PATH {

// Eight neighbouring blocks of one component, and what it takes to dequantise them.
struct QuantizedBatch {
  // The coefficients of frequency k = 8 * vertical + horizontal, of the blocks from `block` on.
  PRORES_INLINE Floats Quantized(size_t k, size_t block) const {
    return LoadFloats(coefficients + size_t{(progressive ? ProgressiveScan : InterlacedScan)[k]} * blockCount + block);
  }

  // Below 2^30 in magnitude, so it fits an integer lane.
  PRORES_INLINE Floats Dequantized(size_t k, size_t block) const { return Quantized(k, block) * steps[k]; }

  const int16_t* coefficients;  // The first block's DC.
  size_t blockCount;            // Of the whole component: the distance from one scan index to the next.
  const float* steps;           // For each frequency, its matrix entry times the slice's qscale. Exact.
  bool progressive;
  bool luma;
};

// Full size

inline void InverseTransformFull(QuantizedBatch batch, float* out) {
  BlockBatch<float, 8> source;
#pragma GCC unroll 8
  for (size_t k = 0; k < 64; ++k) {
    for (size_t block = 0; block < kBatchBlocks; block += kLanes) {
      Store(&source.at[k][block], batch.Dequantized(k, block));
    }
  }
  ActiveInverseDcts().InverseDct8x8Float(source, out);
}

// Reduced sizes, for 8-bit output

// The N x N lowest frequencies as 16-bit values; the others are left unset. The baseline path truncates, and the AVX2
// path rounds.
template <size_t N>
PRORES_INLINE BlockBatch<int16_t, 8> DequantizeToInt16(const QuantizedBatch& batch) {
  BlockBatch<int16_t, 8> source;
  for (size_t i = 0; i < N * N; ++i) {
    const size_t k = 8 * (i / N) + i % N;
    for (size_t block = 0; block < kBatchBlocks; block += kLanes) {
      const Floats value = batch.Dequantized(k, block);
      Store(&source.at[k][block], kAvx2Path ? RoundToEven(value) : Truncate(value));
    }
  }
  return source;
}

// From side by side to one after the other.
template <size_t N>
PRORES_INLINE void Separate(const BlockBatch<int16_t, N>& batch, int16_t* out) {
  for (size_t i = 0; i < N * N; i += 4) StoreTransposed(out + i, N * N, &batch.at[i]);
}

inline void InverseTransformHalfInt16(QuantizedBatch batch, int16_t* out) {
  const BlockBatch<int16_t, 8> source = DequantizeToInt16<4>(batch);
  BlockBatch<int16_t, 4> half;
  if (batch.progressive) {
    ActiveInverseDcts().InverseDct8x8To4x4Int16(source, {.span = 4}, half);
  } else {
    // A field keeps every other row, and takes means only along it.
    BlockBatch<int16_t, 8> full;
    ActiveInverseDcts().InverseDct8x8Int16(source, {.span = 4, .rowStep = 2}, full);
    for (size_t i = 0; i < 16; ++i) {
      const size_t left = 16 * (i / 4) + 2 * (i % 4);
      for (size_t block = 0; block < kBatchBlocks; block += kLanes) {
        Store(&half.at[i][block], (LoadInts(&full.at[left][block]) + LoadInts(&full.at[left + 1][block]) + 1) >> 1);
      }
    }
  }
  Separate(half, out);
}

inline void InverseTransformQuarterInt16(QuantizedBatch batch, int16_t* out) {
  BlockBatch<int16_t, 2> quarter;
  ActiveInverseDcts().InverseDct8x8To2x2Int16(DequantizeToInt16<2>(batch), {.span = 2}, quarter);
  Separate(quarter, out);
}

// Truncates on both paths.
inline void InverseTransformEighthInt16(QuantizedBatch batch, int16_t* out) {
  for (size_t block = 0; block < kBatchBlocks; block += kLanes) {
    const Ints dc = Truncate(Clamp(batch.Dequantized(0, block), INT16_MIN, INT16_MAX));
    Store(out + block, (dc + 4) >> 3);
  }
}

// Reduced sizes, for deeper output. These tables and the order of the operations are part of the output: a flat block
// of 1 comes out as 0.99999994.

// Indexed by position and frequency. The rows are not quite mirror images: the cosines' arguments were single
// precision.
template <size_t N>
using Basis = std::array<std::array<float, N>, N>;

constexpr Basis<4> HalfIdctBasis = {{{0.353553385f, 0.461939752f, 0.353553385f, 0.191341713f},
                                     {0.353553385f, 0.191341713f, -0.353553385f, -0.461939752f},
                                     {0.353553385f, -0.191341758f, -0.353553325f, 0.461939782f},
                                     {0.353553385f, -0.461939812f, 0.353553504f, -0.191341951f}}};
constexpr Basis<2> QuarterIdctBasis = {{{0.353553385f, 0.353553385f}, {0.353553385f, -0.353553385f}}};
constexpr float EighthDcScale = 0.353553385f;

template <size_t N>
using Lanes = std::array<Floats, N>;

template <size_t N>
PRORES_INLINE Floats VerticalSum(const Lanes<N>& column, const std::array<float, N>& weights) {
  const auto term = [&](size_t v) { return column[v] * weights[v]; };
  if constexpr (N == 2) {
    return term(0) + term(1);
  } else {
    return (term(1) + term(3)) + (term(0) + term(2));
  }
}

template <size_t N>
PRORES_INLINE Floats HorizontalSum(const Lanes<N>& row, const std::array<float, N>& weights) {
  Floats sum = row[0] * weights[0];
  for (size_t u = 1; u < N; ++u) sum = MulAdd<kPathSteps>(row[u], weights[u], sum);
  return sum;
}

template <size_t N>
PRORES_INLINE void TransformByBasis(const QuantizedBatch& batch, const Basis<N>& basis, float* out) {
  for (size_t block = 0; block < kBatchBlocks; block += kLanes) {
    std::array<Lanes<N>, N> rows;
    for (size_t u = 0; u < N; ++u) {
      Lanes<N> column;
      for (size_t v = 0; v < N; ++v) column[v] = batch.Dequantized(8 * v + u, block);
      for (size_t y = 0; y < N; ++y) rows[y][u] = VerticalSum(column, basis[y]);
    }
    const auto sample = [&](size_t i) { return HorizontalSum(rows[i / N], basis[i % N]); };
    for (size_t i = 0; i < N * N; i += 4) {
      StoreTransposed(out + block * N * N + i, N * N, sample(i), sample(i + 1), sample(i + 2), sample(i + 3));
    }
  }
}

inline void InverseTransformHalf(QuantizedBatch batch, float* out) { TransformByBasis(batch, HalfIdctBasis, out); }

inline void InverseTransformQuarter(QuantizedBatch batch, float* out) {
  TransformByBasis(batch, QuarterIdctBasis, out);
}

inline void InverseTransformEighth(QuantizedBatch batch, float* out) {
  constexpr float kMeanScale = EighthDcScale * EighthDcScale;
  const float step = batch.steps[0];
  for (size_t block = 0; block < kBatchBlocks; block += kLanes) {
    const Floats dc = batch.Quantized(0, block);
    Store(out + block, batch.luma && !kAvx2Path ? dc * (step * kMeanScale) : dc * step * kMeanScale);
  }
}

}  // namespace prores::PRORES_PATH
