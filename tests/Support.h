/*
 * Supplies what several test suites share. A suite derived from OnEachPath and named in
 * RUN_ON_EACH_PATH is instantiated once with Baseline and once with AVX2; IsAvx2 tells a test its
 * path, and SetUp skips the AVX2 instance where HasAvx2 is false. The remaining helpers choose a
 * coding, build a slice of constant blocks and print requests and formats for failure messages.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "builder/FrameBuilder.h"
#include "model/Decoding.h"

namespace prores {

// PrintToStringParamName makes this text part of the test's name, so the two words must differ and
// hold just letters and digits.
inline void PrintTo(OptimizationTarget path, std::ostream* out) {
  *out << (path == OptimizationTarget::AVX2 ? "AVX2" : "Baseline");
}

namespace test {

inline bool HasAvx2() { return ProResDecoderInterface::GetMaxOptType() == OptimizationTarget::AVX2; }

// A suite whose tests run once for each code path.
class OnEachPath : public testing::TestWithParam<OptimizationTarget> {
 protected:
  void SetUp() override {
    if (IsAvx2() && !HasAvx2()) GTEST_SKIP() << "This processor cannot run the AVX2 path.";
  }
  static bool IsAvx2() { return GetParam() == OptimizationTarget::AVX2; }
};

#define RUN_ON_EACH_PATH(Suite)                                                                              \
  INSTANTIATE_TEST_SUITE_P(, Suite, testing::Values(OptimizationTarget::Baseline, OptimizationTarget::AVX2), \
                           testing::PrintToStringParamName())

// The coding that has kernels for every size and depth.
inline ColorCoding NativeCoding(const FrameFormat& format) {
  return format.chroma == 3 ? ColorCoding::YCbCr444 : ColorCoding::YCbCr422;
}

// A slice in which every block has only this DC.
inline CodedSlice FlatSlice(const FrameFormat& format, const SlicePlace& place, int32_t dc) {
  CodedSlice slice;
  for (size_t c = 0; c < 3; ++c) {
    // Block{dc} zeroes the other 63 coefficients. With mbCount 8 and four blocks per macroblock
    // the component gets 32 equal blocks.
    slice.components[c] = EncodeComponent(std::vector(place.mbCount * format.BlocksPerMacroblock(c), Block{dc}));
  }
  return slice;
}

inline std::ostream& operator<<(std::ostream& out, const Request& request) {
  return out << "reduction " << request.reduction << ", depth " << request.depth << ", coding "
             << static_cast<uint32_t>(request.coding);
}

inline std::ostream& operator<<(std::ostream& out, const FrameFormat& format) {
  return out << format.width << "x" << format.height << ", chroma " << format.chroma << ", interlace "
             << format.interlace << ", alpha " << format.alpha;
}

}  // namespace test
}  // namespace prores
