// Decodes the input on both code paths, into buffers without a byte to spare, and reads every sample.
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "model/FrameModel.h"

namespace prores::test {
namespace {

constexpr size_t kMaxMacroblocks = 32;

void Require(bool condition, const char* fault) {
  if (condition) return;
  std::fprintf(stderr, "Fault: %s\n", fault);
  std::abort();
}

bool IsFixedRefusal(std::string_view message) {
  return message == "RGB output for 4:2:2 frames is not supported by ProRes decoder." ||
         message == "Unsupported bit depth in PixelBuffer" || message.starts_with("ProRes decoder: ");
}

// Nothing when the request is refused.
std::optional<Image> TryDecode(const FuzzInput& input, const Request& request) {
  const Image blank(input.frame, request, input.padding, input.bottomUp);
  Image image = blank;
  const bool tooShort = input.shortStride && image.width > 0;
  const auto rowBytes = tooShort ? static_cast<int32_t>(image.stride - input.padding - 1) : image.RowBytes();
  try {
    Require(DecodeInto(input.frame, request, image.TopLine(), rowBytes) && !tooShort, "wrong outcome");
  } catch (const std::runtime_error& refusal) {
    Require(IsFixedRefusal(refusal.what()), refusal.what());
    Require(image.bytes == blank.bytes, "a refused request wrote pixels");
    return std::nullopt;
  }
  Image samplesOnly = blank;
  for (size_t y = 0; y < image.height; ++y) {
    for (size_t i = 0; i < image.LineSamples(); ++i) {
      const uint32_t sample = image.At(i, y);
      Require(sample <= request.MaxSample() || sample == image.Unwritten(), "a sample is out of range");
      samplesOnly.Set(i, y, sample);
    }
  }
  Require(image.bytes == samplesOnly.bytes, "wrote between the lines");
  return image;
}

// Where the paths have the same blocks, their Y'CbCr is the same. So is their RGB, to one unit, unless huge values
// cancel in it. Only the AVX2 path can skip a slice that the other decodes.
void ComparePaths(const FuzzInput& input, const Image& baseline, const Image& avx2, bool rgb) {
  Request plain = input.request;
  plain.coding = ColorCoding::YCbCr;
  const Image ycbcr = rgb ? Decode(input.frame, plain) : baseline;
  for (size_t y = 0; y < avx2.height; ++y) {
    for (size_t i = 0; i < avx2.LineSamples(); ++i) {
      const auto clamped = [&](size_t c) { return ycbcr.At(i / 4 * 4 + c, y) % plain.MaxSample() == 0; };
      if (avx2.At(i, y) == avx2.Unwritten() || (rgb && (clamped(1) || clamped(2) || clamped(3)))) continue;
      const bool alpha = avx2.samplesPerPixel == 4 && i % 4 == 0;
      Require(std::abs(int64_t{avx2.At(i, y)} - baseline.At(i, y)) <= (rgb || alpha ? 1 : 0), "the paths disagree");
    }
  }
}

void Check(const FuzzInput& input) {
  const auto macroblocks = [&](size_t offset) { return std::max((Field(input.frame, offset, 2) + 15) / 16, 1U); };
  if (size_t{macroblocks(16)} * macroblocks(18) > kMaxMacroblocks) return;

  Request request = input.request;
  const bool rgb = request.coding == ColorCoding::FullRangeARGB || request.coding == ColorCoding::VideoRangeARGB;
  const auto decodeOn = [&](OptimizationTarget path) {
    request.path = path;
    std::optional<Image> image = TryDecode(input, request);
    const std::string difference = image && !rgb ? FirstDifference(input.frame, request, *image) : "";
    Require(difference.empty(), difference.c_str());
    return image;
  };
  const auto baseline = decodeOn(OptimizationTarget::Baseline),
             best = decodeOn(ProResDecoderInterface::GetMaxOptType());
  Require(baseline.has_value() == best.has_value(), "only one path refuses");
  if (baseline && best && (request.reduction == 0 || (request.reduction == 3 && request.depth == 8))) {
    ComparePaths(input, *baseline, *best, rgb);
  }
}

}  // namespace
}  // namespace prores::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One thread keeps the coverage of an input the same from run to run.
  static tbb::task_arena oneThread(1);
  oneThread.execute([=] { prores::test::Check(prores::test::FuzzInput({data, size})); });
  return 0;
}
