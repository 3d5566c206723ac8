// Every kernel, through its writer's operation, against the scalar model.
#include <limits>
#include <random>

#include "PairConverters.h"
#include "Support.h"
#include "model/PixelModel.h"
#include "writers/Writers.h"

namespace prores::test {
namespace {

using enum ColorCoding;
using enum Rounding;

constexpr OptimizationTarget kBaseline = OptimizationTarget::Baseline, kAvx2 = OptimizationTarget::AVX2;

// The order counts: HasKernel, TakesFloats and AlphaRuleOf compare with <= and >=, so the
// unreduced operations must come first, then kHalf8 to kEighth8, then kHalf to kEighth.
enum Operation { kFull, kAlt, kHalf8, kQuarter8, kEighth8, kHalf, kQuarter, kEighth, kOperations };
constexpr std::array<uint32_t, kOperations> kReductionOf = {0, 0, 1, 2, 3, 1, 2, 3};

struct Case {
  bool Is444() const { return samplesPerPixel == 4; }
  bool IsArgb() const { return Is444() && (request.coding == FullRangeARGB || request.coding == VideoRangeARGB); }
  // The other operations get whole numbers without infinities or NaN, since Call converts the
  // values to the kernel's element type.
  bool TakesFloats() const { return operation == kFull || operation >= kHalf; }
  size_t BlockSize() const { return 8 >> kReductionOf[operation]; }

  // Predicts whether the writer's table holds a kernel. ExpectModelAtEveryClipping compares this
  // with what Write returns, so a kernel added to or dropped from the library must be mirrored
  // here.
  bool HasKernel() const {
    const bool deep = request.depth > 8;
    if (operation <= kAlt) return true;
    if (operation <= kEighth8) return !deep || (operation == kHalf8 && Is444() && !alphaBits);
    if (alphaBits) return request.coding == YCbCr444 || (request.coding == YCbCr && request.depth == 16);
    return deep && request.coding == (Is444() ? YCbCr444 : YCbCr422);
  }

  // ModelPixel uses this for ARGB output alone. A block cut by the right edge may round
  // differently from a complete one: AVX2 kFull at 16 bits has SingleRow for complete blocks and
  // Fused for the rest. At 8 bits the block size counts too, so kQuarter8, with two samples a
  // side, does not get SingleRow.
  Rounding RoundingOf(bool complete) const {
    const bool deep = request.depth > 8;
    if (request.path == kBaseline) return complete && deep && (operation != kFull || alphaBits) ? ChromaFirst : Generic;
    if (deep) return complete && operation == kFull ? SingleRow : Fused;
    if (complete && BlockSize() >= 4) return SingleRow;
    return alphaBits ? Fused : SinglePixel;
  }

  // Reduced operations count as opaque even if the slice has alpha. The rules differ by little:
  // 45772 of 65535 on a scale of 1023 is 714.49998, which Exact takes to 714 and Rounded to 715.
  AlphaRule AlphaRuleOf(bool complete) const {
    if (!alphaBits || operation > kAlt) return AlphaRule::Opaque;
    if (request.path == kBaseline || !complete) return AlphaRule::Exact;
    if (operation == kFull) return AlphaRule::Rounded;
    return request.depth == 8 ? AlphaRule::Narrowed : AlphaRule::Exact;
  }

