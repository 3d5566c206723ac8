// Most AC coefficients take only a few bits for their run, level and sign together. This table decodes them in one
// step. It is derived from the codebooks at compile time, and holds nothing that they do not say.
#pragma once

#include <array>
#include <cstdint>

#include "decoder/Codebooks.h"

namespace prores {

constexpr uint32_t kShortPairBits = 10;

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
  uint8_t prevRun;
  uint8_t prevLevel;
};

extern const std::array<ContextOrigin, kContexts> kContextOrigins;

struct alignas(4) ShortPair {
  uint8_t length;  // In bits; 0 where the pair is longer than kShortPairBits.
  uint8_t nextContext;
  uint8_t run;
  int8_t level;
};

// Indexed by the context and by the next kShortPairBits bits.
using ShortPairRow = std::array<ShortPair, 1 << kShortPairBits>;
extern const std::array<ShortPairRow, kContexts> kShortPairs;

}  // namespace prores
