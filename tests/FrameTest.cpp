// Whole frames, against the plain model and against the pictures they were made from.
#include <numeric>
#include <random>

#include "Support.h"
#include "builder/Pictures.h"
#include "decoder/Frame.h"
#include "model/FrameModel.h"

namespace prores::test {
namespace {

// Consecutive entries differ, so a matrix applied in the wrong order can show in the decoded
// samples.
Matrix Ramp(uint8_t first) {
  Matrix matrix;
  std::iota(matrix.begin(), matrix.end(), first);
  return matrix;
}

class FrameTest : public OnEachPath {
 protected:
  static void ExpectModelAtEverySize(std::initializer_list<FrameFormat> formats) {
    uint32_t seed = 0;
    for (const FrameFormat& format : formats) {
      const Bytes frame = RandomFrame(format, ++seed);
      for (uint32_t reduction = 0; reduction <= 3; ++reduction) {
        // Depth 8 is always tried, and the second depth rotates. For the first format, whose seed
        // is 1, reductions 0 to 3 give the indices 1, 2, 0, 1 and so the depths 15, 16, 10, 15.
        for (const uint32_t depth : {8U, std::array{10U, 15U, 16U}[(seed + reduction) % 3]}) {
          const Request request = {GetParam(), reduction, depth, NativeCoding(format)};
          // The last two arguments also follow the seed, so the formats do not all run with the
          // same ones: seed 1 passes 1 and 1, seed 2 passes 2 and 0.
          const Image image = Decode(frame, request, seed % 4, seed % 2);
          EXPECT_EQ(FirstDifference(frame, request, image), "") << format << "; " << request;
        }
      }
    }
  }
};

TEST_P(FrameTest, EveryFormatDecodesAsTheModel) {
  // Most of these sizes are no multiple of 16 and so cut the macroblocks at the edges: a width of
  // 239 is 14 whole macroblocks and 15 pixels.
  ExpectModelAtEverySize({
      {.width = 239, .height = 19, .lumaMatrix = Ramp(1), .chromaMatrix = Ramp(3)},
      {.width = 81, .height = 33, .interlace = 1, .log2SliceWidth = 1, .lumaMatrix = Ramp(2)},
      {.width = 132, .height = 16, .chroma = 3, .chromaMatrix = Ramp(1)},
      {.width = 115, .height = 21, .chroma = 3, .interlace = 2, .alpha = 1, .log2SliceWidth = 2},
      {.width = 157, .height = 17, .chroma = 3, .alpha = 2},
      {.width = 17, .height = 31, .alpha = 2, .log2SliceWidth = 0},
  });
}

TEST_P(FrameTest, ReservedValuesAndTinySizesDecodeAsTheModel) {
  // Chroma 0 and 1, interlace 3 and alpha 3 do not occur in the test above. With two fields and a
  // height of 1, one field has no line at all; the last two formats have no pixels.
  ExpectModelAtEverySize({
      {.width = 24, .height = 41, .chroma = 0, .interlace = 3},
      {.width = 9, .height = 9, .chroma = 1},
      {.width = 20, .height = 8, .chroma = 3, .alpha = 3},
      {.width = 1, .height = 1, .interlace = 1},
      {.width = 3, .height = 1, .chroma = 3, .interlace = 2, .alpha = 1},
      {.width = 0, .height = 20, .interlace = 2},
      {.width = 20, .height = 0},
  });
}

// The last bit of a reduced float transform shows only where a sample lies next to a rounding tie.
TEST_P(FrameTest, ReducedFloatTransformsAreExactToTheBit) {
  // With slices one macroblock wide, every macroblock can have a value of its own.
  const FrameFormat format = {.width = 256, .height = 128, .chroma = 3, .log2SliceWidth = 0, .lumaMatrix = Ramp(17)};
  // Odd multiples of 4.25, which are ties at depth 10.
  const Bytes ties = BuildFrame(format, [&](const SlicePlace& place) {
    // The frame is 16 macroblocks wide, so 16 * mbRow + mbColumn numbers them from 0 to 127. Twice
    // that less 49 is odd, from -49 to 205, which makes the values passed run from -784 to 3280.
    return FlatSlice(format, place, 16 * (2 * static_cast<int32_t>(16 * place.mbRow + place.mbColumn) - 49));
  });
  for (const auto& [frame, depth] : {std::pair{ties, 10U}, {RandomFrame(format, 0), 16U}}) {
    for (uint32_t reduction = 1; reduction <= 3; ++reduction) {
      const Request request = {GetParam(), reduction, depth, ColorCoding::YCbCr444};
      EXPECT_EQ(FirstDifference(frame, request, Decode(frame, request)), "") << request;
    }
  }
}

TEST_P(FrameTest, DamagedFramesDecodeAsTheModel) {
  // This is 8 + 20: the formats below set no matrix, which would add another 64 bytes, as in
  // FrameHeaderTest.
  constexpr size_t kFirstPictureAt = 28;
  std::minstd_rand random(1);
  // Six rounds go through all pairs of chroma and alpha, the next six repeat them with hits near
  // the headers, and then the reduction changes. The whole cycle takes 48 rounds.
  for (uint32_t round = 0; round < 300; ++round) {
    const FrameFormat format = {.width = 48, .height = 8, .chroma = 2 + round % 2, .alpha = round % 3};
    Bytes frame = RandomFrame(format, round);
    // Half of the hits land on the picture's and the first slice's headers.
    const size_t at = kFirstPictureAt + random() % (round / 6 % 2 ? 24 : frame.size() - kFirstPictureAt);
    // Flips a single bit, as % binds tighter than <<. Offset and bit come from one generator with
    // a fixed seed, so a round's damage depends on the draws of the rounds before it.
    frame[at] ^= static_cast<uint8_t>(1 << random() % 8);
    const Request request = {GetParam(), round / 12 % 4, 16, NativeCoding(format)};
    ASSERT_EQ(FirstDifference(frame, request, Decode(frame, request)), "") << "round " << round;
  }
}

TEST_P(FrameTest, TwoFieldsFillEveryLineAtEverySize) {
  for (const uint32_t height : {1080U, 486U, 35U}) {
    // Interlace is 1 for 1080 lines (1080 % 4 is 0) and 2 for 486 and 35 (remainders 2 and 3). The
    // odd height gives the two fields different numbers of lines.
    const FrameFormat format = {.width = 8, .height = height, .interlace = 1 + height % 4 / 2};
    const Bytes frame = BuildFrame(
        format, [&](const SlicePlace& place) { return FlatSlice(format, place, place.firstLine == 0 ? 0 : 32); });
    for (uint32_t reduction = 0; reduction <= 3; ++reduction) {
      const Image image = Decode(frame, {GetParam(), reduction, 8});
      for (size_t y = 0; y < image.height; ++y) ASSERT_EQ(image.At(1, y), 128 + y % 2) << height << ", line " << y;
    }
  }
}

TEST_P(FrameTest, TheTestCardComesBackInItsColors) {
  const FrameFormat format = {.width = 64, .height = 40, .chroma = 3, .alpha = 1};
  const Image image = Decode(EncodePicture(format, TestCard(64, 40)), {GetParam(), 0, 8, ColorCoding::FullRangeARGB});
  // Packs the bytes of pixel x, stored as A, R, G, B, into 0xAARRGGBB.
  const auto argb = [&](size_t x, size_t y) {
    return image.At(4 * x, y) << 24 | image.At(4 * x + 1, y) << 16 | image.At(4 * x + 2, y) << 8 |
           image.At(4 * x + 3, y);
  };
  const std::array bars = {0xffffffff, 0xffffff00, 0xff00ffff, 0xff00ff00,
                           0xffff00ff, 0xffff0000, 0xff0000ff, 0xff000000};
  // The eight bars are 8 pixels wide each, and their colours must survive encoding and decoding
  // exactly.
  for (size_t x = 0; x < 64; ++x) EXPECT_EQ(argb(x, 3), bars[x / 8]) << x;
  EXPECT_EQ(argb(8, 36) >> 24, 191);
  EXPECT_EQ(argb(33, 29) >> 24, 0);
}

RUN_ON_EACH_PATH(FrameTest);

// The tests above hold each path against the model; this one compares the paths with each other,
// at full size only.
TEST(CodePathTest, FullSizeYCbCrIsTheSameOnBoth) {
  if (!HasAvx2()) GTEST_SKIP() << "This processor cannot run the AVX2 path.";
  for (const uint32_t chroma : {2U, 3U}) {
    const Bytes frame = RandomFrame({.width = 203, .height = 70, .chroma = chroma}, chroma);
    for (const uint32_t depth : {8U, 10U, 15U, 16U}) {
      EXPECT_TRUE(Decode(frame, {OptimizationTarget::Baseline, 0, depth}).bytes ==
                  Decode(frame, {OptimizationTarget::AVX2, 0, depth}).bytes);
    }
  }
}

TEST(FrameHeaderTest, ItsSizeMovesThePictureButNotTheMatrices) {
  constexpr size_t kHeaderSizeAt = 9, kPictureAt = 8 + 20 + 64;
  const Bytes frame = RandomFrame({.lumaMatrix = Ramp(1)}, 0);
  Bytes longer = frame;
  // The header claims 5 more bytes, and as many are inserted behind the matrix. The matrix keeps
  // its place while the picture moves, so a decoder that located either one from the other's end
  // would give different pixels.
  longer[kHeaderSizeAt] += 5;
  longer.insert(longer.begin() + kPictureAt, 5, 0xff);
  EXPECT_TRUE(Decode(longer, {}).bytes == Decode(frame, {}).bytes);
}

}  // namespace
}  // namespace prores::test
