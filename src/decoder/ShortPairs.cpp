/*
 * Builds the lookup table for short pairs at compile time. For each context it takes one origin,
 * joins the run codewords with the level codewords that still fit and a sign, and stores the pair
 * under every index that starts with those bits. Indexes that no pair reaches keep the zeros they
 * began with, and so the length 0.
 */
#include "decoder/ShortPairs.h"

#include <utility>

namespace prores {
namespace {

struct Codeword {
  uint32_t bits;
  uint32_t length;
  uint32_t value;
};

// Calls `visit` with every codeword of at most `maxLength` bits.
template <class Visit>
constexpr void ForEachCodeword(const Codebook& book, uint32_t maxLength, Visit visit) {
  // Stops at the first shape that is too long, so lengths must not shrink as the zeros grow.
  for (uint32_t zeros = 0; ShapeOf(book, zeros).length <= maxLength; ++zeros) {
    const CodewordShape shape = ShapeOf(book, zeros);
    // The 1 that ends the leading zeros is the top bit of the value. With 2 zeros and a length of
    // 5, `bits` runs from 4 to 7.
    const uint32_t first = 1 << (shape.length - zeros - 1);
    for (uint32_t bits = first; bits < 2 * first; ++bits) visit(Codeword{bits, shape.length, bits + shape.bias});
  }
}

constexpr ShortPairRow MakeRow(ContextOrigin origin) {
  ShortPairRow row{};
  ForEachCodeword(RunCodebooks[origin.prevRun], kShortPairBits - 1, [&](Codeword run) {
    ForEachCodeword(LevelCodebooks[origin.prevLevel], kShortPairBits - 1 - run.length, [&](Codeword level) {
      const uint32_t length = run.length + level.length + 1, unused = kShortPairBits - length;
      const int magnitude = static_cast<int>(level.value) + 1;
      for (const uint32_t sign : {0U, 1U}) {
        const ShortPair pair = {.length = static_cast<uint8_t>(length),
                                .nextContext = static_cast<uint8_t>(ContextAfter(run.value, level.value)),
                                .run = static_cast<uint8_t>(run.value),
                                .level = static_cast<int8_t>(sign ? -magnitude : magnitude)};
        const uint32_t bits = (run.bits << level.length | level.bits) << 1 | sign;
        // The unused low bits may be anything: a pair of 7 bits leaves 3, and fills 8 entries.
        for (uint32_t index = bits << unused; index < (bits + 1) << unused; ++index) row[index] = pair;
      }
    });
  });
  return row;
}

}  // namespace

constexpr std::array<ContextOrigin, kContexts> kContextOrigins = [] {
  std::array<ContextOrigin, kContexts> origins{};
  for (uint8_t run = 0; run < RunCodebooks.size(); ++run) {
    // Several origins can share a context, and the last one stays. Any of them serves, since their
    // codebooks are equal.
    for (uint8_t level = 0; level < LevelCodebooks.size(); ++level) origins[ContextAfter(run, level)] = {run, level};
  }
  return origins;
}();

// Each row is a constant of its own, which keeps every evaluation within the compilers' limits.
template <size_t Context>
constexpr ShortPairRow kRow = MakeRow(kContextOrigins[Context]);

constexpr std::array<ShortPairRow, kContexts> kShortPairs = []<size_t... Context>(std::index_sequence<Context...>) {
  return std::array{kRow<Context>...};
}
(std::make_index_sequence<kContexts>());

}  // namespace prores
