/*
 * Checks the inverse DCTs of each code level against an exact transform in double precision.
 * Batches of blocks, random or flat, are interleaved for the transforms, and their output is
 * compared block by block with the reference. Random blocks go through the error limits of IEEE
 * 1180 and through a check of the reduced sizes, whose samples must be rounded means of the
 * full-size ones. A last test requires both levels to agree exactly in float.
 */
#include <algorithm>
#include <cmath>
#include <numeric>

#include "Support.h"
#include "platform/SignalProcessing.h"

namespace prores::test {
namespace {

using Batch = std::array<Samples, kBatchBlocks>;

// Does not ask whether the processor can run the level; the caller has to know that before using
// the AVX2 table.
const InverseDcts& TransformsAt(OptimizationTarget level) {
  return level == OptimizationTarget::AVX2 ? CodeLevel<OptimizationTarget::AVX2>::transforms
                                           : CodeLevel<OptimizationTarget::Baseline>::transforms;
}

// Puts the same coefficient of all blocks next to each other, so the index order changes from
// [block][k] to [k][block]. The cast does not saturate, so values must already fit T.
template <class T>
BlockBatch<T, 8> SideBySide(const Batch& blocks) {
  BlockBatch<T, 8> batch;
  for (size_t b = 0; b < kBatchBlocks; ++b) {
    for (size_t k = 0; k < 64; ++k) batch.at[k][b] = static_cast<T>(blocks[b][k]);
  }
  return batch;
}

// The input is interleaved but the output is not: sample i of block b is at 64 * b + i.
std::array<float, 64 * kBatchBlocks> InFloat(const InverseDcts& transforms, const Batch& blocks) {
  std::array<float, 64 * kBatchBlocks> samples;
  transforms.InverseDct8x8Float(SideBySide<float>(blocks), samples.data());
  return samples;
}

// Here the output stays interleaved, as at[i][b], unlike the float form.
template <size_t N>
BlockBatch<int16_t, N> InInt16(InverseDctInt16<N> transform, const Batch& blocks) {
  BlockBatch<int16_t, N> out;
  transform(SideBySide<int16_t>(blocks), {}, out);
  return out;
}

// The rounded frequencies of random samples from `low` to `high`, by the generator of IEEE 1180.
class RandomBlocks {
 public:
  RandomBlocks(int low, int high, int sign = 1) : low_(low), high_(high), sign_(sign) {}

  Batch Next() {
    Batch blocks;
    for (Samples& block : blocks) {
      for (double& sample : block) {
        state_ = state_ * 1103515245 + 12345;
        // The masked state divided by 0x7fffffff is below 1, so both ends of the range can occur
        // and neither is passed. For -5 to 5 a fraction of 0.5 gives floor(0.5 * 11) - 5 = 0.
        sample = sign_ * (std::floor((state_ & 0x7ffffffe) / double{0x7fffffff} * (high_ - low_ + 1)) + low_);
      }
      block = ForwardDct(block);
      for (double& frequency : block) frequency = std::clamp(std::round(frequency), -2048.0, 2047.0);
    }
    return blocks;
  }

 private:
  int low_, high_, sign_;
  // A fixed seed, so each new generator repeats the same sequence, and a sign of -1 gives the same
  // samples negated.
  uint32_t state_ = 1;
};

// The errors of rounded samples, for each position of the block.
class ErrorStatistics {
 public:
  void Add(size_t position, double sample, double exact) {
    // Both values are rounded and limited before they are subtracted, so 3.4 against 3.6 counts as
    // an error of -1, and two values above 255 count as equal.
    const auto rounded = [](double value) { return std::clamp(std::floor(value + 0.5), -256.0, 255.0); };
    const double error = rounded(sample) - rounded(exact);
    peak_ = std::max(peak_, std::abs(error));
    sums_[position] += error;
    squares_[position] += error * error;
  }

  void ExpectWithinIeee1180(double blocks) const {
    EXPECT_LE(peak_, 1);
    EXPECT_LE(std::ranges::max(squares_) / blocks, 0.06);
    // The larger of the highest sum and the negated lowest one is the greatest mean error in
    // either direction.
    EXPECT_LE(std::max(std::ranges::max(sums_), -std::ranges::min(sums_)) / blocks, 0.015);
    EXPECT_LE(std::accumulate(squares_.begin(), squares_.end(), 0.0) / blocks / 64, 0.02);
    EXPECT_LE(std::abs(std::accumulate(sums_.begin(), sums_.end(), 0.0)) / blocks / 64, 0.0015);
  }

 private:
  double peak_ = 0;
  Samples sums_{}, squares_{};
};

class InverseDctTest : public OnEachPath {
 protected:
  static const InverseDcts& Transforms() { return TransformsAt(GetParam()); }

