// Tables that decode the usual, short codewords in one step. They are derived from the codebooks at compile time and
// say nothing that those do not; a length of 0 sends the decoder back to them.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/Codebooks.h"

namespace prores {

// DC differences, by codebook and by their first kDcPrefixBits bits. A codeword may be longer than that: it is enough
// that its prefix ends there.

constexpr uint32_t kDcPrefixBits = 8;

struct DcPrefix {
  uint8_t length;  // This and the bias as in CodewordShape.
  uint8_t nextCodebook;
  int16_t bias;
};

using DcPrefixTable = std::array<std::array<DcPrefix, 1 << kDcPrefixBits>, DcCodebooks.size()>;
[[gnu::visibility("hidden")]] extern const DcPrefixTable kDcPrefixes;

// AC coefficients whose run, level and sign fit in kShortPairBits, by context and by those bits. That is about 97 in
// 100 of natural pictures; a wider table loses more in the cache than it gains.

constexpr uint32_t kShortPairBits = 11;

// A context is a combination of a run codebook and a level codebook. There are six different ones of each.
constexpr uint32_t kDistinctCodebooks = 6;
constexpr uint32_t kContexts = kDistinctCodebooks * kDistinctCodebooks;

// Numbers the distinct codebooks of a table, in which equal ones stand together.
template <size_t N>
constexpr std::array<uint8_t, N> NumberCodebooks(const std::array<Codebook, N>& books) {
  std::array<uint8_t, N> numbers{};
  for (size_t i = 1; i < N; ++i) numbers[i] = static_cast<uint8_t>(numbers[i - 1] + (books[i] != books[i - 1]));
  return numbers;
}

constexpr auto kRunCodebookNumbers = NumberCodebooks(RunCodebooks);
constexpr auto kLevelCodebookNumbers = NumberCodebooks(LevelCodebooks);

[[gnu::always_inline]] constexpr uint32_t ContextAfter(uint32_t prevRun, uint32_t prevLevel) {
  return ChosenBy(prevRun, kRunCodebookNumbers) * kDistinctCodebooks + ChosenBy(prevLevel, kLevelCodebookNumbers);
}

// A previous run and level code that lead to a context.
struct ContextOrigin {
  uint32_t prevRun;
  uint32_t prevLevel;
};

[[gnu::visibility("hidden")]] extern const std::array<ContextOrigin, kContexts> kContextOrigins;

// Arrays of bytes, because the processor indexes them fastest and the next step waits only for the first two.
struct ShortPairs {
  template <class T>
  using ByBits = std::array<T, 1 << kShortPairBits>;

  ByBits<uint8_t> length;
  ByBits<uint8_t> nextContext;
  ByBits<uint8_t> run;
  ByBits<int8_t> level;
};

[[gnu::visibility("hidden")]] extern const std::array<ShortPairs, kContexts> kShortPairs;

}  // namespace prores
