// What hosts do to the shared library. CTest gives each test a process of its own.
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>
#include <oneapi/tbb/task_group.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <latch>
#include <thread>

#include "Support.h"
#include "model/FrameModel.h"

namespace {

// While `counting`, the allocation with the number `failing` fails, and `live` counts those not yet freed.
std::atomic<bool> counting = false;
// Allocations are numbered from 0, so failing = 0 fails the first. The counters are atomic because
// worker threads allocate too.
std::atomic<int> allocations = 0, failing = 0, live = 0;

}  // namespace

// Replaces the global operator new. Numbers are handed out only while counting, and just one
// request matches failing, so later allocations in the same run succeed. A failed request does not
// raise live.
[[gnu::noinline]] void* operator new(size_t size) {
  void* const memory = counting && allocations++ == failing ? nullptr : std::malloc(size);
  if (memory == nullptr) throw std::bad_alloc();
  if (counting) ++live;
  return memory;
}

// Deleting null is skipped, since no allocation was counted for it.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  if (counting && memory != nullptr) --live;
  std::free(memory);
}

void operator delete(void* memory, size_t /*size*/) noexcept { operator delete(memory); }

namespace prores::test {
namespace {

// On a processor without AVX2 this decodes on the baseline path.
constexpr Request kRequest = {.path = OptimizationTarget::AVX2, .depth = 10};

Bytes ManySlices() { return RandomFrame({.width = 64, .height = 128, .interlace = 1, .log2SliceWidth = 1}, 1); }

// Only the first image is compared with the model, on the path that GetMaxOptType reports, because
// a request for AVX2 may run on baseline. The others must equal the first byte for byte.
void ExpectDecoded(const Bytes& frame, const std::vector<Image>& images) {
  Request request = kRequest;
  request.path = ProResDecoderInterface::GetMaxOptType();
  EXPECT_EQ(FirstDifference(frame, request, images[0]), "");
  for (const Image& image : images) EXPECT_TRUE(image.bytes == images[0].bytes);
}

TEST(HostTest, ManyThreadsMakeTheVeryFirstCallAtOnce) {
  const Bytes frame = ManySlices();
  std::vector<Image> images(16, Image(frame, kRequest));
  // Holds each thread until all 16 have started, so that their first calls overlap.
  std::latch start(std::ssize(images));
  std::vector<std::jthread> threads;
  threads.reserve(images.size());
  for (Image& image : images) {
    threads.emplace_back([&frame, &start, &image] {
      start.arrive_and_wait();
      for (int round = 0; round < 4; ++round) image = Decode(frame, kRequest);
    });
  }
  // Destroying a jthread joins it, so every image is finished before the comparison.
  threads.clear();
  ExpectDecoded(frame, images);
}

TEST(HostTest, CallsFromTasksInTheHostsOwnArena) {
  const Bytes frame = ManySlices();
  // An arena of one thread has room for the caller alone, so a decode that needed a second thread
  // from it could not finish.
  for (const int threads : {1, 3}) {
    std::vector<Image> images(8, Image(frame, kRequest));
    tbb::task_arena(threads).execute(
        [&] { tbb::parallel_for(size_t{0}, images.size(), [&](size_t i) { images[i] = Decode(frame, kRequest); }); });
    ExpectDecoded(frame, images);
  }
}

TEST(HostTest, ACallInACancelledTaskGroupStillWritesTheWholeFrame) {
  const Bytes frame = ManySlices();
  std::vector<Image> images;
  tbb::task_group group;
  group.run_and_wait([&] {
    // Cancelled before the decode starts. In oneTBB, work whose context is bound to this group
    // inherits the cancellation and is skipped, which would leave slices unwritten.
    group.cancel();
    images.push_back(Decode(frame, kRequest));
  });
  ExpectDecoded(frame, images);
}

// oneTBB allocates while it starts its workers, on threads that no caller waits for.
void StartAllWorkers() {
  const int threads = tbb::this_task_arena::max_concurrency();
  std::latch everyone(threads);
  tbb::task_group group;
  // Each task blocks until as many tasks as there are threads have arrived, so no thread can run
  // two of them, and the wait ends only once every worker has taken part.
  for (int i = 0; i < threads; ++i) group.run([&] { everyone.arrive_and_wait(); });
  group.wait();
}

TEST(HostTest, AnyFailedAllocationReachesTheCallerAndLeavesNothingBehind) {
  StartAllWorkers();
  const Bytes frame = ManySlices();
  // This first decode lets the library allocate whatever it keeps between calls; otherwise such
  // memory would count as live below.
  std::vector<Image> images = {Decode(frame, kRequest)};
  // Each of the two fields is 64 lines high: 4 rows of 2 slices, so 8 slices a field and 16 in
  // all.
  const auto slices = static_cast<int>(2 * SlicesOf({.width = 64, .height = 64, .log2SliceWidth = 1}, 0).size());
  // Fails allocation 0, then 1, and so on, until a decode finishes without reaching the failing
  // one.
  for (failing = 0;; ++failing) {
    // Allocated before counting starts, so the image itself is neither counted nor made to fail.
    Image& image = images.emplace_back(frame, kRequest);
    bool thrown = false;
    allocations = live = 0;
    counting = true;
    try {
      DecodeInto(frame, kRequest, image.TopLine(), image.RowBytes());
    } catch (const std::bad_alloc&) {
      thrown = true;
    }
    // Switched off before the assertions, which may allocate themselves.
    counting = false;
    // The count exceeds failing exactly when the failing request was made, and just then the
    // caller must see bad_alloc.
    ASSERT_EQ(thrown, allocations > failing) << failing;
    ASSERT_EQ(live, 0) << failing;
    if (!thrown) break;
    // The same decode must work after a failure. Its result stays in images for the final
    // comparison.
    image = Decode(frame, kRequest);
  }
  EXPECT_GT(failing, slices) << "Each slice task allocates, so failures inside them were among these.";
  ExpectDecoded(frame, images);
}

// Memory that ends where an inaccessible page begins.
class Fenced {
 public:
  // Rounds up to whole pages and gives at least one, even for capacity 0: with pages of 4096
  // bytes, 5000 bytes get 5000 / 4096 + 1 = 2 pages. usable_ is computed from page_, so page_ must
  // be declared first.
  explicit Fenced(size_t capacity)
      : page_(static_cast<size_t>(getpagesize())), usable_((capacity / page_ + 1) * page_) {
    base_ = static_cast<uint8_t*>(mmap(nullptr, usable_ + page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // Opens all but the last page, so that reading one byte past the data faults.
    EXPECT_EQ(mprotect(base_, usable_, PROT_READ | PROT_WRITE), 0);
  }
  // A copy would unmap the same pages a second time.
  Fenced(const Fenced&) = delete;
  Fenced& operator=(const Fenced&) = delete;
  ~Fenced() { munmap(base_, usable_ + page_); }

  // Puts the last byte right before the closed page. The view lasts until the next call, which
  // overwrites it, and bytes must not be longer than usable_.
  FrameBytes Hold(FrameBytes bytes) {
    uint8_t* const start = base_ + usable_ - bytes.size();
    std::copy(bytes.begin(), bytes.end(), start);
    return {start, bytes.size()};
  }

 private:
  size_t page_, usable_;
  uint8_t* base_;
};

class CutFrameTest : public OnEachPath {};

TEST_P(CutFrameTest, EveryLengthDecodesAsTheModelWithoutReadingOn) {
  Matrix matrix;
  matrix.fill(5);
  for (const FrameFormat& format :
       {FrameFormat{.width = 20, .height = 4, .interlace = 1, .log2SliceWidth = 0, .lumaMatrix = matrix},
        FrameFormat{.width = 20, .height = 3, .chroma = 3, .alpha = 2, .log2SliceWidth = 0}}) {
    const Bytes frame = RandomFrame(format, 2);
    Fenced memory(frame.size());
    // Runs from the empty frame to the whole one, which is the size the memory was made for.
    for (size_t size = 0; size <= frame.size(); ++size) {
      const FrameBytes cut = memory.Hold(FrameBytes(frame).first(size));
      const Request request = {.path = GetParam()};
      ASSERT_EQ(FirstDifference(cut, request, Decode(cut, request)), "") << format << "; " << size << " bytes";
    }
  }
  // With no frame there is nothing to write, so a null output is accepted.
  EXPECT_TRUE(DecodeInto({}, {.path = GetParam()}, nullptr, 0));
}

RUN_ON_EACH_PATH(CutFrameTest);

}  // namespace
}  // namespace prores::test