  uint32_t samplesPerPixel;
  uint32_t alphaBits;  // 0 without alpha.
  Request request;
  Operation operation;
};

// Colours on which the roundings part, with what each gives for green; then the ends of the ranges.
const struct {
  // On the decoder's scale v stands for the 10-bit sample 2 * (v + 256). So luma -5 is 502,
  // halfway between 64 and 940; at full range that is 127.5 of 255, a tie that goes to 128 or 127.
  // Likewise -253 is 6, or 1.5 at 8 bits.
  Color color;
  ColorCoding coding;
  uint32_t depth;
  std::vector<std::pair<Rounding, uint32_t>> greens;
} kWorkedColors[] = {
    {{-5, 0, 0}, FullRangeARGB, 8, {{Generic, 128}, {Fused, 128}, {SingleRow, 127}, {SinglePixel, 127}}},
    {{-5, 0, 0}, FullRangeARGB, 16, {{Generic, 32768}, {Fused, 32768}, {SingleRow, 32767}}},
    {{0, 0, 0}, VideoRangeARGB, 15, {{Fused, 16385}, {SingleRow, 16384}}},
    {{-253, 0, 0}, VideoRangeARGB, 8, {{Generic, 2}, {Fused, 1}, {SingleRow, 1}}},
    {{-51, -92, -135}, FullRangeARGB, 8, {{Generic, 147}, {SingleRow, 146}, {SinglePixel, 147}}},
    {{238, -86, 115}, FullRangeARGB, 8, {{SingleRow, 247}, {SinglePixel, 248}}},
    {{-1, 129, -193}, FullRangeARGB, 8, {{Generic, 168}, {ChromaFirst, 167}}},
    {{-120, 76, 129}, FullRangeARGB, 10, {{Generic, 72}, {ChromaFirst, 73}}},
    {{-220, 32, -100}, FullRangeARGB, 16, {{Generic, 6569}, {ChromaFirst, 6570}, {Fused, 6569}}},
    {{-11, 122, -244}, FullRangeARGB, 16, {{Generic, 45235}, {Fused, 45236}}},
    {{-224, 0, 0}, VideoRangeARGB, 10, {{Generic, 64}, {SingleRow, 64}}},
    {{214, 0, 0}, VideoRangeARGB, 15, {{Generic, 30081}, {SingleRow, 30081}}},
    {{32767, 32767, 32767}, FullRangeARGB, 8, {{Fused, 255}, {SingleRow, 255}}},
    {{-32768, -32768, 32767}, FullRangeARGB, 16, {{Generic, 0}}},
};

TEST(PixelModelTest, GivesTheWorkedExamples) {
  for (const auto& [color, coding, depth, greens] : kWorkedColors) {
    for (const auto& [rounding, green] : greens) {
      EXPECT_EQ(ModelRgb(rounding, color, coding, Request{.depth = depth}.MaxSample())[1], green) << color[0];
    }
  }
  EXPECT_EQ(ModelSample(0, 32768), 16385);
  // The exact result, 2 * (255.24998 + 256) = 1022.49997, would round to 1022. As a float the sum
  // becomes 511.25, which doubles to 1022.5, hence 1023.
  EXPECT_EQ(ModelSample(255.24998474121094f, 1023), 1023);
  EXPECT_EQ(ModelAlpha(AlphaRule::Exact, 45772, 16, 1023), 714);
  EXPECT_EQ(ModelAlpha(AlphaRule::Rounded, 45772, 16, 1023), 715);
  EXPECT_EQ(ModelAlpha(AlphaRule::Rounded, 256, 8, 1023), 1023);
  EXPECT_EQ(ModelAlpha(AlphaRule::Narrowed, 256, 16, 255), 1);
  EXPECT_EQ(ModelAlpha(AlphaRule::Narrowed, 40000, 8, 255), 0);
}

PixelBuffer OutputFor(const Case& c, Image& image, size_t width, size_t height) {
  PixelBuffer output;
  output.width = width;
  output.height = height;
  output.frameHeight = 16;
  output.data = image.TopLine();
  output.rowBytes = image.RowBytes();
  output.reduction = kReductionOf[c.operation];
  output.colorCoding = c.request.coding;
  output.colorPrimaries = output.transferCharacteristic = output.matrixCoefficients = 1;
  output.samplesPerPixel = c.samplesPerPixel;
  output.bitDepth = c.request.depth;
  output.endianness = 3;
  output.alphaChannelType = c.alphaBits / 8;
  return output;
}

// The second macroblock of a slice of two, with arbitrary values.
class Macroblock {
 public:
  static constexpr size_t kAlphaStride = 32;

