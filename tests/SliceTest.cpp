// Slices written bit by bit, with their outcomes worked out by hand.
#include "Support.h"
#include "model/FrameModel.h"

namespace prores::test {
namespace {

class SliceTest : public OnEachPath {
 protected:
  // Sets the path under test, then compares the whole image with the model, so that callers need
  // to check by hand only the samples that matter to them.
  static Image DecodeAndCheck(const Bytes& frame, Request request) {
    request.path = GetParam();
    Image image = Decode(frame, request);
    EXPECT_EQ(FirstDifference(frame, request, image), "");
    return image;
  }
};

// One 4:2:2 macroblock with this Y' data. The quantiser makes a DC of 1 two units of 16-bit output.
Bytes WithLuma(const Bytes& luma) {
  Matrix matrix;
  matrix.fill(1);
  const FrameFormat format = {.lumaMatrix = matrix};
  return BuildFrame(format, [&](const SlicePlace& place) {
    CodedSlice slice = FlatSlice(format, place, 0);
    slice.components[0] = luma;
    return slice;
  });
}

// Four DCs of 0, in 12 bits.
BitWriter ZeroDcs() { return BitWriter().Put("100000 1000 1 1"); }

TEST_P(SliceTest, DcDifferencesFollowTheSignBeforeThemAndWrap) {
  const struct {
    BitWriter bits;
    // The values left after wrapping to 16 bits: 65543 becomes 65543 - 65536 = 7, and a difference
    // of 2^30 - 1 acts as -1.
    std::array<int, 4> dcs;
  } cases[] = {
      // 16; then -2; then +1, which continues downwards; then -1, which turns round.
      {BitWriter().Put("01000000 1011 110 11"), {16, 14, 13, 14}},
      {BitWriter().PutCodeword(2 * 65543, kFirstDcCode).Put("1000 1 1"), {7, 7, 7, 7}},
      // The longest prefix that both paths take. Of its 34-bit suffix the low 32 bits count: 42 - 32 stands for 5.
      {BitWriter().PutZeros(29).Put("1 11").Put(42, 32).Put("1000 1 1"), {5, 5, 5, 5}},
      // Differences of 2^30 - 1, whose sum passes 2^31.
      {BitWriter()
           .Put("100000")
           .PutCodeword(INT32_MAX - 1, {0, 3, 4})
           .PutCodeword(INT32_MAX - 1, {0, 3, 4})
           .PutCodeword(INT32_MAX - 1, {0, 3, 4}),
       {0, -1, -2, -3}},
  };
  for (const auto& [bits, dcs] : cases) {
    const Image image = DecodeAndCheck(WithLuma(bits.bytes()), {});
    for (size_t b = 0; b < 4; ++b) EXPECT_EQ(image.At(16 * (b % 2) + 1, 8 * (b / 2)), 32768 + 2 * dcs[b]) << b;
  }
}

TEST_P(SliceTest, DamageCostsTheSliceAndNothingElseDoes) {
  // The four blocks share one interleaved sequence of 256 coefficients, of which the DCs take 0 to
  // 3. A run of 251 puts its level at 4 + 251 = 255, the last place; 252 would put it at 256.
  const auto lastRun = [](uint32_t run) { return ZeroDcs().PutCodeword(run, RunCodeAfter(4)).Put("1 0"); };
  const auto levelWithPrefix = [](size_t zeros) { return ZeroDcs().Put("1").PutZeros(zeros).Put("1").PutZeros(zeros); };
  const struct {
    const char* name;
    BitWriter bits;
    bool written;
  } cases[] = {
      {"no data", BitWriter(), false},
      {"DCs cut short", BitWriter().Put("100000 10"), false},
      {"64 zeros at the end", ZeroDcs().Put("1 01 0").PutZeros(64), true},
      {"more zeros at the end", ZeroDcs().Put("1 1 0").PutZeros(65), false},
      {"a run to the last coefficient", lastRun(251), true},
      {"a run past it", lastRun(252), false},
      {"a short pair past it", lastRun(251).Put("100 1 0"), false},
      {"a run that wraps 32 bits to -4",
       ZeroDcs().PutCodeword(15, {0, 0, 1}).Put("1 0").PutCodeword(UINT32_MAX - 3, {0, 2, 3}).Put("1 0"), false},
      {"a level whose suffix and sign lie past the end", ZeroDcs().Put("1 001"), true},
      {"a run whose level lies past the end", ZeroDcs().Put("0001"), false},
      {"a prefix of 29", levelWithPrefix(29), true},
      {"a prefix of 30", levelWithPrefix(30), !IsAvx2()},
      {"a prefix of 31", levelWithPrefix(31), false},
  };
  for (const auto& [name, bits, written] : cases) {
    SCOPED_TRACE(name);
    // Damage among the frequencies that a reduced size drops counts too.
    for (const uint32_t reduction : {0U, 2U}) {
      const Image image = DecodeAndCheck(WithLuma(bits.bytes()), {.reduction = reduction, .depth = 8});
      // Sample 0 is chroma, whose own data is intact. Finding the fill there shows that damaged
      // luma holds back the whole slice.
      EXPECT_EQ(image.At(0, 0), written ? 128 : kFill);
    }
  }
  EXPECT_EQ(DecodeAndCheck(WithLuma(lastRun(252).bytes()), {.reduction = 3, .depth = 8}).At(0, 0), 128)
      << "One eighth does not read the AC data.";
}

TEST_P(SliceTest, PairsOfOneLengthInARowNeverOutrunTheBitCache) {
  // Levels from `least` to twice that have codewords of one length, from 7 bits to past the longest single read.
  for (int32_t least = 16; least < 1 << 14; least *= 2) {
    std::vector<Block> blocks(4);
    for (size_t p = 4; p < 256; ++p) {
      // Place p belongs to block p % 4, coefficient p / 4, and no level is 0, so each run is empty
      // and pairs follow without a gap. For least = 16 and p = 4 this sets coefficient 1 of block
      // 0 to 13 + 28 % 16 = 25.
      blocks[p % 4][p / 4] = (least - 3 + static_cast<int32_t>(p * 7) % least) * (p % 3 ? 1 : -1);
    }
    EXPECT_EQ(DecodeAndCheck(WithLuma(EncodeComponent(blocks)), {}).At(0, 0), 32768) << least;
  }
}

TEST_P(SliceTest, CrTakesAllRemainingDataWhenTheSliceSizeIsTooSmall) {
  constexpr size_t kSliceSizeAt = 8 + 84 + 8;
  Bytes frame = WithLuma(ZeroDcs().bytes());
  // Changes the low byte of the slice's size, which makes the size smaller than the data that is
  // really there.
  frame[kSliceSizeAt + 1] = 1;
  EXPECT_EQ(DecodeAndCheck(frame, {.depth = 8}).At(2, 0), 128);
  // The added zero bytes now count as Cr data, and so many of them cost the slice.
  frame.resize(frame.size() + 100000);
  EXPECT_EQ(DecodeAndCheck(frame, {.depth = 8}).At(2, 0), kFill);
}

// Differences start from the largest alpha value. With 8 bits a first difference of 11 gives 255 +
// 11 = 266, which wraps to 10; with 16 bits -64 gives 65471, and adding 32768 wraps to 32703. Type
// 15 is read with 16 bits, like type 2.
TEST_P(SliceTest, AlphaDifferencesWrapAndRunsEndWithThePlane) {
  const struct {
    uint32_t type;
    const char* bits;
    std::vector<uint32_t> first;  // In the alpha's own width.
  } cases[] = {
      {1, "1 00000000  0 0000 11111111111", {255, 255}},
      {1, "0 0001 1  0 1110 1  0 1111 0 0001  1 00000011 1", {254, 6, 254, 254, 1}},
      {1, "1 00001011 0 0010", {10, 10, 10, 11, 12, 13}},
      {2, "0 1111111 1  1 1000000000000000 1", {65471, 32703, 32704}},
      {15, "1 0000000000000000 1  0 0000000 1", {65535, 0}},
  };
  for (const auto& [type, bits, first] : cases) {
    const FrameFormat format = {.height = 5, .chroma = 3, .alpha = type};
    const Bytes alpha = BitWriter().Put(bits).bytes();
    const Bytes frame = BuildFrame(format, [&](const SlicePlace& place) {
      CodedSlice slice = FlatSlice(format, place, 0);
      slice.alpha = alpha;
      return slice;
    });
    const Image image = DecodeAndCheck(frame, {});
    // Alpha is the first of four samples. Multiplying by 257 widens 8 bits to 16, so that 255
    // becomes 65535.
    for (size_t x = 0; x < first.size(); ++x) EXPECT_EQ(image.At(4 * x, 0), first[x] * (type == 1 ? 257 : 1)) << bits;
  }
}

TEST_P(SliceTest, AlphaMayTakeTheLongestCodeForEveryPixel) {
  const FrameFormat format = {.width = 128, .chroma = 3, .alpha = 2};
  BitWriter alpha;
  // One slice of 128 by 16 pixels. Each pixel takes 17 bits for its difference and 16 more for an
  // empty run in its long form, 33 bits in all, which is over twice its plain size.
  for (size_t i = 0; i < 2048; ++i) alpha.Put("1").Put(3, 16).PutZeros(16);
  Bytes frame = BuildFrame(format, [&](const SlicePlace& place) {
    CodedSlice slice = FlatSlice(format, place, 0);
    slice.alpha = alpha.bytes();
    return slice;
  });
  // The last pixel has taken 2048 steps of 3 from 65535, and the first of them wraps, which leaves
  // the 1 subtracted.
  EXPECT_EQ(DecodeAndCheck(frame, {}).At(4 * size_t{127}, 15), 3 * 2048 - 1);
}

TEST_P(SliceTest, HalfSizeTakesMeansOfAFrameButEveryOtherRowOfAField) {
  // The first vertical frequency at 400. Its rows are 69, 59, 39, 14, -14, -39, -59, -69.
  for (const uint32_t interlace : {0U, 3U}) {
    const FrameFormat format = {.interlace = interlace};
    const Bytes frame = BuildFrame(format, [&](const SlicePlace& place) {
      CodedSlice slice = FlatSlice(format, place, 0);
      // The same vertical frequency comes second in the scan order of fields but third in that of
      // frames.
      slice.components[0] = EncodeComponent(std::vector(4, interlace ? Block{0, 800} : Block{0, 0, 800}));
      return slice;
    });
    const Image image = DecodeAndCheck(frame, {.reduction = 1, .depth = 8});
    // A frame's first row is the mean of 69 and 59, so 64, and is stored as (64 + 257) / 2 = 160
    // in 8 bits. A field keeps rows 0, 2, 4 and 6 as they are, and its rows land on every other
    // line of the image.
    const auto rows = interlace ? std::array{69, 39, -14, -59} : std::array{64, 27, -27, -64};
    for (size_t y = 0; y < 4; ++y) EXPECT_EQ(image.At(1, interlace ? 2 * y : y), (rows[y] + 257) / 2);
  }
}

TEST_P(SliceTest, TheBrightestInputStaysWhiteAtEverySize) {
  Matrix matrix;
  matrix.fill(255);
  for (const uint32_t chroma : {2U, 3U}) {
    const FrameFormat format = {.chroma = chroma, .lumaMatrix = matrix};
    const Bytes frame = BuildFrame(format, [&](const SlicePlace& place) {
      CodedSlice slice = FlatSlice(format, place, 32767);
      // The largest level, matrix weight and index multiply to far more than 16 bits hold, so the
      // result must saturate at each size; a wrapped value would come out dark.
      slice.quantizationIndex = 255;
      return slice;
    });
    for (uint32_t reduction = 0; reduction <= 3; ++reduction) {
      for (const uint32_t depth : {8U, 16U}) {
        const Image image =
            DecodeAndCheck(frame, {.reduction = reduction, .depth = depth, .coding = NativeCoding(format)});
        // Covers the whole buffer, so chroma has to reach the maximum as well as luma.
        EXPECT_EQ(image.bytes, Bytes(image.bytes.size(), 0xff));
      }
    }
  }
}

RUN_ON_EACH_PATH(SliceTest);

}  // namespace
}  // namespace prores::test
