/*
 * Turns the decoded coefficients of a slice into pixels. ReconstructSlice scales both matrices
 * once for the slice, then picks a sample type, block size, transform and writer operation that
 * belong together. Run works through groups of up to four macroblocks: it first transforms the
 * batches of all three components into a local array, then hands the finished blocks to the writer
 * one macroblock at a time.
 */
#include <algorithm>

#include "decoder/Slice.h"
#include "decoder/Transforms.h"
#include "platform/Prefetch.h"

namespace prores::PRORES_PATH {
namespace {

// The fewest macroblocks whose blocks fill whole batches in every component.
constexpr uint32_t kGroupMacroblocks = 4;

// Steps of 1 up to 128, then steps of 4.
float QuantizerScale(uint32_t index) { return static_cast<float>(index <= 128 ? index : 128 + 4 * (index - 128)); }

// Works on whole vectors, so the number of entries must be a multiple of kLanes. With the qscale
// already in the steps, dequantising takes one multiplication per coefficient.
Frame::Matrix<float> Scaled(const Frame::Matrix<float>& matrix, float qscale) {
  Frame::Matrix<float> steps;
  for (size_t k = 0; k < steps.size(); k += kLanes) Store(&steps[k], LoadFloats(&matrix[k]) * qscale);
  return steps;
}

struct Reconstruction {
  // Transforms the slice to blocks of N x N values of type T, a group at a time so that they stay in the cache.
  template <class T, size_t N, void Transform(QuantizedBatch, T*), auto Operation>
  void Run() const {
    alignas(32) T blocks[3][kGroupMacroblocks * kLumaBlocksPerMacroblock][N * N];
    for (uint32_t first = 0; first < mbCount; first += kGroupMacroblocks) {
      const uint32_t count = std::min(kGroupMacroblocks, mbCount - first);
      if constexpr (kAvx2Path && N == kBlockSize) PrefetchGroup(first);
      for (size_t c = 0; c < components.size(); ++c) {
        const size_t perMacroblock = components[c].blocksPerMacroblock;
        // A short group can leave a batch partly filled. With one macroblock of 4 luma blocks, the
        // batch still transforms 8: the last 4 are read from the coefficients of later scan
        // indexes. Their results land in spare places of `blocks` and are not written out.
        for (size_t block = 0; block < count * perMacroblock; block += kBatchBlocks) {
          Transform(BatchAt(c, first * perMacroblock + block), blocks[c][block]);
        }
      }
      for (uint32_t mb = 0; mb < count; ++mb) {
        // The blocks of a macroblock follow one another, so the first one's address is enough. For
        // mb = 2 with 4 blocks each, that is block 8.
        const auto of = [&](size_t c) { return blocks[c][mb * components[c].blocksPerMacroblock]; };
        (writer.*Operation)(first + mb, of(0), of(1), of(2), alpha);
      }
    }
  }

  // The pixels arrive while the group is transformed.
  void PrefetchGroup(size_t first) const {
    const PixelBuffer& slice = writer.output;
    const size_t x = first * kMacroblockSize;
    // The output may be cut at the picture's edge, which makes the last group narrower.
    const size_t width = std::min<size_t>(slice.width - x, kGroupMacroblocks * kMacroblockSize);
    PrefetchForWriting(PixelBuffer(slice, width, slice.height, x, 0));
  }

  // Moves the pointer by `block` alone, as neighbouring blocks are adjacent within a scan index;
  // the stride stays that of the whole component. The steps point into this object, so a batch
  // must not outlive it.
  QuantizedBatch BatchAt(size_t component, size_t block) const {
    const bool luma = component == 0;
    return {.coefficients = &components[component].coefficients[block],
            .blockCount = components[component].blockCount,
            .steps = (luma ? lumaSteps : chromaSteps).data(),
            .progressive = progressive,
            .luma = luma};
  }

  const Components& components;
  const uint16_t* alpha;
  const SliceMacroblockWriter<kPath, float>& writer;
  uint32_t mbCount;
  bool progressive;
  Frame::Matrix<float> lumaSteps;
  Frame::Matrix<float> chromaSteps;
};

}  // namespace
}  // namespace prores::PRORES_PATH

namespace prores {

template <OptimizationTarget P>
void Slice<P>::ReconstructSlice(const Components& components, const uint16_t* alpha) const {
  if (!writer) return;
  // Index 130, for example, gives 128 + 4 * 2 = 136.
  const float qscale = QuantizerScale(quantization_index);
  const Reconstruction slice = {.components = components,
                                .alpha = alpha,
                                .writer = *writer,
                                .mbCount = MacroblockCount(),
                                .progressive = frame.IsProgressive(),
                                .lumaSteps = Scaled(frame.lumaMatrixF, qscale),
                                .chromaSteps = Scaled(frame.chromaMatrixF, qscale)};
  const bool deep = IsDeep(picture.output);
  // The block edge is 8 >> reduction, so a reduction of 2 gives 2 x 2 blocks. The depth matters
  // only at reduced sizes; full size uses float for both. Within a line, the type, the edge, the
  // transform and the operation must agree on the layout of `blocks`.
  switch (frame.request->reduction) {
    case 0: return slice.Run<float, 8, InverseTransformFull, &SliceWriter::WriteMacroblock>();
    case 1:
      return deep ? slice.Run<float, 4, InverseTransformHalf, &SliceWriter::WriteMacroblockHalf>()
                  : slice.Run<int16_t, 4, InverseTransformHalfInt16, &SliceWriter::WriteMacroblockHalf8>();
    case 2:
      return deep ? slice.Run<float, 2, InverseTransformQuarter, &SliceWriter::WriteMacroblockQuarter>()
                  : slice.Run<int16_t, 2, InverseTransformQuarterInt16, &SliceWriter::WriteMacroblockQuarter8>();
    default:
      return deep ? slice.Run<float, 1, InverseTransformEighth, &SliceWriter::WriteMacroblockEighth>()
                  : slice.Run<int16_t, 1, InverseTransformEighthInt16, &SliceWriter::WriteMacroblockEighth8>();
  }
}

template void Slice<kPath>::ReconstructSlice(const Components&, const uint16_t*) const;

}  // namespace prores