  static void ExpectIeee1180(int low, int high) {
    constexpr size_t kBlocks = 10000;
    for (const int sign : {1, -1}) {
      RandomBlocks random(low, high, sign);
      ErrorStatistics floatErrors, int16Errors;
      // Adds whole batches, so dividing by kBlocks afterwards is right only while kBatchBlocks
      // divides 10000.
      for (size_t done = 0; done < kBlocks; done += kBatchBlocks) {
        const Batch blocks = random.Next();
        const auto floats = InFloat(Transforms(), blocks);
        const auto ints = InInt16(Transforms().InverseDct8x8Int16, blocks);
        for (size_t b = 0; b < kBatchBlocks; ++b) {
          const Samples exact = InverseDct(blocks[b]);
          for (size_t i = 0; i < 64; ++i) {
            floatErrors.Add(i, floats[64 * b + i], exact[i]);
            int16Errors.Add(i, ints.at[i][b], exact[i]);
          }
        }
      }
      floatErrors.ExpectWithinIeee1180(kBlocks);
      int16Errors.ExpectWithinIeee1180(kBlocks);
    }
  }
};

TEST_P(InverseDctTest, MeetsIeee1180OnSmallSamples) { ExpectIeee1180(-5, 5); }
TEST_P(InverseDctTest, MeetsIeee1180OnTheFullRange) { ExpectIeee1180(-256, 255); }
TEST_P(InverseDctTest, MeetsIeee1180BeyondTheRange) { ExpectIeee1180(-300, 300); }

// Averages the exact samples over cells of kCell by kCell. For N = 4, sample 27 is in row 3,
// column 3, and adds a quarter of itself to mean 1 * 4 + 1 = 5.
template <size_t N>
void ExpectLimitedMeans(InverseDctInt16<N> transform, const Batch& blocks, double limit, double tolerance) {
  constexpr size_t kCell = 8 / N;
  const auto out = InInt16(transform, blocks);
  for (size_t b = 0; b < kBatchBlocks; ++b) {
    std::array<double, N * N> means{};
    const Samples exact = InverseDct(blocks[b]);
    for (size_t i = 0; i < 64; ++i) means[i / 8 / kCell * N + i % 8 / kCell] += exact[i] / (kCell * kCell);
    // The small addend takes ties upwards.
    for (size_t i = 0; i < N * N; ++i)
      ASSERT_NEAR(out.at[i][b], std::clamp(means[i] + 1e-9, -limit, limit - 1), tolerance);
  }
}

void ExpectLimitedMeans(const InverseDcts& transforms, const Batch& blocks, double tolerance) {
  ExpectLimitedMeans(transforms.InverseDct8x8Int16, blocks, 1024, tolerance);
  ExpectLimitedMeans(transforms.InverseDct8x8To4x4Int16, blocks, 512, tolerance);
  ExpectLimitedMeans(transforms.InverseDct8x8To2x2Int16, blocks, 256, tolerance);
}

TEST_P(InverseDctTest, Int16FormsGiveRoundedMeansWithinTheirLimits) {
  RandomBlocks random(-2000, 2000);
  for (int round = 0; round < 20; ++round) ExpectLimitedMeans(Transforms(), random.Next(), 0.501);
}

TEST_P(InverseDctTest, FlatBlocksAreExactAndTiesGoUpwards) {
  // Only DCs, so each sample is the DC over 8: 4 gives the tie 0.5, which must become 1, and -4
  // gives -0.5, which must become 0. The last two, near 4096 in size, run into the limits of every
  // integer form.
  const Batch blocks = {{{0}, {4}, {-4}, {12}, {-2044}, {2035}, {32767}, {-32768}}};
  const auto samples = InFloat(Transforms(), blocks);
  for (size_t i = 0; i < samples.size(); ++i) ASSERT_EQ(samples[i], blocks[i / 64][0] / 8);
  ExpectLimitedMeans(Transforms(), blocks, 0.5);
}

TEST(CodeLevelTest, BothGiveTheSameBits) {
  if (!HasAvx2()) GTEST_SKIP() << "This processor cannot run the AVX2 level.";
  RandomBlocks random(-256, 255);
  for (int round = 0; round < 20; ++round) {
    const Batch blocks = random.Next();
    // Compared without a tolerance, so a single sample rounded differently fails.
    ASSERT_EQ(InFloat(TransformsAt(OptimizationTarget::Baseline), blocks),
              InFloat(TransformsAt(OptimizationTarget::AVX2), blocks));
  }
}

RUN_ON_EACH_PATH(InverseDctTest);

}  // namespace
}  // namespace prores::test
