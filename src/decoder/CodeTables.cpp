/*
 * Expands the codebooks into lookup tables at compile time. ForEachCodeword lists the short
 * codewords of a codebook, and MakeShortPairs nests two such lists to fill one table of run, level
 * and sign per context. kShortPairs is built from kContextOrigins, which therefore has to be
 * defined before it.
 */
#include "decoder/CodeTables.h"

#include <bit>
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
  // In these codebooks the length grows with the number of zeros, so the first prefix that is too
  // long ends the search.
  for (uint32_t zeros = 0; ShapeOf(book, zeros).length <= maxLength; ++zeros) {
    const CodewordShape shape = ShapeOf(book, zeros);
    // The leading one with a suffix of zeros. Codebook {1, 0, 1} after 2 zeros has length 4 and
    // bias 0, so bits 2 and 3 give the values 2 and 3.
    const uint32_t first = 1 << (shape.length - zeros - 1);
    for (uint32_t bits = first; bits < 2 * first; ++bits) visit(Codeword{bits, shape.length, bits + shape.bias});
  }
}

constexpr ShortPairs MakeShortPairs(ContextOrigin origin) {
  ShortPairs pairs{};
  ForEachCodeword(RunCodebooks[origin.prevRun], kShortPairBits - 1, [&](Codeword run) {
    ForEachCodeword(LevelCodebooks[origin.prevLevel], kShortPairBits - 1 - run.length, [&](Codeword level) {
      const uint32_t length = run.length + level.length + 1, unused = kShortPairBits - length;
      const int magnitude = static_cast<int>(level.value) + 1;
      for (const uint32_t sign : {0U, 1U}) {
        const uint32_t bits = (run.bits << level.length | level.bits) << 1 | sign;
        // Whatever follows the pair must not matter, so a pair of 4 bits fills all 128 settings of
        // the 7 unused ones. Indexes that no pair reaches keep length 0.
        for (uint32_t index = bits << unused; index < (bits + 1) << unused; ++index) {
          pairs.length[index] = static_cast<uint8_t>(length);
          pairs.nextContext[index] = static_cast<uint8_t>(ContextAfter(run.value, level.value));
          pairs.run[index] = static_cast<uint8_t>(run.value);
          // With at most 9 bits for the level, the magnitude stays within 60 and fits a signed
          // byte.
          pairs.level[index] = static_cast<int8_t>(sign ? -magnitude : magnitude);
        }
      }
    });
  });
  return pairs;
}

}  // namespace

constexpr DcPrefixTable kDcPrefixes = [] {
  DcPrefixTable table{};
  for (size_t book = 0; book < table.size(); ++book) {
    // Index 0 keeps length 0, because eight zeros do not show where the prefix ends.
    for (uint32_t bits = 1; bits < table[book].size(); ++bits) {
      const uint32_t window = bits << (32 - kDcPrefixBits);
      const CodewordShape shape = ShapeOf(DcCodebooks[book], static_cast<uint32_t>(std::countl_zero(window)));
      // Where bits of the suffix are missing, the value is large enough for the last codebook whatever they are.
      const uint32_t code = (window >> (32 - shape.length)) + shape.bias;
      table[book][bits] = {.length = static_cast<uint8_t>(shape.length),
                           .nextCodebook = static_cast<uint8_t>(DcCodebookAfter(ToSigned(code))),
                           .bias = static_cast<int16_t>(shape.bias)};
    }
  }
  return table;
}();

constexpr std::array<ContextOrigin, kContexts> kContextOrigins = [] {
  std::array<ContextOrigin, kContexts> origins{};
  // Of several runs or levels that share a codebook the last one stays, which does no harm, since
  // each chooses the same codebook.
  for (uint32_t run = 0; run < RunCodebooks.size(); ++run) {
    for (uint32_t level = 0; level < LevelCodebooks.size(); ++level) origins[ContextAfter(run, level)] = {run, level};
  }
  return origins;
}();

// Each context is a constant of its own, which keeps every evaluation within the compilers' limits.
template <size_t Context>
constexpr ShortPairs kShortPairsIn = MakeShortPairs(kContextOrigins[Context]);

template <size_t... Context>
constexpr auto InEveryContext(std::index_sequence<Context...> /*contexts*/) {
  return std::array{kShortPairsIn<Context>...};
}

constexpr std::array<ShortPairs, kContexts> kShortPairs = InEveryContext(std::make_index_sequence<kContexts>());

}  // namespace prores
