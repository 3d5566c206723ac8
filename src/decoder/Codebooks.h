// The variable-length codes of the coefficients. Each value is coded with a codebook that the one before it chooses.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace prores {

// A codeword is a prefix of q zeros, a one, and a suffix. Up to q = switchBits it is a Rice code with a suffix of
// riceOrder bits. Beyond, it is an exp-Golomb code whose suffix starts at expOrder bits and grows with q.
struct Codebook {
  uint32_t switchBits;
  uint32_t riceOrder;
  uint32_t expOrder;

  constexpr bool operator==(const Codebook&) const = default;
};

constexpr Codebook FirstDcCodebook = {0, 5, 6};

// Indexed by the previous magnitude, run or level code. The last entry serves all larger values.
constexpr std::array<Codebook, 4> DcCodebooks = {{{0, 0, 1}, {0, 1, 2}, {1, 2, 3}, {0, 3, 4}}};

// clang-format off
constexpr std::array<Codebook, 16> RunCodebooks = {{
    {2, 0, 1}, {2, 0, 1}, {1, 0, 1}, {1, 0, 1}, {0, 0, 1}, {1, 1, 2}, {1, 1, 2}, {1, 1, 2},
    {1, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 2, 3}}};
// clang-format on

constexpr std::array<Codebook, 9> LevelCodebooks = {
    {{2, 0, 2}, {1, 0, 1}, {2, 0, 1}, {0, 0, 1}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 2, 3}}};

// What stands for the previous value at the start of a component.
constexpr int32_t kInitialDcDelta = 3;
constexpr uint32_t kInitialRun = 4;
constexpr uint32_t kInitialLevel = 1;

// The entry of a table that a previous value chooses.
template <class T, size_t N>
[[gnu::always_inline]] constexpr const T& ChosenBy(uint32_t previous, const std::array<T, N>& table) {
  return table[previous < N ? previous : N - 1];
}

// DC values are coded as 0, 1, 2, 3, 4 ... for 0, -1, 1, -2, 2 ...
[[gnu::always_inline]] constexpr int32_t ToSigned(uint32_t code) {
  const auto value = static_cast<int32_t>(code);
  return (value >> 1) ^ -(value & 1);
}

[[gnu::always_inline]] constexpr uint32_t DcCodebookAfter(int32_t delta) {
  return std::min<uint32_t>(static_cast<uint32_t>(delta < 0 ? -delta : delta), DcCodebooks.size() - 1);
}

// All codewords with the same prefix: their length, and what turns their bits, read as a number, into their value.
struct CodewordShape {
  uint32_t length;
  uint32_t bias;  // Added modulo 2^32.
};

[[gnu::always_inline]] constexpr CodewordShape ShapeOf(const Codebook& book, uint32_t zeros) {
  const uint32_t riceZeros = std::min(zeros, book.switchBits + 1);
  const uint32_t order = book.riceOrder + (zeros > book.switchBits) * (book.expOrder - book.riceOrder);
  const uint32_t suffix = order + zeros - riceZeros;
  return {.length = zeros + 1 + suffix, .bias = (riceZeros << book.riceOrder) - (1U << order)};
}

}  // namespace prores