  // Draws one colour per luma sample and scatters its components over the blocks. In 4:2:2 two
  // neighbouring pixels share a chroma place, so the right one's chroma overwrites the left one's.
  Macroblock(const Case& c, size_t lines, std::minstd_rand& random) : case_(c), n_(c.BlockSize()) {
    const size_t chromaValues = (c.Is444() ? 4 : 2) * n_ * n_;
    blocks_ = {std::vector<float>(4 * n_ * n_), std::vector<float>(chromaValues), std::vector<float>(chromaValues)};
    for (size_t i = 0; i < 4 * n_ * n_; ++i) {
      const Color color = RandomColor(random);
      const size_t x = i % (2 * n_), y = i / (2 * n_);
      for (size_t component = 0; component < 3; ++component)
        blocks_[component][Index(component, x, y)] = color[component];
    }
    // The 8-bit kernels have a rule for wider values too.
    if (c.AlphaRuleOf(true) != AlphaRule::Opaque) alpha_.resize(kAlphaStride * lines);
    // The shift is 0 or 8, so about half of the values stay within 8 bits and the others may use
    // all 16.
    for (uint16_t& value : alpha_) value = static_cast<uint16_t>(static_cast<uint16_t>(random()) >> random() % 2 * 8);
  }

  // False where the writer has no kernel for the operation.
  template <OptimizationTarget P>
  bool Write(const PixelBuffer& output) const {
    if (!case_.Is444()) return Write(Slice422MacroblockWriter<P, float>(output));
    if (!case_.alphaBits) return Write(Slice444MacroblockWriter<P, float>(output));
    return Write(Slice4444MacroblockWriter<P, float>(output, case_.alphaBits, kAlphaStride));
  }

  // Draws into the expected image what the kernel should write, from column 2 * n_ on and within
  // the visible columns and lines. Everything else keeps its fill, so a stray write shows up as a
  // difference.
  void Model(Image& image, size_t columns, size_t lines) const {
    for (size_t y = 0; y < lines; ++y) {
      for (size_t x = 0; x < columns; ++x) {
        // A block is complete if its right edge is visible. With n_ = 8 and 12 columns, x = 7
        // gives 8 <= 12 and x = 8 gives 16 > 12.
        const auto pixel = ModelPixel(x, y, (x / n_ + 1) * n_ <= columns);
        for (size_t i = 0; i < case_.samplesPerPixel; ++i)
          image.Set((2 * n_ + x) * case_.samplesPerPixel + i, y, pixel[i]);
      }
    }
  }

 private:
  Color RandomColor(std::minstd_rand& random) const {
    constexpr float kInfinity = std::numeric_limits<float>::infinity(), kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr std::array kWild = {1e10f, -1e10f, 1.7e7f, kInfinity, -kInfinity, kNan, 255.24998474121094f};
    // Three in four colours come from the table, whose values are whole and fit 16 bits, and so
    // suit integer kernels too.
    if (random() % 4 != 0) return kWorkedColors[random() % std::size(kWorkedColors)].color;
    Color color;
    for (float& value : color) {
      // From -300 to just below 300, which goes past both ends of the range from -256 to 255, so
      // clipping is tested as well.
      value = static_cast<float>(random() % 600000) / 1000 - 300;
      if (!case_.TakesFloats()) value = std::floor(value);
      if (case_.TakesFloats() && random() % 16 == 0) value = kWild[random() % kWild.size()];
    }
    return color;
  }

  // Luma blocks run row by row, 4:4:4 chroma blocks column by column, and 4:2:2 chroma is two
  // stacked blocks at half width. For n_ = 8, x = 9, y = 2 the luma is in block 1 at 81, the 4:4:4
  // chroma in block 2 at 145 and the 4:2:2 chroma at 2 * 8 + 4 = 20.
  size_t Index(size_t component, size_t x, size_t y) const {
    if (component > 0 && !case_.Is444()) return y * n_ + x / 2;
    const size_t block = component == 0 ? 2 * (y / n_) + x / n_ : 2 * (x / n_) + y / n_;
    return (block * n_ + y % n_) * n_ + x % n_;
  }

  std::array<uint32_t, 4> ModelPixel(size_t x, size_t y, bool complete) const {
    const uint32_t max = case_.request.MaxSample();
    const Color color = {blocks_[0][Index(0, x, y)], blocks_[1][Index(1, x, y)], blocks_[2][Index(2, x, y)]};
    const ColorSamples samples = case_.IsArgb() ? ModelRgb(case_.RoundingOf(complete), color, case_.request.coding, max)
                                                : ColorSamples{ModelSample(color[0], max), ModelSample(color[1], max),
                                                               ModelSample(color[2], max)};
    // Chroma comes first: even pixels hold Cb and luma, odd ones Cr and luma.
    if (!case_.Is444()) return {samples[1 + x % 2], samples[0]};
    // The first macroblock's alpha takes the left 16 columns of the stride. An empty plane occurs
    // just with AlphaRule::Opaque.
    const uint32_t alpha = alpha_.empty() ? 0 : alpha_[y * kAlphaStride + 16 + x];
    return {ModelAlpha(case_.AlphaRuleOf(complete), alpha, case_.alphaBits, max), samples[0], samples[1], samples[2]};
  }

