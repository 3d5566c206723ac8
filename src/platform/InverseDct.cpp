// The inverse DCTs of one code level. Each lane of a vector belongs to another block, so both passes are plain
// arithmetic on whole vectors. Nothing is fused, which keeps the two levels alike to the bit.
#include <array>

#include "platform/SignalProcessing.h"
#include "platform/Vectors.h"

namespace prores::PRORES_PATH {
namespace {

template <size_t N>
using Line = std::array<Floats, N>;

// sqrt(2) * cos(k * pi / 16). With the factor sqrt(2) the DC passes through each pass untouched, which keeps flat
// blocks exact; the two passes together then have a gain of 8.
constexpr double kC1 = 1.3870398453221475, kC2 = 1.3065629648763766, kC3 = 1.1758756024193588;
constexpr double kC5 = 0.7856949583871023, kC6 = 0.5411961001461971, kC7 = 0.2758993792829431;
constexpr double kHalfSqrt2 = 0.7071067811865476;
constexpr float kGain = 8;

PRORES_INLINE Floats Times(Floats value, double factor) { return value * static_cast<float>(factor); }

// The eight samples of eight frequencies.
PRORES_INLINE Line<8> EightSamples(const Line<8>& f) {
  const Floats sum = f[0] + f[4], difference = f[0] - f[4];
  const Floats outer = Times(f[2], kC2) + Times(f[6], kC6), inner = Times(f[2], kC6) - Times(f[6], kC2);
  const Line<4> even = {sum + outer, difference + inner, difference - inner, sum - outer};

  const Floats a = Times(f[1], kC1) + Times(f[7], kC7), b = Times(f[1], kC7) - Times(f[7], kC1);
  const Floats c = Times(f[3], kC3) + Times(f[5], kC5), d = Times(f[5], kC3) - Times(f[3], kC5);
  const Floats p = Times(a - c, kHalfSqrt2), q = Times(b - d, kHalfSqrt2);
  const Line<4> odd = {a + c, p + q, p - q, b + d};

  return {even[0] + odd[0], even[1] + odd[1], even[2] + odd[2], even[3] + odd[3],
          even[3] - odd[3], even[2] - odd[2], even[1] - odd[1], even[0] - odd[0]};
}

// The means of each two of those samples. Frequency 4 cancels.
PRORES_INLINE Line<4> FourMeans(const Line<8>& f) {
  const Floats even = Times(f[2], (kC2 + kC6) / 2) + Times(f[6], (kC6 - kC2) / 2);
  const Floats outer = Times(f[1], (kC1 + kC3) / 2) + Times(f[3], (kC3 - kC7) / 2) + Times(f[5], (kC5 - kC1) / 2) +
                       Times(f[7], (kC7 - kC5) / 2);
  const Floats inner = Times(f[1], (kC5 + kC7) / 2) - Times(f[3], (kC1 + kC5) / 2) + Times(f[5], (kC7 + kC3) / 2) +
                       Times(f[7], (kC3 - kC1) / 2);
  return {f[0] + even + outer, f[0] - even + inner, f[0] - even - inner, f[0] + even - outer};
}

// The means of each four of those samples. Every even frequency but the DC cancels.
PRORES_INLINE Line<2> TwoMeans(const Line<8>& f) {
  const Floats odd = Times(f[1], (kC1 + kC3 + kC5 + kC7) / 4) + Times(f[3], (kC3 - kC7 - kC1 - kC5) / 4) +
                     Times(f[5], (kC5 - kC1 + kC7 + kC3) / 4) + Times(f[7], (kC7 - kC5 + kC3 - kC1) / 4);
  return {f[0] + odd, f[0] - odd};
}

// The first `span` frequencies, then zeros.
template <class Frequency>
PRORES_INLINE Line<8> Gather(size_t span, Frequency frequency) {
  Line<8> line;
  for (size_t k = 0; k < 8; ++k) line[k] = k < span ? frequency(k) : Floats{};
  return line;
}

// Runs `Pass` down the columns and then along the rows, and hands `emit` each row of N results.
template <size_t N, Line<N> Pass(const Line<8>&), class T, class Emit>
PRORES_INLINE void Transform(const BlockBatch<T, 8>& source, TransformExtent extent, Emit emit) {
  const auto [span, rowStep] = extent;
  for (size_t block = 0; block < kBatchBlocks; block += kLanes) {
    std::array<Line<N>, 8> columns;
    for (size_t u = 0; u < span; ++u) {
      columns[u] = Pass(Gather(span, [&](size_t v) { return LoadFloats(&source.at[8 * v + u][block]) / kGain; }));
    }
    for (size_t y = 0; y < N; y += rowStep) emit(block, y, Pass(Gather(span, [&](size_t u) { return columns[u][y]; })));
  }
}

void TransformFloat(const BlockBatch<float, 8>& source, float* blocks) {
  Transform<8, EightSamples>(source, TransformExtent{}, [blocks](size_t block, size_t y, const Line<8>& row) {
    float* const to = blocks + 64 * block + 8 * y;
    StoreTransposed(to, 64, row[0], row[1], row[2], row[3]);
    StoreTransposed(to + 4, 64, row[4], row[5], row[6], row[7]);
  });
}

// The results lie in -Limit..Limit - 1.
template <size_t N, Line<N> Pass(const Line<8>&), int Limit>
void TransformInt16(const BlockBatch<int16_t, 8>& source, TransformExtent extent, BlockBatch<int16_t, N>& out) {
  Transform<N, Pass>(source, extent, [&out](size_t block, size_t y, const Line<N>& row) {
    for (size_t x = 0; x < N; ++x) {
      // Lifted above 0, where truncation is the floor.
      const Floats lifted = Clamp(row[x] + (Limit + 0.5f), 0, 2 * Limit - 1);
      Store(&out.at[N * y + x][block], Truncate(lifted) - Limit);
    }
  });
}

}  // namespace
}  // namespace prores::PRORES_PATH

namespace prores {

template <OptimizationTarget P>
constinit const InverseDcts CodeLevel<P>::transforms = {
    .InverseDct8x8Float = TransformFloat,
    .InverseDct8x8Int16 = TransformInt16<8, EightSamples, 1024>,
    .InverseDct8x8To4x4Int16 = TransformInt16<4, FourMeans, 512>,
    .InverseDct8x8To2x2Int16 = TransformInt16<2, TwoMeans, 256>,
};

template struct CodeLevel<kPath>;

}  // namespace prores
