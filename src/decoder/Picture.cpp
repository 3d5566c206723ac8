#include "decoder/Picture.h"

#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <algorithm>
#include <limits>

#include "decoder/Slice.h"

namespace prores {
namespace {

uint32_t MacroblocksFor(uint32_t pixels) { return (pixels + kMacroblockSize - 1) / kMacroblockSize; }

// oneTBB ends the process on a constraint that it does not take, so each request becomes one that it does.
tbb::task_arena::constraints ConstraintsOf(const DecodeRequest& request) {
  tbb::task_arena::constraints constraints;
  // A limit of as many threads as the machine has, or more, is no limit. oneTBB would make a slot for each thread
  // allowed, and it runs out of memory or crashes long before 2^31 of them.
  if (request.maxConcurrency != DecodeRequest::kAutomatic &&
      request.maxConcurrency < static_cast<uint32_t>(tbb::info::default_concurrency())) {
    constraints.max_concurrency = static_cast<int>(request.maxConcurrency);
  }
  // A limit too large for an int is no limit.
  if (request.maxThreadsPerCore != DecodeRequest::kAutomatic &&
      request.maxThreadsPerCore <= uint32_t{std::numeric_limits<int>::max()}) {
    constraints.max_threads_per_core = static_cast<int>(request.maxThreadsPerCore);
  }
  // oneTBB knows a core type only once it has been asked for its list, and one that it does not list means any.
  if (request.coreTypeSelector != DecodeRequest::kAnyCoreType &&
      std::ranges::count(tbb::info::core_types(), request.coreType) > 0) {
    constraints.core_type = request.coreType;
  }
  return constraints;
}

}  // namespace

template <OptimizationTarget P>
Picture<P>::Picture(TemporalOrder temporalOrder, const Frame& frame, const Bitstream& bits)
    : pictureLines(frame.vertical_size), temporalOrder(temporalOrder), frame(frame), bits(bits), output(frame.output) {
  ParsePictureHeader();
  this->bits.Advance(picture_header_size);
  ReadSliceTable();
  ScheduleSlices();
}

template <OptimizationTarget P>
void Picture<P>::ParsePictureHeader() {
  picture_header_size = BitField(bits.U8(0), 7, 3);
  picture_size = bits.U32(1);
  log2_desired_slice_size_in_mb = BitField(bits.U8(7), 5, 4);

  if (!frame.IsProgressive()) SelectFieldLines();
  mbColumns = MacroblocksFor(frame.horizontal_size);
  mbRows = MacroblocksFor(pictureLines);
  LayOutSlices();
}

template <OptimizationTarget P>
void Picture<P>::SelectFieldLines() {
  const bool bottom = (frame.interlace_mode == Frame::kBottomFieldFirst) == (temporalOrder == TemporalOrder::First);
  // Of an odd number of lines the top field gets the last. The output's lines are shared out after reduction, so that
  // the two fields always cover them all.
  const uint32_t oddLine = frame.HasTwoFields() && !bottom ? 1 : 0;
  pictureLines = (pictureLines + oddLine) / 2;
  output.height = (output.height + oddLine) / 2;
  // An empty output may have no buffer to step into.
  if (bottom && output.width > 0 && output.height > 0) output.data += output.rowBytes;
  output.rowBytes *= 2;
}

// As many slices of the desired size as fit, then ever smaller ones.
template <OptimizationTarget P>
void Picture<P>::LayOutSlices() {
  uint32_t width = 1 << log2_desired_slice_size_in_mb;
  for (uint32_t column = 0; column < mbColumns; column += width) {
    while (column + width > mbColumns) width /= 2;
    sliceWidths.push_back(width);
    sliceColumns.push_back(column);
  }
  slicesPerRow = static_cast<uint32_t>(sliceWidths.size());
}

template <OptimizationTarget P>
void Picture<P>::ReadSliceTable() {
  const size_t count = size_t{mbRows} * slicesPerRow;
  sliceSizes.resize(count);
  sliceOffsets.resize(count + 1);
  for (size_t i = 0; i < count; ++i) {
    sliceSizes[i] = static_cast<uint16_t>(bits.U16(2 * i));
    sliceOffsets[i + 1] = sliceOffsets[i] + sliceSizes[i];
  }
  bits.Advance(2 * count);
}

template <OptimizationTarget P>
void Picture<P>::ScheduleSlices() const {
  const DecodeRequest& request = *frame.request;
  if (request.maxConcurrency == 1) {
    for (uint32_t row = 0; row < mbRows; ++row) {
      for (uint32_t index = 0; index < slicesPerRow; ++index) DecodeSliceAt(row, index);
    }
  } else if (request.maxConcurrency == DecodeRequest::kAutomatic &&
             request.maxThreadsPerCore == DecodeRequest::kAutomatic &&
             request.coreTypeSelector == DecodeRequest::kAnyCoreType) {
    DecodeRows();
  } else {
    tbb::task_arena(ConstraintsOf(request)).execute([this] { DecodeRows(); });
  }
}

template <OptimizationTarget P>
void Picture<P>::DecodeRows() const {
  // Isolated: if the host cancelled a task group around the call, rows would otherwise be dropped without a word.
  tbb::task_group_context context(tbb::task_group_context::isolated);
  const auto decodeRow = [this](uint32_t row) { DecodeRow(row); };
  tbb::parallel_for(0U, mbRows, decodeRow, context);
}

template <OptimizationTarget P>
void Picture<P>::DecodeRow(uint32_t row) const {
  tbb::parallel_for(0U, slicesPerRow, [this, row](uint32_t index) { DecodeSliceAt(row, index); });
}

template <OptimizationTarget P>
void Picture<P>::DecodeSliceAt(uint32_t row, uint32_t index) const {
  Bitstream sliceBits = bits;
  sliceBits.Advance(sliceOffsets[SliceNumber(row, index)]);
  const Slice<P> slice(row, index, *this, sliceBits);
}

template class Picture<OptimizationTarget::Baseline>;
template class Picture<OptimizationTarget::AVX2>;

}  // namespace prores
