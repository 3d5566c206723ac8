// How a picture's slices are shared out among threads, for every kind of scheduling request. The requests must reach
// oneTBB as a host's would, before anything has asked it about the machine, which would hide one that it refuses: so
// this is a program of its own.
#include <dlfcn.h>
#include <oneapi/tbb/info.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <numeric>
#include <thread>

#include "Support.h"
#include "decoder/Frame.h"
#include "writers/Writers.h"

// For an arena with a core type, oneTBB loads a helper with RTLD_DEEPBIND, which AddressSanitizer refuses.
extern "C" [[gnu::visibility("default")]] void* dlopen(const char* file, int mode) noexcept {
  return reinterpret_cast<decltype(&dlopen)>(dlsym(RTLD_NEXT, "dlopen"))(file, mode & ~RTLD_DEEPBIND);
}

namespace {

// Sees the slices of a call start and end: a slice allocates its writer first and frees it last, on its own thread,
// and nothing else in a call allocates as many bytes.
struct SliceWatch {
  std::atomic<size_t> writerSize = 0;  // 0 while nothing is watched.
  std::thread::id caller;
  std::atomic<size_t> started = 0, startedElsewhere = 0, running = 0, mostAtOnce = 0;
  // Called as a slice starts on the caller's thread. It must not allocate.
  std::function<void()> onCallerStart;
} watch;

thread_local const void* runningWriter = nullptr;

}  // namespace

[[gnu::noinline]] void* operator new(size_t size) {
  void* const memory = std::malloc(size);
  if (memory == nullptr) throw std::bad_alloc();
  if (size == watch.writerSize && runningWriter == nullptr) {
    runningWriter = memory;
    ++watch.started;
    const size_t running = ++watch.running;
    for (size_t most = watch.mostAtOnce; running > most && !watch.mostAtOnce.compare_exchange_weak(most, running);) {
    }
    if (std::this_thread::get_id() != watch.caller) {
      ++watch.startedElsewhere;
    } else if (watch.onCallerStart) {
      watch.onCallerStart();
    }
  }
  return memory;
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
  if (memory != nullptr && memory == runningWriter) {
    runningWriter = nullptr;
    --watch.running;
  }
  std::free(memory);
}

void operator delete(void* memory, size_t /*size*/) noexcept { operator delete(memory); }

// Without this one a sanitizer's own would allocate what the delete above frees.
void* operator new(size_t size, const std::nothrow_t& /*unused*/) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

namespace prores::test {
namespace {

// Stands for a core type that oneTBB lists, asked for only when its row comes.
constexpr int32_t kListedCoreType = INT32_MIN;

struct Schedule {
  uint32_t maxConcurrency, maxThreadsPerCore;
  int32_t coreTypeSelector, coreType;
};

std::ostream& operator<<(std::ostream& out, const Schedule& s) {
  return out << s.maxConcurrency << ", " << s.maxThreadsPerCore << ", " << s.coreTypeSelector << ", " << s.coreType;
}

TEST(ScheduleTest, EachGivesTheDefaultPixelsOnTheThreadsItAllows) {
  const FrameFormat format = {.width = 720, .height = 486, .interlace = 1, .log2SliceWidth = 1};
  const Bytes frame = RandomFrame(format, 0);
  const Request request = {.path = ProResDecoderInterface::GetMaxOptType(), .depth = 10};
  const Image expected = Decode(frame, request);

  // Where each slice writes its first sample, in the order of the slice tables.
  std::vector<std::pair<size_t, size_t>> firstSamples;
  for (size_t picture = 0; picture < PictureCount(format); ++picture) {
    for (const SlicePlace& place : SlicesOf(format, picture)) {
      firstSamples.emplace_back(2 * 16 * place.mbColumn, place.firstLine + place.lineStep * 16 * place.mbRow);
    }
  }
  const size_t threads = std::thread::hardware_concurrency();

  // Serial schedules, then core types and limits that oneTBB would end the process over, before anything has asked it
  // about the machine; last the limits that it takes as they are.
  for (Schedule schedule : {Schedule{1, 0, -1, -1},
                            {1, 2, -1, -1},
                            {0, 0, 0, 1},
                            {0, 0, 0, 0},
                            {0, 3'000'000'000, -1, -1},
                            {INT32_MAX, 0, -1, -1},
                            {3'000'000'000, 0, 5, -7},
                            {2, 0, -1, -1},
                            {0, 1, -1, -1},
                            {3, 1, 0, kListedCoreType}}) {
    if (schedule.coreType == kListedCoreType) schedule.coreType = tbb::info::core_types().back();
    const bool serial = schedule.maxConcurrency == 1;
    Image image(frame, request);

    // In a serial schedule, how many slices have written when the next one starts: -1 unless they are the first ones.
    std::vector<ptrdiff_t> written;
    written.reserve(firstSamples.size());
    const auto countWritten = [&] {
      size_t count = 0;
      bool first = true;
      for (size_t i = 0; i < firstSamples.size(); ++i) {
        if (image.At(firstSamples[i].first, firstSamples[i].second) == image.Unwritten()) continue;
        first &= i == count;
        ++count;
      }
      if (written.size() < written.capacity()) written.push_back(first ? static_cast<ptrdiff_t>(count) : -1);
    };

    const DecodeRequest choices = {request.coding,
                                   request.depth,
                                   schedule.maxConcurrency,
                                   schedule.maxThreadsPerCore,
                                   schedule.coreTypeSelector,
                                   schedule.coreType,
                                   request.reduction,
                                   request.path};
    watch.caller = std::this_thread::get_id();
    watch.started = watch.startedElsewhere = watch.mostAtOnce = 0;
    watch.onCallerStart = serial ? std::function<void()>(countWritten) : nullptr;
    watch.writerSize = request.path == OptimizationTarget::AVX2
                           ? sizeof(Slice422MacroblockWriter<OptimizationTarget::AVX2, float>)
                           : sizeof(Slice422MacroblockWriter<OptimizationTarget::Baseline, float>);
    { const Frame decoded({frame.data(), frame.size()}, &choices, image.TopLine(), image.RowBytes()); }
    watch.writerSize = 0;

    SCOPED_TRACE(testing::Message() << schedule);
    EXPECT_TRUE(image.bytes == expected.bytes);
    ASSERT_EQ(watch.started, firstSamples.size());
    if (serial) {
      EXPECT_EQ(watch.startedElsewhere, 0U);
      EXPECT_EQ(watch.mostAtOnce, 1U);
      std::vector<ptrdiff_t> inTableOrder(firstSamples.size());
      std::iota(inTableOrder.begin(), inTableOrder.end(), 0);
      EXPECT_EQ(written, inTableOrder);
    } else {
      EXPECT_LE(watch.mostAtOnce,
                schedule.maxConcurrency == 0 ? threads : std::min<size_t>(schedule.maxConcurrency, threads));
    }
  }
}

}  // namespace
}  // namespace prores::test