  template <OptimizationTarget P>
  bool Write(const KernelWriter<P, float>& writer) const {
    using Writer = SliceMacroblockWriter<P, float>;
    switch (const KernelTable<P>& kernels = writer.kernels; case_.operation) {
      case kFull: return Call(writer, &Writer::WriteMacroblock, kernels.full);
      case kAlt: return Call(writer, &Writer::WriteMacroblockAlt, kernels.alt);
      case kHalf8: return Call(writer, &Writer::WriteMacroblockHalf8, kernels.half8);
      case kQuarter8: return Call(writer, &Writer::WriteMacroblockQuarter8, kernels.quarter8);
      case kEighth8: return Call(writer, &Writer::WriteMacroblockEighth8, kernels.eighth8);
      case kHalf: return Call(writer, &Writer::WriteMacroblockHalf, kernels.half);
      case kQuarter: return Call(writer, &Writer::WriteMacroblockQuarter, kernels.quarter);
      default: return Call(writer, &Writer::WriteMacroblockEighth, kernels.eighth);
    }
  }

  template <OptimizationTarget P, class T>
  bool Call(const SliceMacroblockWriter<P, float>& writer, auto operation, MacroblockKernel<P, T> kernel) const {
    if (kernel == nullptr) return false;
    // The three temporary vectors live until the call on the next line ends, so their pointers
    // stay valid. The leading 1 there picks the second macroblock.
    const auto typed = [this](size_t c) { return std::vector<T>(blocks_[c].begin(), blocks_[c].end()); };
    (writer.*operation)(1, typed(0).data(), typed(1).data(), typed(2).data(), alpha_.data());
    return true;
  }

  Case case_;
  size_t n_;
  std::array<std::vector<float>, 3> blocks_;
  std::vector<uint16_t> alpha_;
};

class WriterTest : public OnEachPath {
 protected:
  static void ExpectModelForEveryKernel(uint32_t samplesPerPixel, uint32_t alphaBits) {
    const std::pair<ColorCoding, uint32_t> outputs[] = {
        {YCbCr, 15},         {YCbCr, 16},          {YCbCr444, 8},       {YCbCr444, 10},
        {YCbCr422, 15},      {ColorCoding{9}, 8},  {FullRangeARGB, 8},  {VideoRangeARGB, 8},
        {FullRangeARGB, 10}, {VideoRangeARGB, 15}, {FullRangeARGB, 16},
    };
    for (const auto& [coding, depth] : outputs) {
      for (int operation = kFull; operation < kOperations; ++operation) {
        const Case c = {samplesPerPixel, alphaBits, {GetParam(), 0, depth, coding}, static_cast<Operation>(operation)};
        SCOPED_TRACE(testing::Message() << c.request << ", operation " << operation);
        ExpectModelAtEveryClipping(c);
      }
    }
  }

  // The buffer has room for the whole macroblock and its neighbours, and must change only in the visible pixels.
  static void ExpectModelAtEveryClipping(const Case& c) {
    const size_t size = 2 * c.BlockSize();
    const uint32_t sampleDepth = c.operation >= kHalf ? 16 : c.request.depth;  // Those kernels always write words.
    std::minstd_rand random(1);
    // Small macroblocks take more rounds to meet every worked colour.
    for (size_t round = 0; round < std::max(size * (size + 1), size_t{72}); ++round) {
      // Columns run from 0 to size and lines from 1 to size. With size 16, round 18 gives one
      // column and two lines. With no columns the kernel must leave the image untouched.
      const size_t columns = round % (size + 1), lines = 1 + round / (size + 1) % size;
      Image image(2 * size + 1, size + 1, c.samplesPerPixel, sampleDepth, round % 3, round % 2), expected = image;
      const Macroblock macroblock(c, lines, random);
      // The width includes the first macroblock, so the edge cuts through the second.
      const PixelBuffer output = OutputFor(c, image, size + columns, lines);
      ASSERT_EQ(IsAvx2() ? macroblock.Write<kAvx2>(output) : macroblock.Write<kBaseline>(output), c.HasKernel());
      if (!c.HasKernel()) return;
      macroblock.Model(expected, columns, lines);
      ASSERT_TRUE(image.bytes == expected.bytes) << columns << " columns, " << lines << " lines";
    }
  }

