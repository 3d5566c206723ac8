// Frames per second by format, depth, reduction, code path and thread count.
#include <benchmark/benchmark.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "builder/Pictures.h"
#include "model/Decoding.h"

namespace prores::test {
namespace {

// One kind of footage with its encoded frame kept beside it. Registered benchmarks hold a pointer
// to it, so it must stay in place until they have run.
struct Footage {
  // Encoded on first use.
  const Bytes& Frame() {
    constexpr size_t kFramesPerSecond = 30;
    // Rounds up to whole macroblocks of 16 by 16: 1920 by 1080 gives 120 * 68 = 8160.
    const size_t macroblocks = size_t{(format.width + 15) / 16} * ((format.height + 15) / 16);
    if (frame.empty()) {
      Matrix weights;
      // Weights rise along the diagonals, from 4 at k = 0 to 4 + 14 / 2 = 11 at k = 63.
      for (size_t k = 0; k < weights.size(); ++k) weights[k] = static_cast<uint8_t>(4 + (k / 8 + k % 8) / 2);
      format.lumaMatrix = weights;
      // The last argument is a budget in whole bytes per macroblock. 45 megabits give 5,625,000
      // bytes a second, 187,500 a frame, and 22 for each of 8160 macroblocks.
      frame = EncodePicture(format, NaturalPicture(), megabits * 1'000'000 / 8 / kFramesPerSecond / macroblocks);
    }
    return frame;
  }

  std::string name;
  FrameFormat format;
  size_t megabits;  // Per second, without alpha.
  Bytes frame = {};
};

void DecodeFrames(benchmark::State& state, Footage* footage, Request request, int threads) {
  const Bytes& frame = footage->Frame();
  // Encoding and this allocation come before the first KeepRunning, which starts the clock, so
  // neither is timed.
  Image image(frame, request);
  // The decoder works in parallel on its caller's arena, so running the loop inside this one caps
  // its threads.
  tbb::task_arena(threads).execute([&] {
    while (state.KeepRunning()) DecodeInto(frame, request, image.TopLine(), image.RowBytes());
  });
  // The library multiplies the 1 by the iterations and divides by the elapsed time, which gives
  // frames per second.
  state.counters["frames"] = {1, benchmark::Counter::kIsIterationInvariantRate};
  state.counters["coded"] = static_cast<double>(frame.size());
}

// ARGB where there is such output.
ColorCoding CodingFor(const FrameFormat& format, uint32_t depth, uint32_t reduction) {
  // The decoder refuses ARGB from 4:2:2 frames, and 4:4:4 output that is both reduced and above 8
  // bits needs YCbCr444.
  if (format.chroma != 3) return ColorCoding::YCbCr422;
  return depth > 8 && reduction > 0 ? ColorCoding::YCbCr444 : ColorCoding::FullRangeARGB;
}

void Register(Footage& footage, OptimizationTarget path, int threads) {
  for (const uint32_t depth : {8U, footage.format.chroma == 3 ? 16U : 10U}) {
    for (uint32_t reduction = 0; reduction <= 3; ++reduction) {
      const Request request = {path, reduction, depth, CodingFor(footage.format, depth, reduction)};
      const std::string name =
          footage.name + "/depth:" + std::to_string(depth) + "/reduction:" + std::to_string(reduction) +
          (path == OptimizationTarget::AVX2 ? "/AVX2" : "/baseline") + "/threads:" + std::to_string(threads);
      benchmark::RegisterBenchmark(name.c_str(), DecodeFrames, &footage, request, threads)
          ->UseRealTime()
          ->Unit(benchmark::kMillisecond)
          // With repetitions: the fastest, which the machine's other work disturbs least. Read its time, not its rates.
          ->ComputeStatistics(
              "best", [](const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); });
    }
  }
}

}  // namespace
}  // namespace prores::test

int main(int argc, char** argv) {
  using namespace prores;
  test::Footage footage[] = {
      {"1080p-422-45M", {.width = 1920, .height = 1080}, 45},
      {"1080i-422-147M", {.width = 1920, .height = 1080, .interlace = 1}, 147},
      {"1080p-422-220M", {.width = 1920, .height = 1080}, 220},
      {"1080p-444-330M", {.width = 1920, .height = 1080, .chroma = 3}, 330},
      {"1080p-4444-330M", {.width = 1920, .height = 1080, .chroma = 3, .alpha = 2}, 330},
      {"2160p-422-589M", {.width = 3840, .height = 2160}, 589},
  };
  for (test::Footage& one : footage) {
    // The sets drop duplicates: without AVX2 both paths are Baseline, and on a single thread both
    // counts are 1.
    for (const auto path : std::set{OptimizationTarget::Baseline, ProResDecoderInterface::GetMaxOptType()}) {
      for (const int threads : std::set{1, tbb::this_task_arena::max_concurrency()}) test::Register(one, path, threads);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // A filter that matches no benchmark also ends in failure, since the count is then 0.
  return benchmark::RunSpecifiedBenchmarks() > 0 ? 0 : 1;
}
