// The exported queries, PixelBuffer, the refusals and the frame description.
#include <oneapi/tbb/version.h>

#include <algorithm>
#include <sstream>

#include "Support.h"
#include "decoder/Frame.h"
#include "platform/SignalProcessing.h"

namespace prores::test {
namespace {

using enum ColorCoding;

// Walks the depth field itself from 0 to 40. The byte count is defined for every depth, while the
// maximum is asked of four depths and must throw for the others, 9 and 0 included.
TEST(PixelBufferTest, KnowsOnlyTheFourDepths) {
  PixelBuffer buffer;
  for (buffer.bitDepth = 0; buffer.bitDepth <= 40; ++buffer.bitDepth) {
    const uint32_t depth = buffer.bitDepth;
    EXPECT_EQ(buffer.GetBytesPerSample(), depth < 9 ? 1 : 2);
    if (depth == 8 || depth == 10 || depth == 15 || depth == 16) {
      EXPECT_EQ(buffer.GetMaxSampleValue(), Request{.depth = depth}.MaxSample());
    } else {
      EXPECT_THROW(buffer.GetMaxSampleValue(), std::runtime_error) << depth;
    }
  }
}

// With 4 samples of 2 bytes a pixel takes 8 bytes. The arguments are width, height, left and top,
// so the part starts at 8000 + 8 * (-1000) + 16 * 8 = 128. The stride keeps its sign and the alpha
// type is copied.
TEST(PixelBufferTest, SubRectangleFollowsANegativeStride) {
  Bytes memory(9000);
  PixelBuffer whole;
  whole.data = &memory[8000];
  whole.rowBytes = -1000;
  whole.samplesPerPixel = 4;
  whole.bitDepth = 16;
  whole.alphaChannelType = 2;
  PixelBuffer part;
  part = PixelBuffer(whole, 5, 1, 16, 8);
  EXPECT_EQ(part.data, &memory[128]);
  EXPECT_EQ(std::tuple(part.width, part.height, part.rowBytes, part.alphaChannelType), std::tuple(5, 1, -1000, 2));
}

TEST(QueryTest, AnswersForThisProcess) {
  // AVX2 alone is not enough: FMA and BMI2 must be there too, or the baseline is expected.
  const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi2");
  EXPECT_EQ(HasAvx2(), avx2);
  EXPECT_STREQ(ProResDecoderInterface::GetIPPLibVersion()->targetCpu, avx2 ? "AVX2" : "SSE2");
  EXPECT_EQ(ippSetCpuFeatures(~uint64_t{0}), kIppFeatureMissing);

  int compiled = 0, runtime = 0;
  ProResDecoderInterface::GetTBBVersionInfo(compiled, runtime);
  // A literal, so it has to be changed together with the oneTBB headers that the library is built
  // with. The run-time number is compared with what the loaded oneTBB reports.
  EXPECT_EQ(compiled, 12060);
  EXPECT_EQ(runtime, TBB_runtime_interface_version());
}

TEST(QueryTest, AnyPositiveLevelAsksForAvx2AndGetsItWhereItRuns) {
  // Mid grey tells the paths apart.
  const FrameFormat format = {.chroma = 3};
  const Bytes frame = BuildFrame(format, [&](const SlicePlace& place) {
    CodedSlice slice = FlatSlice(format, place, 0);
    // Only luma moves off the middle, so the pixel stays grey and lands next to the step between
    // 127 and 128, where the two paths round to different sides.
    slice.components[0] = FlatSlice(format, place, -80).components[0];
    return slice;
  });
  // The cast lets through values that no enumerator names. The sign alone decides, and a positive
  // level on a processor without AVX2 falls back to the baseline result instead of failing.
  for (const int level : {INT32_MIN, -1, 0, 1, 2, INT32_MAX}) {
    const Image image = Decode(frame, {static_cast<OptimizationTarget>(level), 0, 8, FullRangeARGB});
    EXPECT_EQ(image.At(1, 0), level > 0 && HasAvx2() ? 127 : 128) << level;
  }
}

TEST(RefusalTest, ComesWithItsMessageAndBeforeAnyPixel) {
  const std::string rgb = "RGB output for 4:2:2 frames is not supported by ProRes decoder.";
  const std::string reduction = "ProRes decoder: unsupported resolution reduction.";
  const std::string stride = "ProRes decoder: insufficient line stride given.";
  const std::string fieldStride = "ProRes decoder: line stride too large for an interlaced frame.";
  const std::string depth = "Unsupported bit depth in PixelBuffer";
  const std::string noKernel =
      "ProRes decoder: reduced-resolution output above 8 bits is not supported for this color coding.";
  // Stays empty, as the message does when nothing is thrown.
  const std::string accepted;
  // Some rows break several rules at once and so fix the order of the checks: an RGB request for
  // 4:2:2 is reported ahead of a reduction of 4, a depth of 9 and a stride of 0. Rows with no
  // width or height show that an empty picture is refused like a full one.
  const struct {
    FrameFormat format;
    Request request;
    // The size of the stride counts, not its sign: 16 pixels of 4:2:2 at 10 bits need 16 * 2 * 2 =
    // 64 bytes, so -63 fails and -64 passes. Reduced widths round down: 23 pixels at one eighth
    // are 2, or 8 bytes in 4:4:4. Fields step by twice the stride, which must fit 32 bits: -(1 <<
    // 30) doubles to exactly INT32_MIN, and one less does not fit.
    int32_t rowBytes;
    const std::string& outcome;
  } cases[] = {
      {{.chroma = 2}, {.coding = FullRangeARGB}, 128, rgb},
      {{.chroma = 1}, {.coding = VideoRangeARGB}, 128, rgb},
      {{.width = 0, .chroma = 0}, {.reduction = 4, .depth = 9, .coding = FullRangeARGB}, 0, rgb},
      {{}, {.reduction = 4, .depth = 8}, 128, reduction},
      {{.height = 0}, {.reduction = UINT32_MAX, .depth = 8}, 128, reduction},
      {{}, {.depth = 10}, 63, stride},
      {{}, {.depth = 10}, -63, stride},
      {{}, {.depth = 10}, -64, accepted},
      {{.chroma = 3}, {.reduction = 1, .depth = 8}, 31, stride},
      {{.width = 23, .chroma = 3}, {.reduction = 3, .depth = 8}, 8, accepted},
      {{.height = 1}, {}, INT32_MIN, accepted},
      {{.interlace = 1}, {}, 1 << 30, fieldStride},
      {{.height = 0, .interlace = 3}, {}, -(1 << 30) - 1, fieldStride},
      {{.height = 1, .interlace = 2}, {}, -(1 << 30), accepted},
      {{}, {.depth = 12}, 128, depth},
      {{}, {.reduction = 1, .depth = 0}, 128, depth},
      {{}, {.reduction = 1, .depth = 10}, 128, noKernel},
      {{.width = 1}, {.reduction = 3, .coding = YCbCr444}, 128, noKernel},
      {{.alpha = 1}, {.reduction = 1}, 128, noKernel},
      {{.chroma = 3}, {.reduction = 2}, 128, noKernel},
      {{.chroma = 3}, {.reduction = 2, .coding = YCbCr422}, 128, noKernel},
      {{.chroma = 3, .alpha = 2}, {.reduction = 2, .coding = FullRangeARGB}, 128, noKernel},
      {{.chroma = 3, .alpha = 2}, {.reduction = 2, .depth = 15}, 128, noKernel},
      {{.chroma = 3, .alpha = 2}, {.reduction = 2, .depth = 16}, 128, accepted},
  };
  for (const auto& [format, request, rowBytes, outcome] : cases) {
    SCOPED_TRACE(testing::Message() << format << "; " << request << "; stride " << rowBytes);
    const Bytes untouched(4096, kFill);
    Bytes buffer = untouched;
    std::string message;
    try {
      // Starting in the middle leaves 2048 bytes on either side, which is just enough for 16 lines
      // of 128 bytes whichever way the stride runs.
      EXPECT_TRUE(DecodeInto(RandomFrame(format, 0), request, &buffer[2048], rowBytes));
    } catch (const std::runtime_error& refusal) {
      message = refusal.what();
    }
    EXPECT_EQ(message, outcome);
    // Holds in both directions: a refusal must leave every byte alone, and an accepted request
    // must have written something.
    EXPECT_EQ(buffer == untouched, outcome != accepted);
  }
}

// An explicit instantiation may name a private member.
void Describe(const Frame& frame, std::ostream& out);

// Instantiating the template defines the friend Describe in the enclosing namespace, where the
// declaration above makes it visible to ordinary calls. The member is called without an object, so
// it has to be static.
template <auto Function>
struct Expose {
  friend void Describe(const Frame& frame, std::ostream& out) { Function(frame, out); }
};
// There can be only one such instantiation, since a second would define Describe again.
template struct Expose<&ProResDecoderInterface::describeDecodedFrame>;

TEST(DescriptionTest, NamesTheFrameAndItsOutput) {
  const struct {
    FrameFormat format;
    Request request;
    // The part that varies between the fixed beginning and end. The size is that of the output, so
    // 16x16 at half size reads 8x8. Interlace 3 reads as progressive, and alpha is mentioned for
    // 4:4:4 only.
    std::string text;
  } cases[] = {
      {{.interlace = 3, .alpha = 1},
       {.reduction = 1, .depth = 8},
       "8x8 progressive 4:2:2 frame to 1-1-1 CbY'CrY' frame buffer with 8"},
      {{.chroma = 3, .interlace = 1, .alpha = 2, .matrixCoefficients = 9},
       {.coding = FullRangeARGB},
       "16x16 interlaced (top field first) 4:4:4 frame (with 16-bit alpha) to 1-1-9 full-range ARGB frame buffer with "
       "16"},
      {{.chroma = 3, .interlace = 2, .alpha = 1},
       {.depth = 10, .coding = VideoRangeARGB},
       "16x16 interlaced (bottom field first) 4:4:4 frame (with 8-bit alpha) to 1-1-1 video-range ARGB frame buffer "
       "with 10"},
      {{.height = 3, .chroma = 3},
       {.depth = 15, .coding = YCbCr422},
       "16x3 progressive 4:4:4 frame (without alpha) to 1-1-1 AY'CbCr frame buffer with 15"},
  };
  for (const auto& [format, request, text] : cases) {
    const Bytes bytes = RandomFrame(format, 0);
    Image image(bytes, request);
    const DecodeRequest choices = {.colorCoding = request.coding,
                                   .bitDepth = request.depth,
                                   .reduction = request.reduction,
                                   .optimization = request.path};
    std::ostringstream out;
    // The constructor decodes into the image, so the pixels are written before the description is
    // asked for.
    Describe(Frame({bytes.data(), bytes.size()}, &choices, image.TopLine(), image.RowBytes()), out);
    EXPECT_EQ(out.str(), "Decoded " + text + "-bit native endian samples\n");
  }
}

}  // namespace
}  // namespace prores::test