  // Converts one pair of pixels and returns its 8 bytes and the next one, which shows whether the
  // converter wrote too far.
  template <OptimizationTarget P>
  static Bytes ConvertedPair(uint32_t alphaBits) {
    const std::array<uint16_t, 2> alpha = {32768, 200};
    const std::array<int16_t, 2> y = {-253, 214}, chroma = {0, 0};
    Image image(3, 1, 4, 8);
    const Case c = {4, alphaBits, {P, 2, 8, VideoRangeARGB}, kQuarter8};
    const Slice4444MacroblockWriter<P, float> writer(OutputFor(c, image, 2, 1), alphaBits, 4);
    ConvertPair(writer, alphaBits, alpha.data(), y.data(), chroma.data(), image.TopLine());
    return {image.bytes.begin(), image.bytes.begin() + 9};
  }
};

TEST_P(WriterTest, Kernels422) { ExpectModelForEveryKernel(2, 0); }
TEST_P(WriterTest, Kernels444) { ExpectModelForEveryKernel(4, 0); }
TEST_P(WriterTest, Kernels4444With8BitAlpha) { ExpectModelForEveryKernel(4, 8); }
TEST_P(WriterTest, Kernels4444With16BitAlpha) { ExpectModelForEveryKernel(4, 16); }

TEST_P(WriterTest, PairConvertersUseTheAlphaTheyAreGiven) {
  const auto converted = IsAvx2() ? ConvertedPair<kAvx2> : ConvertedPair<kBaseline>;
  // The luma of 1.5 is a tie, which AVX2 takes down and Baseline up.
  const uint8_t dark = IsAvx2() ? 1 : 2;
  // As 16-bit alpha, 32768 and 200 scale to 127.5 and 0.78 of 255 and lose the fraction. As 8-bit
  // alpha, 200 is kept and 32768, out of range, gives 0. Luma 214 is 10-bit 940, a quarter of
  // which is 235.
  EXPECT_EQ(converted(16), (Bytes{127, dark, dark, dark, 0, 235, 235, 235, kFill}));
  EXPECT_EQ(converted(8), (Bytes{0, dark, dark, dark, 200, 235, 235, 235, kFill}));
}

RUN_ON_EACH_PATH(WriterTest);

TEST(ColorMatrixTest, FollowsTheHeaderOrElseTheHeight) {
  using Factors = std::array<float, 4>;
  const Factors bt709 = {-0.187324271f, 1.8556f, 1.57480001f, -0.46812427f};
  const Factors bt601 = {-0.344136298f, 1.77199996f, 1.40199995f, -0.714136302f};
  const Factors bt2020 = {-0.164553121f, 1.88139999f, 1.47459996f, -0.571353137f};
  // Codes 1, 6 and 9 win over heights that would suggest another matrix. Codes 2 and 0 leave the
  // choice to the height, and the matrix changes between 576 and 577.
  for (const auto& [code, height, factors] :
       {std::tuple{1U, 480U, bt709}, {6U, 1080U, bt601}, {9U, 480U, bt2020}, {2U, 576U, bt601}, {0U, 577U, bt709}}) {
    Image image(1, 1, 4, 8);
    PixelBuffer output = OutputFor({4, 0, {.coding = FullRangeARGB}, kFull}, image, 1, 1);
    output.matrixCoefficients = code;
    output.frameHeight = height;
    const Slice444MacroblockWriter<kBaseline, float> writer(output);
    EXPECT_EQ((Factors{writer.cbToG, writer.cbToB, writer.crToR, writer.crToG}), factors) << code << ", " << height;
  }
}

}  // namespace
}  // namespace prores::test
