// Entropy decoding of Y', Cb and Cr, where most of a frame's time goes.
#include <algorithm>

#include "decoder/BitReader.h"
#include "decoder/CodeTables.h"
#include "decoder/Slice.h"
#include "platform/SignalProcessing.h"

namespace prores::PRORES_PATH {
namespace {

// Clears the first `blockStride` scan positions of every block, which are all that reconstruction will read.
// It reads whole batches, also of a component that has fewer blocks.
void Clear(Component& component, uint32_t blockStride) {
  std::fill_n(component.coefficients.data(), blockStride * std::max<size_t>(component.blockCount, kBatchBlocks), 0);
}

// Sums wrap to 16 bits.
PRORES_INLINE void DecodeDcs(BitReader& reader, Component& component) {
  auto dc = static_cast<uint32_t>(DecodeFirstDc(reader));
  component.coefficients[0] = static_cast<int16_t>(dc);
  for (uint32_t block = 1; block < component.blockCount; ++block) {
    dc += static_cast<uint32_t>(DecodeDcDelta(reader));
    component.coefficients[block] = static_cast<int16_t>(dc);
  }
}

// Decodes the AC coefficients of one component, a run and a level at a time.
class AcDecoder {
 public:
  PRORES_INLINE AcDecoder(const BitReader& reader, Component& component)
      : reader_(reader),
        end_(component.coefficients.data() + size_t{kCoefficientsPerBlock} * component.blockCount),
        next_(-ptrdiff_t{kCoefficientsPerBlock - 1} * component.blockCount),
        pairs_(&kShortPairs[ContextAfter(reader.prevRun, reader.prevLevel)]) {}

  PRORES_INLINE bool Done() const { return AtEndOfData(reader_); }

  // Decodes at least one pair, and as many as one fetch of bits allows. False for an invalid codeword, or a run past
  // the last coefficient.
  PRORES_INLINE bool DecodeSome() {
    // After the last of them the cache must still hold enough for the first of the next call.
    constexpr uint32_t kPairsPerFetch = BitCursor::kFetchBits / kShortPairBits - 1;
#pragma GCC unroll kPairsPerFetch
    for (uint32_t step = 0; step < kPairsPerFetch; ++step) {
      const ShortPairs& pairs = *pairs_;
      const size_t bits = reader_.Peek(kShortPairBits);
      if (pairs.length[bits] == 0) [[unlikely]]
        return DecodeLongPair();
      if (step == 0) reader_.Refill();
      reader_.Drop(pairs.length[bits]);
      pairs_ = &kShortPairs[pairs.nextContext[bits]];
      if (!Place(pairs.run[bits], pairs.level[bits])) [[unlikely]]
        return false;
      if (Done()) [[unlikely]]
        break;
    }
    return true;
  }

  PRORES_INLINE bool DecodeRest() {
    while (!Done()) {
      if (!DecodeSome()) return false;
    }
    return true;
  }

 private:
  PRORES_INLINE bool DecodeLongPair() {
    const ContextOrigin origin = kContextOrigins[static_cast<size_t>(pairs_ - kShortPairs.data())];
    reader_.prevRun = origin.prevRun;
    reader_.prevLevel = origin.prevLevel;
    reader_.error = false;  // It is already; saying so frees the register that would carry it through the loop.
    reader_.Refill();
    const uint32_t run = DecodeRun(reader_), level = DecodeLevel(reader_);
    const uint32_t negative = reader_.ReadBits(1);
    pairs_ = &kShortPairs[ContextAfter(run, level)];
    // Levels wrap to 16 bits. The sign is applied without a branch, since nothing can predict it.
    return !reader_.error && Place(run, static_cast<int16_t>(((level + 1) ^ -negative) + negative));
  }

  PRORES_INLINE bool Place(uint32_t run, int16_t level) {
    next_ += run;
    if (next_ >= 0) [[unlikely]]
      return false;
    end_[next_++] = level;
    return true;
  }

  BitReader reader_;
  int16_t* end_;
  ptrdiff_t next_;  // The next coefficient, counted from the end: negative while there is one.
  const ShortPairs* pairs_;
};

// Each step of a component must wait for the one before, which leaves the processor mostly idle. So chroma is decoded
// in the gaps of luma, which as a rule is longer than Cb and Cr together.
bool DecodeAcs(const std::array<BitReader, 3>& readers, Components& components) {
  AcDecoder luma(readers[0], components[0]);
  for (size_t c = 1; c < components.size(); ++c) {
    AcDecoder chroma(readers[c], components[c]);
    while (!luma.Done() && !chroma.Done()) {
      if (!luma.DecodeSome() || !chroma.DecodeSome()) return false;
    }
    if (!chroma.DecodeRest()) return false;
  }
  return luma.DecodeRest();
}

}  // namespace
}  // namespace prores::PRORES_PATH

namespace prores {

template <OptimizationTarget P>
bool Slice<P>::DecodeComponentCoefficients(Components& components) {
  // In both scan orders the N x N lowest frequencies come first.
  const uint32_t blockStride = kCoefficientsPerBlock >> 2 * frame.request->reduction;

  const auto start = [&](Component& component, uint32_t blocksPerMacroblock, uint32_t codedSize) {
    component.blocksPerMacroblock = blocksPerMacroblock;
    component.blockCount = blocksPerMacroblock * MacroblockCount();
    Clear(component, blockStride);
    BitReader reader = InitBitReader(bits, codedSize);
    bits.Advance(codedSize);
    DecodeDcs(reader, component);
    return reader;
  };
  const uint32_t chromaBlocks = frame.Is444() ? kLumaBlocksPerMacroblock : kLumaBlocksPerMacroblock / 2;
  const std::array readers = {start(components[0], kLumaBlocksPerMacroblock, coded_size_of_y_data),
                              start(components[1], chromaBlocks, coded_size_of_cb_data),
                              start(components[2], chromaBlocks, coded_size_of_cr_data)};
  if (readers[0].error || readers[1].error || readers[2].error) return false;

  // At one eighth the AC data is not even looked at. At the other sizes all of it is, since damage anywhere counts.
  return blockStride == 1 || DecodeAcs(readers, components);
}

template bool Slice<kPath>::DecodeComponentCoefficients(Components&);

}  // namespace prores
