#include <algorithm>

#include "decoder/Slice.h"
#include "decoder/Transforms.h"

namespace prores::inline PRORES_PATH {
namespace {

// The fewest macroblocks whose blocks fill whole batches in every component.
constexpr uint32_t kGroupMacroblocks = 4;

// Steps of 1 up to 128, then steps of 4.
float QuantizerScale(uint32_t index) { return static_cast<float>(index <= 128 ? index : 128 + 4 * (index - 128)); }

struct Reconstruction {
  // Transforms the slice to blocks of N x N values of type T, a group at a time so that they stay in the cache.
  template <class T, size_t N, void Transform(QuantizedBatch, T*), auto Operation>
  void Run() const {
    alignas(32) T blocks[3][kGroupMacroblocks * kLumaBlocksPerMacroblock][N * N];
    for (uint32_t first = 0; first < mbCount; first += kGroupMacroblocks) {
      const uint32_t count = std::min(kGroupMacroblocks, mbCount - first);
      for (size_t c = 0; c < components.size(); ++c) {
        const size_t perMacroblock = components[c].blocksPerMacroblock;
        for (size_t block = 0; block < count * perMacroblock; block += kBatchBlocks) {
          Transform(BatchAt(c, first * perMacroblock + block), blocks[c][block]);
        }
      }
      for (uint32_t mb = 0; mb < count; ++mb) {
        const auto of = [&](size_t c) { return blocks[c][mb * components[c].blocksPerMacroblock]; };
        (writer.*Operation)(first + mb, of(0), of(1), of(2), alpha);
      }
    }
  }

  QuantizedBatch BatchAt(size_t component, size_t block) const {
    const bool luma = component == 0;
    return {.coefficients = &components[component].coefficients[block],
            .blockCount = components[component].blockCount,
            .matrix = (luma ? frame.lumaMatrixF : frame.chromaMatrixF).data(),
            .qscale = qscale,
            .progressive = frame.IsProgressive(),
            .luma = luma};
  }

  const Frame& frame;
  const Components& components;
  const uint16_t* alpha;
  const SliceMacroblockWriter<kPath, float>& writer;
  uint32_t mbCount;
  float qscale;
};

}  // namespace
}  // namespace prores::inline PRORES_PATH

namespace prores {

template <OptimizationTarget P>
void Slice<P>::ReconstructSlice(const Components& components, const uint16_t* alpha) const {
  if (!writer) return;
  const Reconstruction slice = {frame,   components,        alpha,
                                *writer, MacroblockCount(), QuantizerScale(quantization_index)};
  const bool deep = IsDeep(picture.output);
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
